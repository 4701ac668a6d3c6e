/*
 * Checks the startup runner, which collects callbacks by stage and runs them in one pass, lowest
 * stage first and in registration order within a stage. Components register themselves, a frame or
 * RunPendingStarts triggers the pass, and the shared trace shows what ran. The runner object lives
 * until the end of that frame, so the tests tell apart registering before, during and after the
 * pass, and after the runner is gone. Further tests cover name helpers, pausing, and a persistent
 * manager that must outlive scene reloads.
 */
#include "core/Initializer.h"
#include "core/Singleton.h"
#include "core/StringTools.h"
#include "core/TimeManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace Testing {
// Declared here rather than through a header; the definition has to be linked into this test
// program.
long HeapAllocations();
}

using namespace Orvane;
using Testing::RunFrames;

namespace {

// Shared by all components in this file, since the runner calls them without any argument to write
// to. The fixture empties it before each test.
std::vector<std::string> trace;

// Offers one callback for each expected trace entry. The component registers nothing on its own:
// each test picks the methods and stages, so a label such as "3a" is only text and need not match
// the stage used.
struct Stages : Engine::Component {
    ENGINE_COMPONENT(Stages)
public:
    void Record(std::string s) { trace.push_back(std::move(s)); }
    void StageZero() { Record("0"); }
    void StageOne() { Record("1"); }
    void StageThreeA() { Record("3a"); }
    void StageThreeB() { Record("3b"); }
    void StageFour() { Record("4"); }
    void RegisterDuringOne() {
        Record("1");
        // Called while the pass is at an earlier stage, so the new entry goes behind those already
        // waiting in Systems and still runs.
        Initializer::Register<&Stages::StageFour>(this,
                                                  StartupStage::Systems); // joins the existing stage-4 entry
    }
    void RegisterIntoPassedStage() {
        Record("2");
        Initializer::Register<&Stages::StageZero>(this, StartupStage::Creation); // that stage has run
    }
};

// Registers at creation, as level components do; another object may then be created during stage 1.
struct Registrar : Engine::Component {
    ENGINE_COMPONENT(Registrar)
public:
    void Awake() override {
        // The results show when a stage is new: true for the first entry of Placement, Creation
        // and Preselection, false for ThreeAgain, which joins the Placement entry made here. Zero
        // is registered last and must still run first.
        returns.push_back(Initializer::Register<&Registrar::Three>(this, StartupStage::Placement));
        returns.push_back(Initializer::Register<&Registrar::One>(this, StartupStage::Creation));
        returns.push_back(Initializer::Register<&Registrar::ThreeAgain>(this, StartupStage::Placement));
        returns.push_back(Initializer::Register<&Registrar::Zero>(this, StartupStage::Preselection));
    }
    void Three() { trace.push_back("3a"); }
    void One() { trace.push_back("1"); }
    void ThreeAgain() { trace.push_back("3b"); }
    void Zero() { trace.push_back("0"); }
    // Static so that a test can read the results without finding the component; the fixture clears
    // it with the trace.
    static inline std::vector<bool> returns;
};

// Its data serves as a mark: a test writes a value into one instance and later sees whether that
// same instance is still the one in use.
struct Keeper : PersistentSingleton<Keeper> {
    ENGINE_COMPONENT(Keeper)
public:
    void Reflect(Engine::Fields& f) override { f.Field("data", data); }
    int data = 0;
};
// The scene texts name components by type, so these two must be registered before a scene can
// create them. Stages is added from code alone and needs no entry.
ENGINE_REGISTER_COMPONENT(Keeper);
ENGINE_REGISTER_COMPONENT(Registrar);

class StartupTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        // The base sets up the world first; the clears then drop what an earlier test left in the
        // statics.
        WorldTest::SetUp();
        trace.clear();
        Registrar::returns.clear();
    }
};

} // namespace

TEST_F(StartupTest, StagesRunInOrderAndRegistrationOrderWithinAStage) {
    Testing::BuildScene(R"({"objects": [{"name": "R", "components": [{"type": "Registrar"}]}]})");
    EXPECT_EQ(Registrar::returns, (std::vector<bool>{true, true, false, true}));
    EXPECT_TRUE(trace.empty()); // nothing runs before the runner's start
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"0", "1", "3a", "3b"}));
}

