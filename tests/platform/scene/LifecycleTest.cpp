/*
 * Checks when component hooks, routines, cloning and destruction take effect, and how transforms
 * compose. Probes append one "tag.hook" entry per call to a shared list; a test advances the world
 * and compares the list with the exact sequence it expects. Creating an object already records
 * entries, so tests empty the list just before the step they examine.
 */
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by every probe and by all tests here, so without the clear in SetUp one test's entries
// would show up in the next.
std::vector<std::string> hooks;

struct Probe : Component {
    ENGINE_COMPONENT(Probe)
public:
    std::string tag = "p";
    Ref<GameObject> buddy;
    void Reflect(Fields& f) override {
        f.Field("tag", tag);
        f.Field("buddy", buddy);
    }
    // Reads the tag at the moment of the call, so hooks that run inside AddComponent are recorded
    // under "p" even if the test assigns another tag right after.
    void Note(const char* what) { hooks.push_back(tag + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Waits before it notes, so the first tick falls half a second after the start. The loop never
    // finishes by itself; it has to be ended from outside.
    Routine Ticker() {
        for (;;) {
            co_await WaitForSeconds(0.5f);
            Note("Tick");
        }
    }
};
ENGINE_REGISTER_COMPONENT(Probe);

class LifecycleTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        hooks.clear();
    }
};

} // namespace

TEST_F(LifecycleTest, HooksRunInFrameOrderAndDestructionWaitsForTheEndOfTheFrame) {
    auto* object = GameObject::Create("A");
    Probe* probe = object->AddComponent<Probe>();
    EXPECT_EQ(hooks, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    hooks.clear();
    Testing::RunFrames(1);
    EXPECT_EQ(hooks, (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    hooks.clear();
    Ref<Probe> ref(probe);
    GameObject::Destroy(object);
    EXPECT_TRUE(ref); // still there until the frame ends
    // Called directly instead of through RunFrames, so no update hooks run in between and the list
    // holds the two teardown entries alone.
    World::EndOfFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(hooks, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesEverythingUnderItAtOnceAndStopsRoutines) {
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent);
    Probe* a = parent->AddComponent<Probe>();
    a->tag = "a";
    Probe* b = child->AddComponent<Probe>();
    b->tag = "b";
    b->StartRoutine(b->Ticker());
    // Just past the first tick at 0.5 s, so the routine is waiting for its second when the parent
    // is switched off.
    Testing::RunSeconds(0.55);
    EXPECT_EQ(Testing::CountLogLines("x"), 0);
    hooks.clear();
    parent->SetActive(false);
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
    // The child's own flag stays set and only the parent holds it inactive, which is why
    // reactivating the parent is enough to enable it again.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    hooks.clear();
    Testing::RunSeconds(1.0);
    EXPECT_TRUE(hooks.empty()); // no updates, no ticks
    parent->SetActive(true);
    EXPECT_EQ(hooks, (std::vector<std::string>{"a.OnEnable", "b.OnEnable"}));
    hooks.clear();
    Testing::RunSeconds(1.0);
    for (const auto& h : hooks)
        EXPECT_NE(h, "b.Tick"); // the routine ended with the deactivation
}

TEST_F(LifecycleTest, RoutinesWaitGameTimeSoAPauseHoldsThem) {
    auto* object = GameObject::Create("A");
    Probe* probe = object->AddComponent<Probe>();
    probe->StartRoutine(probe->Ticker());
    hooks.clear();
    Time::SetTimeScale(0);
    Testing::RunFrames(120);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "p.Tick"), 0);
    Time::SetTimeScale(1);
    // Ticks fall at 0.5 and 1.0 s of game time. The extra 0.01 s keeps the second clear of
    // rounding, and the third, at 1.5 s, stays out.
    Testing::RunSeconds(1.01);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "p.Tick"), 2);
}

TEST_F(LifecycleTest, ACloneRunsItsCreationHooksDuringTheCloneAndPointsIntoItself) {
    Testing::BuildScene(R"({"objects": [
        {"name": "Root", "components": [{"type": "Probe", "tag": "root", "buddy": {"object": "Root/Kid"}}],
         "children": [{"name": "Kid"}]}]})");
    GameObject* root = World::ActiveScene().Find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Probe>()->buddy.Get(), World::ActiveScene().Find("Root/Kid"));
    hooks.clear();
    GameObject* clone = Instantiate(*root, Vector3{3, 4, 0}, 0);
    // The entries say "root", not the default "p", so the fields are already copied when Awake
    // runs.
    EXPECT_EQ(hooks, (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
    EXPECT_EQ(clone->Name(), "Root(Clone)");
    EXPECT_EQ(clone->transform.position(), (Vector3{3, 4, 0}));
    Probe* copy = clone->GetComponent<Probe>();
    ASSERT_NE(copy->buddy.Get(), nullptr);
    // A reference to an object inside the copied hierarchy is redirected to its counterpart in the
    // clone, not left on the original's Kid.
    EXPECT_EQ(copy->buddy.Get(), &clone->transform.GetChild(0)->gameObject());
}

TEST_F(LifecycleTest, AnInactiveCloneWaitsForItsFirstActivationToAwake) {
    auto* original = GameObject::Create("Master");
    original->AddComponent<Probe>();
    original->SetActive(false);
    hooks.clear();
    GameObject* clone = Instantiate(*original);
    EXPECT_TRUE(hooks.empty());
    clone->SetActive(true);
    EXPECT_EQ(hooks, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, TransformsComposeThroughTheHierarchy) {
    auto* parent = GameObject::Create("P");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localRotation = 90;
    parent->transform.localScale = {2, 2, 1};
    auto* child = GameObject::Create("C", parent);
    child->transform.localPosition = {1, 0, 0};
    // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2) and
    // moves by (10, 0) to (10, 2).
    Vector3 p = child->transform.position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    child->SetParent(nullptr); // keeps its world place
    p = child->transform.position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(child->transform.rotation(), 90, 1e-5);
}

namespace {

TEST_F(LifecycleTest, ATimedDestructionHappensAtItsTimeWhateverHappensToTheObjectMeanwhile) {
    struct Case {
        float delay;
        bool deactivate, pause;
        double gone; // seconds after the call, -1: not gone after 1 s
    } cases[] = {
        {0.5f, false, false, 0.5}, {0.5f, true, false, 0.5}, {0, false, false, 0}, {0.5f, false, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + (c.deactivate ? " deactivated" : "") +
                     (c.pause ? " paused" : ""));
        Testing::ResetWorld();
        Ref<GameObject> o = GameObject::Create("Doomed");
        Testing::RunFrames(1);
        GameObject::Destroy(o.Get(), c.delay);
        if (c.deactivate) o->SetActive(false);
        if (c.pause) Time::SetTimeScale(0);
        // Real time, because game time stands still in the paused case and could not measure it.
        const double start = Time::unscaledTime();
        double goneAfter = -1;
        for (int frame = 0; frame < 60 && goneAfter < 0; ++frame) {
            Testing::RunFrames(1);
            // Checked after whole frames, so even a delay of 0 reads as one frame, 1/60 s; the
            // tolerance of 1.5 frames below allows for that.
            if (!o) goneAfter = Time::unscaledTime() - start;
        }
        Time::SetTimeScale(1);
        if (c.gone < 0)
            EXPECT_LT(goneAfter, 0) << "a paused game holds the countdown";
        else
            EXPECT_NEAR(goneAfter, c.gone, 1.5 / 60);
    }
}

} // namespace
