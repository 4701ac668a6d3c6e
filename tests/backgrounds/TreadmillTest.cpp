/*
 * Checks how the treadmill moves background layers, ground enemies and placeholders, and what it
 * falls back on when there are no layers. The scenes have no despawning field, so movement can be
 * measured without images being replaced. A test usually calls Start, reads positions, runs 60
 * frames (one second) and compares the difference with the speed. Start has already run one frame,
 * which also moves things, so absolute positions include that extra step.
 */
#include "backgrounds/Treadmill.h"
#include "agents/Player.h"
#include "backgrounds/ScrollingBackground.h"
#include "backgrounds/TransformTools.h"
#include "level/Level.h"
#include "support/TestWorld.h"

#include <string>

using namespace Orvane;

namespace {

// No camera and no fields: images are placed and moved, never replaced.
std::string Scene(const std::string& levelType, const std::string& layers) {
    // An empty layers string gives an empty array, which the test without layers uses. Level type
    // names go in as plain text.
    return R"({"objects": [
      {"name": "Level", "components": [{"type": "Level", "levelType": ")" +
           levelType + R"(", "playerComp": {"template": "test/Ship"}}]},
      {"name": "Backgrounds", "components": [{"type": "ScrollingBackground", "backgroundLayers": [)" +
           layers + R"(]}, {"type": "Treadmill"}]}]})";
}

// The count of 3 already supplies the three images shown at the start, so no shortfall is added to
// the entry.
std::string Layer(float speed) {
    return R"({"Backgrounds": [{"Template": {"template": "space/A"}, "Count": 3}], "Speed": )" +
           std::to_string(speed) + "}";
}

// Gives the tests a started treadmill and access to the parent object of each layer. LayerObject
// reads the ScrollingBackground singleton, so it may be called only after Start, and with an index
// below the number of layers.
class TreadmillTest : public Testing::WorldTest {
protected:
    Treadmill& Start(const std::string& levelType, const std::string& layers) {
        Testing::BuildScene(Scene(levelType, layers));
        Testing::RunFrames(1); // start-up
        EXPECT_NE(Treadmill::Instance(), nullptr);
        return *Treadmill::Instance();
    }
    static Engine::GameObject& LayerObject(int index) {
        return *ScrollingBackground::Instance()->BackgroundLayers()[index].TreadmillTransform;
    }
};

// With layer speeds 3 and 1, one second moves the layers by 3 and 1 units down, and both the
// ground and the placeholders by 3, the first layer's speed.
TEST_F(TreadmillTest, MovesEachLayerAtItsSpeedAndTheGroundAtTheFirstLayers) {
    Treadmill& treadmill = Start("VerticalScrolling2D", Layer(3) + ", " + Layer(1));
    Engine::Vector3 first = LayerObject(0).transform.position(), second = LayerObject(1).transform.position();
    Engine::Vector3 ground = treadmill.GroundEnemiesOnTreadmillHierarchy()->transform.position();
    Engine::Vector3 placeholders = treadmill.PlaceholdersOnTreadmillHierarchy()->transform.position();
    Testing::RunFrames(60);
    EXPECT_NEAR(LayerObject(0).transform.position().y - first.y, -3.0f, 1e-3f);
    EXPECT_NEAR(LayerObject(1).transform.position().y - second.y, -1.0f, 1e-3f);
    EXPECT_NEAR(treadmill.GroundEnemiesOnTreadmillHierarchy()->transform.position().y - ground.y, -3.0f,
                1e-3f);
    EXPECT_NEAR(treadmill.PlaceholdersOnTreadmillHierarchy()->transform.position().y - placeholders.y, -3.0f,
                1e-3f);
    EXPECT_FLOAT_EQ(LayerObject(0).transform.position().x, 0.0f);

    // A stopped first layer does not stop the ground; the multiplier scales everything.
    ScrollingBackground::Instance()->BackgroundLayers()[0].Speed = 0;
    // Over the next second the first layer stays put, since 0 x 2 = 0, and the second moves 1 x 2
    // = 2 units. The ground moves 3 x 2 = 6, because it uses the speed taken from the first layer
    // earlier and not its present Speed.
    treadmill.ChangeSpeedMultiplier(2);
    first = LayerObject(0).transform.position();
    second = LayerObject(1).transform.position();
    ground = treadmill.GroundEnemiesOnTreadmillHierarchy()->transform.position();
    Testing::RunFrames(60);
    EXPECT_FLOAT_EQ(LayerObject(0).transform.position().y, first.y);
    EXPECT_NEAR(LayerObject(1).transform.position().y - second.y, -2.0f, 1e-3f);
    EXPECT_NEAR(treadmill.GroundEnemiesOnTreadmillHierarchy()->transform.position().y - ground.y, -6.0f,
                1e-3f);
    EXPECT_FLOAT_EQ(treadmill.SpeedMultiplier(), 2.0f);
}

// The same positive speed now acts along negative x, and y must remain exactly 0.
TEST_F(TreadmillTest, HorizontalLevelsMoveLeft) {
    Start("HorizontalScrolling2D", Layer(2));
    float x = LayerObject(0).transform.position().x;
    Testing::RunFrames(60);
    EXPECT_NEAR(LayerObject(0).transform.position().x - x, -2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(LayerObject(0).transform.position().y, 0.0f);
}

// A step that ends past the distance puts the parent back at the origin, while its images must not
// jump in the world. They show only the ordinary step of this frame, 6 / 60 = 0.1 units.
TEST_F(TreadmillTest, PastTheResettingDistanceTheParentReturnsToTheOriginAndImagesStay) {
    Start("VerticalScrolling2D", R"({"Backgrounds": [{"Template": {"template": "space/A"}, "Count": 3}],
                                     "Speed": 6, "DepthIndex": 4})");
    Engine::GameObject& layer = LayerObject(0);
    // Moving the parent moves its children too, so their positions are recorded only after this
    // line.
    layer.transform.SetPosition({0, -200.4f, -4});
    std::vector<Engine::Vector3> before;
    for (const auto& child : layer.Children())
        before.push_back(child->transform.position());
    Testing::RunFrames(1); // 0.1 down: -200.5
    // The depth of -4 is cleared as well, so the images have to take it over; the check on z below
    // makes sure that they keep their world depth.
    EXPECT_EQ(layer.transform.position(), (Engine::Vector3{0, 0, 0}));
    ASSERT_EQ(layer.Children().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        Engine::Vector3 now = layer.Children()[i]->transform.position();
        EXPECT_NEAR(now.y, before[i].y - 0.1f, 1e-3f);
        EXPECT_FLOAT_EQ(now.z, before[i].z);
    }
}

// Covers an empty layer list and then a missing ScrollingBackground. Either way the treadmill logs
// its own message and still moves the ground at 1 unit per second.
TEST_F(TreadmillTest, WithoutLayersOnlyTheGroundMoves) {
    Treadmill& noLayers = Start("VerticalScrolling2D", "");
    EXPECT_FALSE(noLayers.CanProcessBackgroundLayers());
    EXPECT_EQ(
        Testing::CountLogLines("Treadmill: your scrolling background script needs to have the first layer "
                               "set so that the treadmill can use its settings."),
        1);
    Testing::RunFrames(60);
    // Measured from 0 and not from a position read earlier, so the start-up frame counts: 1 + 60
    // frames at 1/60 unit each.
    EXPECT_NEAR(noLayers.GroundEnemiesOnTreadmillHierarchy()->transform.position().y, -61.0f / 60.0f, 1e-3f);

    // The first treadmill belongs to the world cleared here, so noLayers must not be used from
    // this point on; the second half goes through Instance().
    Testing::ResetWorld();
    Testing::BuildScene(R"({"objects": [{"name": "Level", "components": [{"type": "Level",
        "playerComp": {"template": "test/Ship"}}]}, {"name": "Ground", "components": [{"type": "Treadmill"}]}]})");
    EXPECT_EQ(
        Testing::CountLogLines("Treadmill: was unable to find the scrolling background script, the treadmill "
                               "script must be assigned to the same object which contains the scrolling "
                               "background."),
        1);
    // This scene is built without Start, so start-up falls within these 60 frames and the distance
    // is exactly 1 unit. The scene gives no levelType, and the ground still moves along y.
    Testing::RunFrames(60);
    EXPECT_NEAR(Treadmill::Instance()->PlaceholdersOnTreadmillHierarchy()->transform.position().y, -1.0f,
                1e-3f);
}

} // namespace