// Registering the same method twice is not merged. The third "1" comes from RegisterDuringOne,
// which then adds StageFour behind StageThreeA, so the trace ends in "3a", "4".
TEST_F(StartupTest, TwiceRegisteredRunsTwiceAndLateJoinersOfAComingStageRunInThePass) {
    auto* object = Engine::GameObject::Create("S");
    auto* s = object->AddComponent<Stages>();
    Initializer::Register<&Stages::StageOne>(s, StartupStage::Creation);
    Initializer::Register<&Stages::StageOne>(s, StartupStage::Creation);
    Initializer::Register<&Stages::RegisterDuringOne>(s, StartupStage::Fields);
    Initializer::Register<&Stages::StageThreeA>(s, StartupStage::Systems);
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"1", "1", "1", "3a", "4"}));
}

TEST_F(StartupTest, AfterThePassTheRunnerIsGoneAndALaterRegistrationGetsANewOne) {
    auto* s = Engine::GameObject::Create("S")->AddComponent<Stages>();
    Initializer* first = Initializer::Instance();
    // The reference turns false once the object is destroyed, so it can be asked after the raw
    // pointer is no longer valid.
    Engine::Ref<Engine::GameObject> firstObject(&first->gameObject());
    Initializer::Register<&Stages::StageOne>(s, StartupStage::Creation);
    // Runs the pass without ending the frame, which separates the two steps: the stages are
    // emptied at once, the object goes only in EndOfFrame.
    Engine::World::RunPendingStarts(); // the pass
    EXPECT_EQ(first->StageCount(), 0u);
    EXPECT_TRUE(firstObject);
    Engine::World::EndOfFrame();
    EXPECT_FALSE(firstObject); // removed at the end of the frame

    Initializer::Register<&Stages::StageFour>(s, StartupStage::Systems);
    Initializer* second = Initializer::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().Name(), "----- Initializer -----");
    // The new runner has not started yet, so StageFour is registered but has not run.
    EXPECT_EQ(trace, (std::vector<std::string>{"1"}));
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"1", "4"}));
}

// A held-back copy's first wake in play registers with a new runner, frame after frame of a long run: once
// one runner has come and gone, the next one (object, name, stage list and entries) allocates nothing, and
// still runs its stages in order and goes.
TEST_F(StartupTest, ARunnerMadeAgainInPlayAllocatesNothingAndKeepsItsLifeCycle) {
    auto* s = Engine::GameObject::Create("S")->AddComponent<Stages>();
    for (int round = 0; round < 3; ++round) {
        const long before = Testing::HeapAllocations();
        Initializer::Register<&Stages::StageFour>(s, StartupStage::Systems);
        Initializer::Register<&Stages::StageOne>(s, StartupStage::Creation);
        Initializer::Register<&Stages::StageThreeA>(s, StartupStage::Systems);
        // The first round may allocate while it makes the first runner. Later rounds must reuse
        // what that one left behind.
        if (round > 0) {
            EXPECT_EQ(Testing::HeapAllocations() - before, 0) << "round " << round;
        }
        Engine::Ref<Engine::GameObject> runner(&Initializer::Instance()->gameObject());
        EXPECT_EQ(runner->Name(), "----- Initializer -----");
        // Three registrations but two stages, as StageThreeA joins the Systems entry that
        // StageFour made. Creation was registered second and still runs first, which gives "1",
        // "4", "3a" in each round.
        EXPECT_EQ(Initializer::Instance()->StageCount(), 2u);
        RunFrames(1);
        EXPECT_FALSE(runner) << "round " << round;
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"1", "4", "3a", "1", "4", "3a", "1", "4", "3a"}));
}

TEST_F(StartupTest, ARegistrationLaterInTheSameFrameAsThePassIsNeverRun) {
    auto* s = Engine::GameObject::Create("S")->AddComponent<Stages>();
    Initializer::Register<&Stages::StageOne>(s, StartupStage::Creation);
    Engine::World::RunPendingStarts(); // the pass runs
    // Clears whatever was logged so far, so that the message checked next can only come from the
    // late registration.
    Engine::Log::Clear();
    Initializer::Register<&Stages::StageFour>(
        s, StartupStage::Systems); // the old runner still exists until the frame ends
    EXPECT_TRUE(Engine::Log::Contains("stage Systems after that stage ran will never run"));
    // Several frames pass, in which the old runner goes, to show that the late entry is not handed
    // on to a later one.
    RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"1"}));
}

