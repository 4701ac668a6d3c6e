/*
 * Checks the rectangles and box colliders that three field components build around the view, and
 * how the despawning field treats objects that cross its edge. A scene is put together as JSON
 * text, built, and run for a frame before its field is read. The view follows from the screen size
 * and the background, so the size has to be set before the scene starts. Screen size outlives a
 * scene, which is why the fixture puts it back in TearDown. The despawning tests start their scene
 * in SetUp and then let objects fly through it.
 */
#include "agents/Player.h"
#include "backgrounds/ScrollingBackground.h"
#include "level/Level.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "platform/scene/World.h"
#include "pools/MunitionPoolPlayer.h"
#include "space/DespawningField.h"
#include "space/LevelCamera.h"
#include "space/ParticleDestructionField.h"
#include "space/PlayField.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace Orvane;

namespace {

// A vertical level whose viewfield runs from (-5, -10) to (5, 10) on a screen of aspect 0.5.
std::string Scene(const std::string& fieldObjects) {
    // The extra objects are pasted in after the last object of the list, so a non-empty
    // fieldObjects must begin with a comma.
    return R"({"objects": [
      {"name": "Level", "components": [{"type": "Level"}]},
      {"name": "Main Camera", "components": [{"type": "Camera"}, {"type": "LevelCamera"}]},
      {"name": "Backgrounds", "components": [{"type": "ScrollingBackground", "backgroundLayers": [
          {"Backgrounds": [{"Template": {"template": "space/A"}, "Count": 3}], "Speed": 0}]}]},
      {"name": "Munitions", "components": [{"type": "MunitionPoolPlayer"}]})" +
           fieldObjects + "]}";
}

class GameFieldTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        // Half as wide as high: a background 10 units wide gives a view 10 / 0.5 = 20 units high.
        Engine::Graphics::SetScreenSize(500, 1000);
    }
    void TearDown() override {
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        Testing::WorldTest::TearDown();
    }
    void Start(const std::string& fieldObjects) {
        Testing::BuildScene(Scene(fieldObjects));
        Testing::RunFrames(1);
    }
};

// Takes two corners, while a Rect is built from a corner and a size, so the expected edges can be
// compared directly. The tolerance absorbs float rounding.
void ExpectRect(Engine::Rect r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.xMin(), x0, 1e-4f);
    EXPECT_NEAR(r.yMin(), y0, 1e-4f);
    EXPECT_NEAR(r.xMax(), x1, 1e-4f);
    EXPECT_NEAR(r.yMax(), y1, 1e-4f);
}

TEST_F(GameFieldTest, BoundariesTrimAndGrowTheSourceRectangle) {
    struct Case {
        // Pasted into the PlayField component right after its type, so it holds bare JSON members
        // without braces or a leading comma.
        const char* fields;
        float x0, y0, x1, y1;
    };
    // Side offsets are fractions of the source's width or height and move that side inwards; the
    // plain offset is in units and moves all four sides outwards, or inwards when negative. In the
    // fourth case the bottom goes from -10 to -10 + 0.5 * 20 = 0, then the offset of -1 lifts it
    // to 1. The Input case is x, y, width, height: its top is 2 + 8 = 10, less 0.5 * 8, which
    // gives 6.
    const Case cases[] = {
        {R"("offsetTop": 0.1)", -5, -10, 5, 8},
        {R"("offset": 1)", -6, -11, 6, 11},
        {R"("offsetLeft": 0.25, "offsetRight": 0.25)", -2.5f, -10, 2.5f, 10},
        {R"("offsetBottom": 0.5, "offset": -1)", -4, 1, 4, 9},
        {R"("fieldSource": "Input", "inputField": [1, 2, 4, 8], "offsetTop": 0.5)", 1, 2, 5, 6},
        {R"("fieldSource": "BackgroundDimensions", "offset": 0.5)", -5.5f, -10.5f, 5.5f, 10.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The previous case's scene has to go first, so that Instance() gives the field built from
        // this case's values.
        Testing::ResetWorld();
        Start(std::string(R"(, {"name": "Play Field", "components": [{"type": "PlayField", )") + c.fields +
              "}]}");
        PlayField* field = PlayField::Instance();
        ASSERT_NE(field, nullptr);
        ExpectRect(field->Boundary(), c.x0, c.y0, c.x1, c.y1);
        // The trigger box covers the rectangle from the field object at the origin.
        auto* box = field->GetComponent<Engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_EQ(box->size, field->Boundary().Size());
        EXPECT_EQ(box->offset, field->Boundary().Center());
        ASSERT_NE(field->GetComponent<Engine::Rigidbody2D>(), nullptr);
        EXPECT_EQ(field->GetComponent<Engine::Rigidbody2D>()->bodyType, Engine::RigidbodyType2D::Kinematic);
    }
}

// Builds its own scene because Start would add the camera and background that this case must lack.
// The offset of 2 is not applied either: the rectangle stays at zero instead of growing to (-2,
// -2) to (2, 2).
TEST_F(GameFieldTest, MissingSourceLeavesTheBoundariesAsAuthoredWithAnEmptyBox) {
    Testing::BuildScene(R"({"objects": [{"name": "Level", "components": [{"type": "Level"}]},
        {"name": "Field", "components": [{"type": "DespawningField", "offset": 2}]}]})");
    Testing::RunFrames(1);
    auto* field = Engine::World::FindObjectOfType<DespawningField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Boundries(), Engine::Rect{});
    EXPECT_EQ(field->gameObject().Layer(), 21);
    auto* box = field->GetComponent<Engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Engine::Vector2{0, 0}));
}

