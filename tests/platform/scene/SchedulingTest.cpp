// Which components the frame hooks reach, in which order, and which routines stop with which component,
// through many pooled comings and goings (the lists the main loop walks close their holes in batches).
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> calls;

std::string Call(const std::string& tag, const char* hook) {
    std::string s = tag;
    s += hook;
    return s;
}

// Declares itself and overrides only Update.
struct UpdateOnly : Component {
    ENGINE_COMPONENT(UpdateOnly)
public:
    std::string tag;
    void Update() override { calls.push_back(Call(tag, ".Update")); }
};
ENGINE_REGISTER_COMPONENT(UpdateOnly);

// Declares itself and overrides none of the frame hooks.
struct Quiet : Component {
    ENGINE_COMPONENT(Quiet)
};
ENGINE_REGISTER_COMPONENT(Quiet);

// Derives from a declared class without declaring itself, and adds hooks its base does not have.
struct Undeclared : UpdateOnly {
    void FixedUpdate() override { calls.push_back(Call(tag, ".FixedUpdate")); }
    void LateUpdate() override { calls.push_back(Call(tag, ".LateUpdate")); }
};

// Counts its own routine's ticks.
struct Ticking : Component {
    ENGINE_COMPONENT(Ticking)
public:
    int ticks = 0;
    Routine Count() {
        for (;;) {
            co_await WaitForNextFrame{};
            ++ticks;
        }
    }
};
ENGINE_REGISTER_COMPONENT(Ticking);

class SchedulingTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        calls.clear();
    }
};

} // namespace

TEST_F(SchedulingTest, FrameHooksReachTheClassesThatHaveThemInEnableOrder) {
    auto add = [](auto* c, std::string tag) {
        c->tag = std::move(tag);
        return c;
    };
    add(GameObject::Create("A")->AddComponent<UpdateOnly>(), "a");
    GameObject::Create("Q")->AddComponent<Quiet>();
    add(GameObject::Create("U")->AddComponent<Undeclared>(), "u");
    add(GameObject::Create("B")->AddComponent<UpdateOnly>(), "b");
    Testing::RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"u.FixedUpdate", "a.Update", "u.Update", "b.Update",
                                               "u.LateUpdate"}));
    EXPECT_EQ(Component::FrameHooksOf<Quiet>(), 0u);
    EXPECT_EQ(Component::FrameHooksOf<UpdateOnly>(), unsigned(HookUpdate));
}

TEST_F(SchedulingTest, ComponentsThatLeaveAndReturnKeepTheOrderOfTheirReturn) {
    // Enough comings and goings that the hook lists close their holes several times on the way.
    std::vector<GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
        auto* o = GameObject::Create(Call("O", std::to_string(i).c_str()));
        o->AddComponent<UpdateOnly>()->tag = std::to_string(i);
        objects.push_back(o);
    }
    Testing::RunFrames(1);
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 300; i += 2)
            objects[static_cast<std::size_t>(i)]->SetActive(false);
        Testing::RunFrames(1);
        for (int i = 0; i < 300; i += 2)
            objects[static_cast<std::size_t>(i)]->SetActive(true);
        Testing::RunFrames(1);
    }
    calls.clear();
    Testing::RunFrames(1);
    std::vector<std::string> expected;
    for (int i = 1; i < 300; i += 2)
        expected.push_back(Call(std::to_string(i), ".Update"));
    for (int i = 0; i < 300; i += 2)
        expected.push_back(Call(std::to_string(i), ".Update"));
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(World::LiveComponentCount(), 300u);
}

TEST_F(SchedulingTest, StoppingOneComponentsRoutinesLeavesEveryOtherRunning) {
    std::vector<GameObject*> objects;
    std::vector<Ticking*> tickers;
    for (int i = 0; i < 200; ++i) {
        auto* o = GameObject::Create(Call("T", std::to_string(i).c_str()));
        auto* t = o->AddComponent<Ticking>();
        t->StartRoutine(t->Count());
        t->StartRoutine(t->Count()); // two routines each: a component's chain holds both
        objects.push_back(o);
        tickers.push_back(t);
    }
    Testing::RunFrames(2);
    // Every third object leaves play and comes back several times; a return starts one routine again.
    for (int round = 0; round < 4; ++round) {
        for (std::size_t i = 0; i < objects.size(); i += 3)
            objects[i]->SetActive(false);
        Testing::RunFrames(1);
        for (std::size_t i = 0; i < objects.size(); i += 3) {
            objects[i]->SetActive(true);
            tickers[i]->StartRoutine(tickers[i]->Count());
        }
        Testing::RunFrames(1);
    }
    for (Ticking* t : tickers)
        t->ticks = 0;
    Testing::RunFrames(3);
    std::size_t routines = 0;
    for (std::size_t i = 0; i < tickers.size(); ++i) {
        const int perFrame = i % 3 == 0 ? 1 : 2;
        EXPECT_EQ(tickers[i]->ticks, 3 * perFrame) << "object " << i;
        routines += static_cast<std::size_t>(perFrame);
    }
    EXPECT_EQ(Routines::RunningCount(), routines);
    // Stopping one object's routines twice in a row (as a despawn does) leaves the others alone.
    tickers[1]->StopAllRoutines();
    tickers[1]->StopAllRoutines();
    tickers[2]->ticks = tickers[1]->ticks = 0;
    Testing::RunFrames(1);
    EXPECT_EQ(tickers[1]->ticks, 0);
    EXPECT_EQ(tickers[2]->ticks, 2);
    EXPECT_EQ(Routines::RunningCount(), routines - 2);
}

TEST_F(SchedulingTest, ARoutineThatStopsAnotherDuringATickEndsItThisFrame) {
    struct Stopper : Component {
        Ticking* target = nullptr;
        int runs = 0;
        Routine StopTarget() {
            co_await WaitForNextFrame{};
            ++runs;
            target->StopAllRoutines();
        }
    };
    auto* stopper = GameObject::Create("S")->AddComponent<Stopper>();
    auto* target = GameObject::Create("T")->AddComponent<Ticking>();
    stopper->target = target;
    stopper->StartRoutine(stopper->StopTarget());
    target->StartRoutine(target->Count()); // started after, so it would resume after the stopper
    Testing::RunFrames(3);
    EXPECT_EQ(stopper->runs, 1);
    EXPECT_EQ(target->ticks, 0);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}
