/*
 * Runs a scrolling background in a small JSON scene and checks which images follow each other,
 * what happens at the end of a sequence, and how pools and names are set up. Entry, Layer and
 * Scene assemble the JSON, the fixture's Start builds it and runs the first frame, and Placements
 * then steps the world while noting each new last image. The frame counts in the tests all rest on
 * the same geometry: at speed 30 an image moves 0.5 units per frame, so its 20 units pass in 40
 * frames.
 */
#include "backgrounds/ScrollingBackground.h"
#include "agents/Player.h"
#include "backgrounds/Treadmill.h"
#include "level/Level.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace Orvane;

namespace {

// Entry("A", 2) gives {"Template": {"template": "space/A"}, "Count": 2}. The name is pasted in
// without escaping, so it must not contain quotes or backslashes.
std::string Entry(const char* name, int count) {
    return std::string(R"({"Template": {"template": "space/)") + name + R"("}, "Count": )" +
           std::to_string(count) + "}";
}

// Joins finished entries with commas into one layer object; end is the text of the
// AfterSequenceEnds choice. The default speed of 30 is what the frame counts below assume.
std::string Layer(const std::vector<std::string>& entries, const char* end, float speed = 30) {
    std::string list;
    for (const std::string& e : entries)
        list += (list.empty() ? "" : ", ") + e;
    return R"({"Backgrounds": [)" + list + R"(], "Speed": )" + std::to_string(speed) +
           R"(, "AfterSequenceEnds": ")" + end + R"("})";
}

// A vertical level on a screen of aspect 0.5: the view is (-5, -10) to (5, 10) and images are 10 x 20.
// Images leave the despawning field (one unit around the view) after 21 units of travel.
std::string Scene(const std::string& layers) {
    // The layers text goes straight into the array, so several layers are passed as one string
    // joined by commas. Treadmill sits on the same object as ScrollingBackground, which it needs
    // in order to find it.
    return R"({"objects": [
      {"name": "Level", "components": [{"type": "Level", "playerComp": {"template": "test/Ship"}}]},
      {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "LevelCamera"}]},
      {"name": "Despawning Field", "components": [{"type": "DespawningField", "offset": 1}]},
      {"name": "Backgrounds", "components": [{"type": "ScrollingBackground", "backgroundLayers": [)" +
           layers + R"(]}, {"type": "Treadmill"}]}]})";
}

// Fixes the screen shape and collision pair that the travel distances depend on, and offers
// helpers that reach the background through its singleton. The helpers therefore work only after
// Start has built the scene.
class ScrollingBackgroundTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        Engine::Graphics::SetScreenSize(500, 1000);
        // Placed images are on layer 24, as the naming test below checks. The pair is enabled
        // after the base SetUp has run.
        Engine::Physics2D::World().SetLayerCollision(21, 24, true);
    }
    void TearDown() override {
        // The screen size is global to the engine, so the narrow test screen would otherwise carry
        // over into later tests.
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        Testing::WorldTest::TearDown();
    }
    // The single frame carries out start-up, so the first images are already placed when a test
    // begins to count its own frames.
    ScrollingBackground& Start(const std::string& layers) {
        Testing::BuildScene(Scene(layers));
        Testing::RunFrames(1);
        EXPECT_NE(ScrollingBackground::Instance(), nullptr);
        return *ScrollingBackground::Instance();
    }
    // The names of the images a layer places, in order, the first ones included.
    std::vector<std::string> Placements(int layerIndex, int frames) {
        // Must be a reference: LastBackground changes while the frames run, and a copy of the
        // layer would keep showing the old image.
        BackgroundLayer& layer = ScrollingBackground::Instance()->BackgroundLayers()[layerIndex];
        std::vector<std::string> names;
        for (const auto& child : layer.TreadmillTransform->Children())
            names.push_back(child->Name());
        Engine::GameObject* last = layer.LastBackground.Get();
        for (int i = 0; i < frames; ++i) {
            Testing::RunFrames(1);
            // A placement is recognised by LastBackground pointing to another object, looked at
            // once per frame. Two placements in one frame would be noted as one, which the 40
            // frames between departures rule out at speed 30.
            if (layer.LastBackground.Get() != last) {
                last = layer.LastBackground.Get();
                names.push_back(last->Name());
            }
        }
        return names;
    }
    static int ActiveImages(const BackgroundLayer& layer) {
        int n = 0;
        // Counts only active children, so an inactive image under the layer does not count as
        // shown.
        for (const auto& child : layer.TreadmillTransform->Children())
            n += child->activeSelf() ? 1 : 0;
        return n;
    }
};

using Names = std::vector<std::string>;

// Three images stand at y = 0, 20 and 40. The first leaves after 21 units, or 42 frames, and the
// others follow every 40 frames, so the eighth leaves at frame 322 and a ninth would need 362. The
// 350 frames run here thus give 3 + 8 = 11 names, with A following C each time.
TEST_F(ScrollingBackgroundTest, LoopSequenceStacksTheImagesAndRepeatsThemForEver) {
    ScrollingBackground& background =
        Start(Layer({Entry("A", 1), Entry("B", 1), Entry("C", 1)}, "LoopSequence"));
    BackgroundLayer& layer = background.BackgroundLayers()[0];
    ASSERT_EQ(layer.TreadmillTransform->Children().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(layer.TreadmillTransform->Children()[i]->transform.localPosition.y, 20.0f * i);
    // Two copies per key: one shown, one waiting.
    for (const char* key : {"Layer00A", "Layer00B", "Layer00C"})
        EXPECT_EQ(background.QueuedCount(key), 1u) << key;
    // 8 departures, past a treadmill reset at 200 units.
    Names placed = Placements(0, 8 * 40 + 30);
    EXPECT_EQ(placed, (Names{"Layer00A", "Layer00B", "Layer00C", "Layer00A", "Layer00B", "Layer00C",
                             "Layer00A", "Layer00B", "Layer00C", "Layer00A", "Layer00B"}));
    // Images stay one step apart whatever the treadmill did.
    std::vector<float> ys;
    for (const auto& child : layer.TreadmillTransform->Children())
        if (child->activeSelf()) ys.push_back(child->transform.position().y);
    // Guards the indexing below. The heights are then sorted because the order of the children
    // says nothing about their order on screen once images are replaced.
    ASSERT_EQ(ys.size(), 3u);
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[1] - ys[0], 20.0f, 1e-3f);
    EXPECT_NEAR(ys[2] - ys[1], 20.0f, 1e-3f);
    EXPECT_EQ(Engine::Log::Lines(), std::vector<std::string>{});
}

// The fourth image, D, starts at y = 60 and leaves after 60 + 21 = 81 units, at frame 162 of the
// 180. E, which began 20 units above it, then stands near y = -1, and the layer must stop there by
// setting its own Speed to 0.
TEST_F(ScrollingBackgroundTest, StopAtFinalImageHaltsTheLayerWithOnlyTheLastImageLeft) {
    ScrollingBackground& background = Start(Layer(
        {Entry("A", 1), Entry("B", 1), Entry("C", 1), Entry("D", 1), Entry("E", 1)}, "StopAtFinalImage"));
    BackgroundLayer& layer = background.BackgroundLayers()[0];
    Names placed = Placements(0, 40 * 4 + 20);
    EXPECT_EQ(placed, (Names{"Layer00A", "Layer00B", "Layer00C", "Layer00D", "Layer00E"}));
    EXPECT_FLOAT_EQ(layer.Speed, 0.0f);
    EXPECT_FALSE(layer.CanContinueSpawning);
    EXPECT_EQ(ActiveImages(layer), 1);
    EXPECT_EQ(layer.LastBackground->Name(), "Layer00E");
    // Stopped: the last image stays where it is.
    float y = layer.LastBackground->transform.position().y;
    Testing::RunFrames(60);
    EXPECT_FLOAT_EQ(layer.LastBackground->transform.position().y, y);
    // The ground keeps the speed the treadmill copied at creation.
    EXPECT_FLOAT_EQ(Treadmill::Instance()->MainBackgroundSpeed(), 30.0f);
}

// The sequence is A, B, B, B. In 260 frames six images leave, the sixth at frame 242, so there are
// 3 + 6 = 9 names: A once and B eight times. Once the sequence has run out, only its last entry
// comes back.
TEST_F(ScrollingBackgroundTest, LoopFinalImageRepeatsTheLastEntryOnly) {
    Start(Layer({Entry("A", 1), Entry("B", 3)}, "LoopFinalImage"));
    Names placed = Placements(0, 40 * 6 + 20);
    EXPECT_EQ(placed, (Names{"Layer00A", "Layer00B", "Layer00B", "Layer00B", "Layer00B", "Layer00B",
                             "Layer00B", "Layer00B", "Layer00B"}));
}

// C starts at y = 40 and leaves after 61 units, at frame 122, well within the 200 frames. Nothing
// replaces the images, yet the layer keeps its speed, unlike with StopAtFinalImage.
TEST_F(ScrollingBackgroundTest, FinishSequenceLetsTheLayerRunEmpty) {
    ScrollingBackground& background =
        Start(Layer({Entry("A", 1), Entry("B", 1), Entry("C", 1)}, "FinishSequence"));
    Names placed = Placements(0, 40 * 5);
    EXPECT_EQ(placed, (Names{"Layer00A", "Layer00B", "Layer00C"}));
    EXPECT_EQ(ActiveImages(background.BackgroundLayers()[0]), 0);
    EXPECT_FLOAT_EQ(background.BackgroundLayers()[0].Speed, 30.0f);
}

// Both A entries name the same template, so their counts add up under one key while the sequence
// keeps its order, A A B A A. The first three are shown at the start.
TEST_F(ScrollingBackgroundTest, RepeatedTemplatesShareOneKeyAndOnePool) {
    ScrollingBackground& background =
        Start(Layer({Entry("A", 2), Entry("B", 1), Entry("A", 2)}, "LoopSequence"));
    const BackgroundLayer& layer = background.BackgroundLayers()[0];
    EXPECT_EQ(layer.BackgroundsSequence, (Names{"Layer00A", "Layer00A", "Layer00B", "Layer00A", "Layer00A"}));
    // min(limit 3, 2 + 2) + 1 copies, two of them shown.
    EXPECT_EQ(background.QueuedCount("Layer00A"), 2u);
    // B has min(3, 1) + 1 = 2 copies, and one of them is shown.
    EXPECT_EQ(background.QueuedCount("Layer00B"), 1u);
}

// Twelve layers make the index reach two digits. The last has index 11 and DepthIndex 12, which
// puts its parent at z = -12, so the name follows the index and the depth follows the setting.
TEST_F(ScrollingBackgroundTest, LayersAreNamedByTwoDigitIndexAtTheirDepth) {
    std::string layers;
    for (int i = 0; i < 12; ++i)
        layers += (i ? ", " : "") + std::string(R"({"Backgrounds": [)") + Entry("A", 1) +
                  R"(], "Speed": 1, "DepthIndex": )" + std::to_string(i + 1) + "}";
    ScrollingBackground& background = Start(layers);
    const BackgroundLayer& eleventh = background.BackgroundLayers()[11];
    EXPECT_EQ(eleventh.TreadmillTransform->Name(), "Layer11");
    EXPECT_EQ(eleventh.PoolTransform->Name(), "Layer11");
    EXPECT_FLOAT_EQ(eleventh.TreadmillTransform->transform.position().z, -12.0f);
    // The shortfall of a layer's counts is added to its last entry.
    EXPECT_EQ(eleventh.BackgroundsSequence, (Names{"Layer11A", "Layer11A", "Layer11A"}));
    EXPECT_EQ(eleventh.TreadmillTransform->Children()[0]->Name(), "Layer11A");
    EXPECT_EQ(eleventh.TreadmillTransform->Children()[0]->Layer(), 24);
    EXPECT_EQ(background.BackgroundsOnTreadmillHeirarchy()->Name(), "----- Backgrounds On Treadmill -----");
    EXPECT_EQ(background.PoolHierarchy()->Name(), "----- Pooled Backgrounds -----");
}

// The second layer's first entry has no template, which must be reported by entry and layer number
// without stopping the start-up. The rest of the test asks for keys that no pool holds.
TEST_F(ScrollingBackgroundTest, MeasuresTheMainBackgroundAndReportsBadEntries) {
    ScrollingBackground& background = Start(Layer({Entry("A", 3)}, "LoopSequence") + ", " +
                                            R"({"Backgrounds": [{"Count": 1}, )" + Entry("B", 3) + "]}");
    EXPECT_EQ(background.MainBackgroundTemplateDimensions(), (Engine::Vector2{10, 20}));
    EXPECT_EQ(Testing::CountLogLines("Background entry number: 0 in layer number: 1. is missing its prefab."),
              1);
    // An unknown key gives null and a log line instead of an exception, so callers of Spawn have
    // to check the result.
    EXPECT_EQ(background.Spawn("Layer05Nope"), nullptr);
    EXPECT_EQ(
        Testing::CountLogLines(
            "Background: Layer05Nope that you are trying to pull from the background pool cannot be found."),
        1);
    // The name has the usual shape, but there is neither a pool for Layer07Rock nor a layer
    // Layer07. Despawn must still switch the object off, and it reports both failed lookups
    // separately.
    Engine::GameObject* stray = Engine::GameObject::Create("Layer07Rock");
    stray->SetLayer(24);
    background.Despawn(*stray);
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_EQ(
        Testing::CountLogLines("The background: Layer07Rock you are trying to despawn can't find its GOQueue "
                               "dictionary key."),
        1);
    EXPECT_EQ(
        Testing::CountLogLines("Can't find the background layer, Layer07Rock belongs to, unable to find "
                               "layer:  Layer07"),
        1);
}

} // namespace