// Four solid bars, one unit thick, lie against the outside of the view. Their order matters to the
// comparison by index: top, bottom, right, left.
TEST_F(GameFieldTest, ParticleBarsFrameTheViewfieldFromOutside) {
    Engine::Graphics::SetScreenSize(750, 1000); // the view is 10 x 13.33, its centre at y = -3.33
    Start(R"(, {"name": "Particle Field", "components": [{"type": "ParticleDestructionField"}]})");
    auto* field = Engine::World::FindObjectOfType<ParticleDestructionField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->gameObject().Layer(), 22);
    std::vector<Engine::BoxCollider2D*> bars;
    field->gameObject().GetComponents(bars);
    ASSERT_EQ(bars.size(), 4u);
    // The height is 10 / 0.75 = 40/3. The view keeps its bottom at -10, so its centre is half the
    // height above that.
    const float h = 40.0f / 3.0f, cy = 20.0f / 3.0f - 10.0f;
    // Bars are one unit longer than the side they cover, half a unit at each end, so neighbouring
    // bars overlap at the corners. Centres sit half a thickness outside the edge: the right bar is
    // at 5 + 0.5 = 5.5 and spans x from 5 to 6.
    const Engine::Vector2 sizes[] = {{11, 1}, {11, 1}, {1, h + 1}, {1, h + 1}};
    const Engine::Vector2 centres[] = {
        {0, cy + h / 2 + 0.5f}, {0, cy - h / 2 - 0.5f}, {5.5f, cy}, {-5.5f, cy}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(bars[i]->isTrigger);
        EXPECT_NEAR(bars[i]->size.x, sizes[i].x, 1e-4f);
        EXPECT_NEAR(bars[i]->size.y, sizes[i].y, 1e-4f);
        EXPECT_NEAR(bars[i]->offset.x, centres[i].x, 1e-4f);
        EXPECT_NEAR(bars[i]->offset.y, centres[i].y, 1e-4f);
    }
    EXPECT_EQ(field->GetComponent<Engine::Rigidbody2D>(), nullptr);
}

// Counts how often its object is taken out of play.
class DisableProbe : public Engine::Component {
    ENGINE_COMPONENT(DisableProbe)
public:
    void OnDisable() override { ++disables; }
    int disables = 0;
};

class DespawningFieldTest : public GameFieldTest {
protected:
    void SetUp() override {
        GameFieldTest::SetUp();
        // Layer 21 is the field's own. Layer 27 is enabled too, so the enemy test depends on how
        // the field treats an enemy and not on a collision pair that is switched off.
        for (int layer : {26, 27, 24})
            Engine::Physics2D::World().SetLayerCollision(21, layer, true);
        // Around the screen with a margin of one unit: (-6, -11) to (6, 11).
        Start(R"(, {"name": "Despawning Field", "components": [{"type": "DespawningField", "offset": 1}]})");
    }
    // A small round object on `layer`, flying at `velocity` from `position`.
    Engine::GameObject* Flyer(const char* name, int layer, Engine::Vector2 position,
                              Engine::Vector2 velocity) {
        Engine::GameObject* o = Engine::GameObject::Create(name);
        o->SetLayer(layer);
        o->transform.SetPosition({position, 0});
        o->AddComponent<Engine::Rigidbody2D>()->velocity = velocity;
        o->AddComponent<Engine::CircleCollider2D>()->radius = 0.2f;
        // Holds the probe of the latest flyer; a second call in the same test would replace it.
        probe = o->AddComponent<DisableProbe>();
        return o;
    }
    DisableProbe* probe = nullptr;
};

// At 30 units a second the bolt moves about half a unit a frame. Two frames take it from 9 to
// about 10, short of the edge at 11; ten more take it to about 15, well past it. The count of one
// shows that leaving disables it a single time.
TEST_F(DespawningFieldTest, ABulletLeavingGoesBackToItsPool) {
    Engine::GameObject* bolt = Flyer("Bolt", 26, {0, 9}, {0, 30});
    Testing::RunFrames(2);
    EXPECT_TRUE(bolt->activeSelf()); // still inside
    Testing::RunFrames(10);
    EXPECT_FALSE(bolt->activeSelf());
    EXPECT_EQ(probe->disables, 1);
}

// The one disable counted here comes from the direct Despawn call. A second would mean that the
// field had acted on a bolt which was already back in its pool.
TEST_F(DespawningFieldTest, ABulletAlreadyReturnedInsideTheFieldIsNotReturnedAgain) {
    Engine::GameObject* bolt = Flyer("Bolt", 26, {0, 0}, {0, 30});
    Testing::RunFrames(2);
    MunitionPoolPlayer::Instance()->Despawn(bolt); // it hit something on its way
    Testing::RunFrames(2);
    // Fired again from outside the field: a stale exit must not take it back.
    bolt->transform.SetPosition({0, 30, 0});
    // The bolt is moved while inactive, so it comes back into play already outside and has no
    // field edge left to cross.
    bolt->SetActive(true);
    Testing::RunFrames(5);
    EXPECT_TRUE(bolt->activeSelf());
    EXPECT_EQ(probe->disables, 1);
}

// Fifteen frames at half a unit each carry the enemy from -10 to about -17.5. The check against
// -12 proves that it really passed the edge at -11, so staying active is not just a matter of too
// little time.
TEST_F(DespawningFieldTest, AnEnemyLeavingIsIgnored) {
    Engine::GameObject* enemy = Flyer("Enemy", 27, {0, -10}, {0, -30});
    Testing::RunFrames(15);
    EXPECT_LT(enemy->transform.position().y, -12.0f);
    EXPECT_TRUE(enemy->activeSelf());
    EXPECT_EQ(probe->disables, 0);
}

} // namespace