TEST_F(StartupTest, JoiningAStageThatHasRunIsLoggedAndNeverRuns) {
    auto* s = Engine::GameObject::Create("S")->AddComponent<Stages>();
    Initializer::Register<&Stages::StageOne>(s, StartupStage::Creation);
    Initializer::Register<&Stages::RegisterIntoPassedStage>(s, StartupStage::Fields);
    Initializer::Register<&Stages::StageFour>(s, StartupStage::Systems);
    Engine::Log::Clear();
    RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"1", "2", "4"}));
    EXPECT_TRUE(Engine::Log::Contains("stage Creation after that stage ran will never run"));
    // Exactly one line: the late registration is reported once, and the coming stage Systems runs
    // without complaint.
    EXPECT_EQ(Engine::Log::Count(), 1u);
}

TEST_F(StartupTest, ANormalPassLogsNothing) {
    Engine::Log::Clear();
    Testing::BuildScene(R"({"objects": [{"name": "R", "components": [{"type": "Registrar"}]}]})");
    RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"0", "1", "3a", "3b"}));
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

// Numbers below 10 get a "0" in front, and that includes negatives, so -1 gives "Layer0-1".
// Anything above 99 is cut to 99 and logged, so 100 gives "Layer99" and one log line, while 99
// itself logs nothing.
TEST(StringTools, CombineNameAndNumber) {
    struct Case {
        int number;
        const char* expected;
    } cases[] = {{7, "Layer07"},  {0, "Layer00"},  {-1, "Layer0-1"}, {9, "Layer09"},
                 {10, "Layer10"}, {42, "Layer42"}, {99, "Layer99"},  {100, "Layer99"}};
    for (const Case& c : cases) {
        Engine::Log::Clear();
        EXPECT_EQ(StringTools::CombineNameAndNumber("Layer", c.number), c.expected) << c.number;
        EXPECT_EQ(Engine::Log::Count(), c.number > 99 ? 1u : 0u) << c.number;
    }
    EXPECT_TRUE(
        Engine::Log::Contains("StringTools: You have combined a name and a number (typically a layer)bigger "
                              "than 99, only a maximum of 99 is allowed."));
}

TEST(StringTools, LayerNamesParenthesesAndClassNames) {
    EXPECT_EQ(StringTools::GetLayerName("Layer12 Hills"), "Layer12");
    EXPECT_EQ(StringTools::FindClassName("Orvane.Initializer"), "Initializer");
    EXPECT_EQ(StringTools::FindClassName<Initializer>(), "Initializer");
    // This test has no world fixture, so it clears the world itself before creating objects.
    Engine::World::Reset();
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {{"Enemy (12)", "Enemy"},
                 {"Enemy", "Enemy"},
                 {"Enemy(12)", "Enemy(12)"},
                 {"Big Turret (3)", "Big Turret"},
                 {"(3)", "(3)"}};
    // The number goes only when a space stands before the parenthesis: "Big Turret (3)" loses "
    // (3)" and keeps its inner space, while "Enemy(12)" and a bare "(3)" stay whole.
    for (const Case& c : cases) {
        auto* object = Engine::GameObject::Create(c.before);
        StringTools::RemoveParenthesesAfterLastSpace(*object);
        EXPECT_EQ(object->Name(), c.after);
    }
}

TEST(TimeManager, PauseThenUnPauseRestoresTheDefaultScale) {
    TimeManager::Pause();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    TimeManager::UnPause();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// Loads the same scene three times in all. The first Keeper must stay the instance with its data
// untouched, and each reloaded one must give up its component.
TEST_F(StartupTest, APersistentManagerSurvivesReloadsAndItsLaterCopiesLoseTheirComponent) {
    Engine::Content::SetRoot(ORVANE_SOURCE_DIR "/tests/fixtures/content");
    Engine::SceneManager::LoadBuildList();
    Engine::SceneManager::LoadSceneNow(0);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    first->data = 42;
    for (int load = 0; load < 2; ++load) {
        // Unlike LoadSceneNow above, this load is followed by frames, which gives the change of
        // scene and the removal of the duplicate time to happen.
        Engine::SceneManager::LoadScene(0);
        RunFrames(2);
    }
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(first->data, 42);
    int keepers = 0, holders = 0;
    Engine::World::ForEachComponent(
        [&](Engine::Component* c) {
            keepers += dynamic_cast<Keeper*>(c) != nullptr;
            return false;
        },
        true);
    // Looks only at roots of the active scene. The object from the first reload went with its
    // scene, so one holder is left after the second.
    for (const auto& root : Engine::World::ActiveScene().Roots())
        holders += root->Name() == "Keeper Holder";
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(holders, 1); // the reloaded copy keeps its object, without the component
}
