// The main loop's frame: the order of its steps, how many fixed steps a frame of a given length plays, and
// what a reset clears.
#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// One log shared by the component's callbacks and the input and draw hooks, so a single comparison
// shows their order relative to each other. It outlives a test, which is why SetUp empties it.
std::vector<std::string> calls;

struct Recorder : Component {
    ENGINE_COMPONENT(Recorder)
public:
    void Start() override { calls.push_back("Start"); }
    void FixedUpdate() override { calls.push_back("FixedUpdate"); }
    void Update() override { calls.push_back("Update"); }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    // Waits before it logs, so starting the routine adds no entry; only a resume does. The loop
    // has no end, so a running count of zero after a reset means the reset stopped it.
    Routine Ticks() {
        for (;;) {
            co_await WaitForNextFrame{};
            calls.push_back("Routine");
        }
    }
};
ENGINE_REGISTER_COMPONENT(Recorder);

int Count(const std::string& call) {
    int n = 0;
    for (const std::string& c : calls)
        n += c == call;
    return n;
}

class ApplicationTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        calls.clear();
    }
    void TearDown() override {
        // The orientations are static state, put back here so that a test stopped halfway by an
        // ASSERT leaves nothing for the next one.
        Screen::ResetOrientations();
        WorldTest::TearDown(); // the hooks too
    }
};

TEST_F(ApplicationTest, AFrameRunsInputStartsFixedStepsUpdateRoutinesLateUpdateAndDrawingInThatOrder) {
    Application::SetHooks({[] { calls.push_back("input"); }, [] { calls.push_back("draw"); }});
    auto* recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
    recorder->StartRoutine(recorder->Ticks());
    // Exactly one fixed step long, so each call is expected once.
    Application::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"input", "Start", "FixedUpdate", "Update", "Routine",
                                               "LateUpdate", "draw"}));
}

// Fixed steps of 1/60 s: a frame plays as many as its game time holds, a long frame is played as 0.1 s, and
// a frame that would need more than the limit plays the limit and drops the rest.
TEST_F(ApplicationTest, FixedStepsFollowGameTimeWithinTheirLimits) {
    // fixedSteps and gameTime are totals over all the frames of a case; gameTime is in scaled
    // seconds.
    struct Case {
        const char* name;
        std::vector<float> frames;
        float scale;
        int fixedSteps;
        double gameTime;
    };
    // Three frames of 1/120 s hold 0.025 s: one step is played and about 0.008 s stays over. At
    // double speed, 0.1 s becomes 0.2 s, which would need 12 steps: 6 are played and 6 dropped,
    // yet the clock still moves the full 0.2 s. The next frame plays its own 2 steps and none of
    // the dropped ones.
    const Case cases[] = {
        {"one step a frame", {1 / 60.f, 1 / 60.f, 1 / 60.f}, 1, 3, 3 / 60.0},
        {"two steps in a long frame", {1 / 30.f}, 1, 2, 1 / 30.0},
        {"half frames add up", {1 / 120.f, 1 / 120.f, 1 / 120.f}, 1, 1, 3 / 120.0},
        {"a stall is played as a tenth of a second", {2.0f}, 1, 6, 0.1},
        {"a negative frame is no time", {-1.0f}, 1, 0, 0},
        {"at double speed the limit drops the rest", {0.1f, 1 / 60.f}, 2, 6 + 2, 0.2 + 2 / 60.0},
        {"paused, no steps", {1 / 60.f, 1 / 60.f}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected totals count from zero, so no time or recorder may carry over from the case
        // before.
        Testing::ResetWorld();
        calls.clear();
        GameObject::Create("Recorder")->AddComponent<Recorder>();
        Time::SetTimeScale(c.scale);
        for (float f : c.frames)
            Application::RunFrame(f);
        EXPECT_EQ(Count("FixedUpdate"), c.fixedSteps);
        // Update follows the number of frames, not game time: it still runs once in a paused or
        // negative frame.
        EXPECT_EQ(Count("Update"), static_cast<int>(c.frames.size()));
        EXPECT_NEAR(Time::time(), c.gameTime, 1e-6);
    }
}

TEST_F(ApplicationTest, AResetClearsTheWorldTheClockRoutinesAndAQuitRequest) {
    auto* recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
    recorder->StartRoutine(recorder->Ticks());
    // Gives the clock and the frame counter something to lose, so the zeros below come from the
    // reset.
    Testing::RunFrames(3);
    Application::Quit();
    ASSERT_TRUE(Application::QuitRequested());
    Application::ResetWorld();
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(World::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(Routines::RunningCount(), 0u);
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::time(), 0.0);

    // Asks again to show that ResetQuit withdraws the request by itself, without a world reset.
    Application::Quit();
    Application::ResetQuit();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, TheGameMayKeepToLandscapeOnDevicesThatTurn) {
    EXPECT_EQ(Screen::AllowedOrientations(), "");
    Screen::AutorotateLandscapeOnly();
    EXPECT_EQ(Screen::AllowedOrientations(), "LandscapeLeft LandscapeRight");
    Screen::ResetOrientations();
    EXPECT_EQ(Screen::AllowedOrientations(), "");
}

} // namespace
