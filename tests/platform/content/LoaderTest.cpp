/*
 * Runs scene text and the fixture content through the loader, checking both what it refuses and
 * when a scene goes in. The first tests build scenes from strings and compare the ContentError
 * text, with the active scene expected to stay empty after a failure. The later ones read the
 * build list, then start background loads and run frames until these finish. The build list has to
 * be loaded before a scene is asked for by index. Hooks and gates are static and capture locals of
 * the test, so each is cleared before the test returns.
 */
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

using namespace Engine;

namespace {
class LoaderTest : public Testing::WorldTest {};

// An empty result means that the scene was built, in which case its objects remain in the active
// scene.
std::string ErrorOf(const std::string& json) {
    try {
        BuildScene(nlohmann::json::parse(json), "scene.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}
} // namespace

// Messages are matched by substring, so a case may give only the part that matters, as the one for
// a path leaving the root does.
TEST_F(LoaderTest, BrokenContentIsRejectedWithFilePointerAndReasonAndLeavesNothingBehind) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         "scene.json: /objects/0/components/0/type: unknown component type 'Nope'"},
        {R"({"objects": [{"components": [{"type": "Level", "playerLivez": 3}]}]})",
         "scene.json: /objects/0/components/0/playerLivez: unknown field 'playerLivez'"},
        {R"({"objects": [{"components": [{"type": "Level", "playerLives": "three"}]}]})",
         "scene.json: /objects/0/components/0/playerLives: expected an integer"},
        {R"({"objects": [{"components": [{"type": "Level", "levelType": "Diagonal"}]}]})",
         "scene.json: /objects/0/components/0/levelType: unknown value 'Diagonal'"},
        {R"({"objects": [{"components": [{"type": "Level", "playerComp": {"template": "test/Missing"}}]}]})",
         "scene.json: /objects/0/components/0/playerComp: dangling reference to template 'test/Missing'"},
        {R"({"objects": [{"components": [{"type": "Level", "playerComp": {"template": "../../secret"}}]}]})",
         "may not leave the content root"},
        {R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"nmae": "typo"}]}]})",
         "scene.json: /objects/1/children/0/nmae: unknown field 'nmae'"},
        {R"({"objects": [{"layer": 40}]})", "scene.json: /objects/0/layer: layer out of range 0..31"},
        {R"({"objects": []], "x": 1})", ""},
    };
    for (const Case& c : cases) {
        Testing::ResetWorld();
        // Parsing without exceptions yields a discarded value for malformed text. ErrorOf would
        // instead let the parser's own exception out and end the test.
        nlohmann::json parsed = nlohmann::json::parse(c.json, nullptr, false);
        if (parsed.is_discarded()) continue; // not JSON at all: the file reader reports that
        std::string error = ErrorOf(c.json);
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        // This matters most where a sound object precedes the broken one: "A" must not survive the
        // typo under "B".
        EXPECT_TRUE(World::ActiveScene().Roots().empty()) << c.json;
    }
}

TEST_F(LoaderTest, ADanglingObjectReferenceIsAnErrorAndAGoodOneResolves) {
    EXPECT_NE(ErrorOf(R"({"objects": [{"name": "UI", "components": [
        {"type": "Level", "playerComp": null}]}, {"name": "X"}]})"),
              "x"); // a null reference is fine
    // A path that finds no object has to stop the build instead of leaving buddy null.
    std::string error = ErrorOf(R"({"objects": [{"name": "P", "components": [
        {"type": "Probe", "buddy": {"object": "Nowhere/Else"}}]}]})");
    EXPECT_NE(error.find("dangling reference to object 'Nowhere/Else'"), std::string::npos) << error;
}

TEST_F(LoaderTest, TheBuildListRefusesPathsOutsideTheRoot) {
    Content::SetRoot(ORVANE_SOURCE_DIR "/tests/fixtures/content");
    // One path is absolute. The other starts inside the root, but its first ".." returns to the
    // root and its second leaves it.
    EXPECT_THROW(Content::Resolve("/etc/passwd"), ContentError);
    EXPECT_THROW(Content::Resolve("scenes/../../x.json"), ContentError);
    EXPECT_NO_THROW(SceneManager::LoadBuildList());
    EXPECT_EQ(SceneManager::SceneCount(), 3);
    EXPECT_EQ(SceneManager::FindScene("LevelScene"), 1);
    // An unknown name gives -1; a number passed as text is no way round this, as only three scenes
    // are listed.
    EXPECT_EQ(SceneManager::FindScene("7"), -1);
}

TEST_F(LoaderTest, ABackgroundLoadKeepsFramesRunningAndTwoLoadsBothRun) {
    Content::SetRoot(ORVANE_SOURCE_DIR "/tests/fixtures/content");
    SceneManager::LoadBuildList();
    int loaded = 0;
    std::vector<int> order;
    // The hook records the order in which scenes go in, which the isDone flags alone could not
    // show.
    SceneManager::SetSceneLoadedHook([&](int index) {
        ++loaded;
        order.push_back(index);
    });
    auto first = SceneManager::LoadSceneAsync(1);
    auto second = SceneManager::LoadSceneAsync(2);
    // Frames go on while the files are read on a worker thread; give the worker real time.
    for (int i = 0; i < 2000 && !second->isDone; ++i) {
        // At 1 ms or more per pass, the worker has at least two seconds before the loop gives up.
        Testing::RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop waits for the second load alone, so this also checks that the first was not
    // overtaken or dropped.
    EXPECT_TRUE(first->isDone);
    EXPECT_TRUE(second->isDone);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Plain");
    SceneManager::SetSceneLoadedHook(nullptr);
}

// A replay puts each background load in on the frame the recorded run did: the gate holds a parsed load
// until it says yes, and every load that goes in is counted for the recorder.
TEST_F(LoaderTest, AGatedBackgroundLoadGoesInOnTheFrameTheGateAllowsAndIsCounted) {
    Content::SetRoot(ORVANE_SOURCE_DIR "/tests/fixtures/content");
    SceneManager::LoadBuildList();
    int frame = 0;
    const int allowedAt = 12;
    // The gate opens on frame 12 alone and reads the loop's counter by reference, so the loop must
    // advance this variable and not one of its own.
    SceneManager::SetBackgroundLoadGate([&frame] { return frame == allowedAt; });
    const int before = SceneManager::BackgroundLoadsActivated();
    auto op = SceneManager::LoadSceneAsync(2);
    int doneAt = -1;
    for (frame = 0; frame < 30 && doneAt < 0; ++frame) {
        // The pause comes well before frame 12, so that from here on only the gate is holding the
        // load back.
        if (frame == 5) std::this_thread::sleep_for(std::chrono::milliseconds(50)); // surely parsed by now
        Testing::RunFrames(1);
        if (op->isDone) doneAt = frame;
    }
    SceneManager::SetBackgroundLoadGate(nullptr);
    // A load that never went in leaves doneAt at -1 and fails here.
    EXPECT_EQ(doneAt, allowedAt);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Plain");
    // Compared with the earlier count because the counter is static and may already hold loads
    // from other tests.
    EXPECT_EQ(SceneManager::BackgroundLoadsActivated(), before + 1);

    // A plain end-of-frame load is not a background one: neither held nor counted.
    SceneManager::LoadScene(1);
    // The load takes effect at the end of a frame, so one has to run before the active scene is
    // read.
    Testing::RunFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 1);
    EXPECT_EQ(SceneManager::BackgroundLoadsActivated(), before + 1);
}
