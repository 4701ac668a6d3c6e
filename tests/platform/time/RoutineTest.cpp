// Timed routines on their own: when a routine runs up to its first wait, when each kind of wait lets it
// go on, and how a routine ends (by finishing, by being stopped, by its owner going away, by throwing).
#include "platform/time/Routine.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Testing::RunFrames;

// The frame numbers at which a routine went past each of its steps.
std::vector<std::uint64_t> steps;

void Step() {
    steps.push_back(Time::frameCount());
}

Routine WaitSeconds(float seconds) {
    Step();
    co_await WaitForSeconds(seconds);
    Step();
}

Routine WaitFrame() {
    Step();
    co_await WaitForNextFrame{};
    Step();
}

Routine Forever() {
    for (;;) {
        co_await WaitForNextFrame{};
        Step();
    }
}

Routine Throws() {
    Step();
    co_await WaitForNextFrame{};
    throw std::runtime_error("broken");
}

struct Owner : Component {
    ENGINE_COMPONENT(Owner)
};
ENGINE_REGISTER_COMPONENT(Owner);

class RoutineTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        steps.clear();
    }
};

TEST_F(RoutineTest, ARoutineRunsAtOnceUpToItsFirstWait) {
    RunFrames(3);
    Routines::Start(nullptr, WaitSeconds(1));
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{3}));
    EXPECT_EQ(Routines::RunningCount(), 1u);
}

// Frames of 1/60 s: a wait of s seconds ends on the first frame whose game time reaches it, and never in
// the frame it began, however short.
TEST_F(RoutineTest, EachWaitEndsOnTheFirstFrameItAllows) {
    struct Case {
        const char* name;
        Routine (*make)();
        std::uint64_t resumedAt;
    };
    const Case cases[] = {
        {"next frame", [] { return WaitFrame(); }, 1},
        {"zero seconds", [] { return WaitSeconds(0); }, 1},
        {"negative seconds", [] { return WaitSeconds(-3); }, 1},
        {"half a second", [] { return WaitSeconds(0.5f); }, 30},
        {"one and a half frames", [] { return WaitSeconds(1.5f / 60.0f); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ResetWorld();
        steps.clear();
        Routines::Start(nullptr, c.make());
        RunFrames(40);
        EXPECT_EQ(steps, (std::vector<std::uint64_t>{0, c.resumedAt}));
        EXPECT_EQ(Routines::RunningCount(), 0u) << "a finished routine is let go";
    }
}

TEST_F(RoutineTest, WaitsAreInGameTimeSoAPausedGameHoldsThem) {
    Routines::Start(nullptr, WaitSeconds(0.1f));
    Time::SetTimeScale(0);
    RunFrames(60);
    EXPECT_EQ(steps.size(), 1u);
    Time::SetTimeScale(1);
    RunFrames(6);
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{0, 66}));
}

TEST_F(RoutineTest, AStoppedRoutineNeverResumesAndTheOthersGoOn) {
    RoutineId stopped = Routines::Start(nullptr, Forever());
    Routines::Start(nullptr, WaitSeconds(0.05f));
    RunFrames(1);
    ASSERT_EQ(steps, (std::vector<std::uint64_t>{0, 1}));
    Routines::Stop(stopped);
    Routines::Stop(stopped); // twice is harmless
    RunFrames(5);
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{0, 1, 3}));
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineOfAComponentEndsWithItsObject) {
    GameObject* kept = GameObject::Create("Kept");
    GameObject* doomed = GameObject::Create("Doomed");
    kept->AddComponent<Owner>()->StartRoutine(Forever());
    doomed->AddComponent<Owner>()->StartRoutine(Forever());
    RunFrames(1);
    ASSERT_EQ(steps.size(), 2u);
    GameObject::Destroy(doomed);
    RunFrames(1); // the object goes at the end of this frame
    const std::size_t after = steps.size();
    RunFrames(3);
    EXPECT_EQ(steps.size(), after + 3) << "only the kept object's routine goes on";
    EXPECT_EQ(Routines::RunningCount(), 1u);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    Routines::Start(nullptr, Throws());
    Routines::Start(nullptr, Forever());
    RunFrames(2);
    EXPECT_EQ(Testing::CountLogLines("Routine: a timed routine ended with an exception."), 1);
    EXPECT_EQ(Routines::RunningCount(), 1u);
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{0, 1, 2}));
}

TEST_F(RoutineTest, AnEmptyRoutineStartsNothing) {
    EXPECT_EQ(Routines::Start(nullptr, Routine{}), 0u);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

} // namespace
