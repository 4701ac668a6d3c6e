/*
 * Checks the rectangles that surround the game: the play field that holds the ship, the despawning
 * and ground enemy fields, and the bars around the view. Scene supplies the common level as JSON,
 * and each test adds its own objects through Start, which builds the scene and runs one frame so
 * the fields have worked out their boundaries. The derived fixtures add a ship flown by a scripted
 * stick and small flying objects that cross a field's edge. Loops over several cases empty the
 * world before building the next scene.
 */
#include "agents/Player.h"
#include "backgrounds/ScrollingBackground.h"
#include "level/Level.h"
#include "movement/PlayerMover.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "pools/MunitionPoolPlayer.h"
#include "space/DespawningField.h"
#include "space/GroundEnemiesSpawningField.h"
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
    // fieldObjects lands inside the objects array right after the last entry, so it must be empty
    // or begin with a comma.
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
        // Set before any scene is built, since the view is worked out from the aspect; TearDown
        // puts the default back because the size is not part of the scene.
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

// Takes the two corners, not a corner and a size, unlike inputField in the scenes, which holds x,
// y, width and height.
void ExpectRect(Engine::Rect r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.xMin(), x0, 1e-4f);
    EXPECT_NEAR(r.yMin(), y0, 1e-4f);
    EXPECT_NEAR(r.xMax(), x1, 1e-4f);
    EXPECT_NEAR(r.yMax(), y1, 1e-4f);
}

TEST_F(GameFieldTest, BoundariesTrimAndGrowTheSourceRectangle) {
    struct Case {
        const char* fields;
        float x0, y0, x1, y1;
    };
    // Offsets for one side are shares of the source's width or height and cut inwards, while the
    // plain offset is in world units and moves all four sides outwards. So offsetTop 0.1 takes 0.1
    // x 20 = 2 off the top, leaving 8. With offsetBottom 0.5 and offset -1 the bottom goes from
    // -10 to 0 and then to 1: the share is taken from the source's full height, not from the
    // shrunken one.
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

// A ship (its 1 x 2 picture set 0.3 above its centre) flown hard against each edge of a play field
// that is the whole viewfield, under a level display with a bar across the top (192 of 1920 canvas
// units, so a tenth of the screen), a side panel and a control at the bottom.
class PlayFieldShipTest : public GameFieldTest {
protected:
    // levelDisplay is a JSON array of references to the display's parts. The stick is held for 60
    // frames, one second; at speed 30 that is more than the field's 20 units, so the ship ends up
    // pressed against the edge it was sent to.
    void Fly(const char* levelDisplay, Engine::Vector2 stick) {
        Start(R"(, {"name": "Play Field", "components": [{"type": "PlayField", "levelDisplay": )" +
              std::string(levelDisplay) + R"(}]},
          {"name": "Display", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}], "children": [
            {"name": "Top Bar", "components": [{"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1],
              "offsetMin": [0, -192], "offsetMax": [0, 0]}]},
            {"name": "Side Panel", "components": [{"type": "UIRect", "anchorMin": [0, 0.5],
              "anchorMax": [0, 0.5], "offsetMin": [0, -300], "offsetMax": [300, 900]}]},
            {"name": "Controls", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 0],
              "offsetMin": [0, 0], "offsetMax": [0, 400]}]}]},
          {"name": "Ship", "components": [{"type": "PlayerMover", "speed": 30, "maxSpeed": 30}],
            "children": [{"name": "Body", "position": [0, 0.3, 0], "components": [
              {"type": "SpriteRenderer", "sprite": "templates/space/sprites/Ship1x2.json"}]}]})");
        Engine::Input& input = Engine::Input::Instance();
        for (int frame = 0; frame < 60; ++frame) {
            // The stick is fed before each frame so that the frame's movement already reads it.
            input.BeginFeed();
            input.SetScriptedAxis(Engine::NamedAxis::Horizontal, stick.x);
            input.SetScriptedAxis(Engine::NamedAxis::Vertical, stick.y);
            input.EndFeed(1 / 60.f);
            Testing::RunFrames(1);
        }
        // The input is one shared instance and not part of the scene, so the stick is centred
        // before the next flight.
        input.BeginFeed();
        input.SetScriptedAxis(Engine::NamedAxis::Horizontal, 0);
        input.SetScriptedAxis(Engine::NamedAxis::Vertical, 0);
        input.EndFeed(1 / 60.f);
    }
    // Measures the picture, not the ship's own position: with the picture from 6 to 8 the ship
    // itself sits at 6.7, because the body hangs 0.3 above it.
    Engine::Rect ShipPicture() {
        return Engine::SceneManager::GetActiveScene()
            .Find("Ship/Body")
            ->GetComponent<Engine::SpriteRenderer>()
            ->Bounds();
    }
};

TEST_F(PlayFieldShipTest, TheWholeShipStaysInTheFieldAndBelowTheLevelDisplay) {
    const char* display = R"([{"object": "Display/Top Bar", "component": "UIRect"},
        {"object": "Display/Side Panel", "component": "UIRect"},
        {"object": "Display/Controls", "component": "UIRect"}])";
    struct Case {
        const char* what;
        const char* levelDisplay;
        Engine::Vector2 stick;
        float x0, y0, x1, y1; // the ship's picture afterwards
    } cases[] = {
        // The top bar is a tenth of the 20-unit-high view: the picture stops 2 below the top.
        {"up against the display", display, {0, 1}, -0.5f, 6, 0.5f, 8},
        {"up without a display", "[]", {0, 1}, -0.5f, 8, 0.5f, 10},
        // The side panel and the controls are not over the field's top: the ship flies past them.
        {"down to the bottom edge", display, {0, -1}, -0.5f, -10, 0.5f, -8},
        {"left to the edge", display, {-1, 0}, -5, -0.7f, -4, 1.3f},
        {"right to the edge", display, {1, 0}, 4, -0.7f, 5, 1.3f},
        {"into the top right corner", display, {1, 1}, 4, 6, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::ResetWorld();
        Fly(c.levelDisplay, c.stick);
        ExpectRect(ShipPicture(), c.x0, c.y0, c.x1, c.y1);
    }
    // A hidden display leaves the whole field to the ship.
    Testing::ResetWorld();
    // A centred stick makes this flight just a way to build the scene.
    Fly(display, {0, 0});
    // No frame runs between the switch and the read, so PlayerArea has to follow the bar's active
    // state at once.
    Engine::SceneManager::GetActiveScene().Find("Display/Top Bar")->SetActive(false);
    ExpectRect(PlayField::Instance()->PlayerArea(), -5, -10, 5, 10);
    Engine::SceneManager::GetActiveScene().Find("Display/Top Bar")->SetActive(true);
    ExpectRect(PlayField::Instance()->PlayerArea(), -5, -10, 5, 8);
}

TEST_F(GameFieldTest, MissingSourceLeavesTheBoundariesAsAuthoredWithAnEmptyBox) {
    // Built without Scene, so there is no level camera or background to take a rectangle from. The
    // offset of 2 would turn an empty rectangle into one from -2 to 2, so the empty result also
    // shows that no offset is applied.
    Testing::BuildScene(R"({"objects": [{"name": "Level", "components": [{"type": "Level"}]},
        {"name": "Field", "components": [{"type": "DespawningField", "offset": 2}]}]})");
    Testing::RunFrames(1);
    auto* field = Engine::World::FindObjectOfType<DespawningField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Boundries(), Engine::Rect{});
    // The scene names no layer for this object; the field puts itself on 21, the layer
    // DespawningFieldTest pairs with its flyers.
    EXPECT_EQ(field->gameObject().Layer(), 21);
    auto* box = field->GetComponent<Engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Engine::Vector2{0, 0}));
}

TEST_F(GameFieldTest, ParticleBarsFrameTheViewfieldFromOutside) {
    Engine::Graphics::SetScreenSize(750, 1000); // the view is 10 x 13.33, its centre at y = -3.33
    Start(R"(, {"name": "Particle Field", "components": [{"type": "ParticleDestructionField"}]})");
    auto* field = Engine::World::FindObjectOfType<ParticleDestructionField>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->gameObject().Layer(), 22);
    std::vector<Engine::BoxCollider2D*> bars;
    field->gameObject().GetComponents(bars);
    // The checks below go by index, so the bars must come in the order top, bottom, right, left.
    ASSERT_EQ(bars.size(), 4u);
    const float h = 40.0f / 3.0f, cy = 20.0f / 3.0f - 10.0f;
    // Each bar is one unit thick and one unit longer than the side it covers. Its centre lies half
    // a unit beyond the edge, so the right bar at 5.5 reaches from 5 to 6 and its inner face
    // touches the view without entering it.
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
    // A count rather than a flag, so an object taken out twice shows up even if it ends in the
    // same state.
    void OnDisable() override { ++disables; }
    int disables = 0;
};

// The same rules as for the play field: offsetBottom 0.5 lifts the bottom by half of 20, from -10
// to 0, and the input rectangle at (-1, 0), sized 2 x 3, ends at (1, 3).
TEST_F(GameFieldTest, TheGroundEnemiesFieldTakesItsRectangleFromItsSourceAndOffsets) {
    struct Case {
        const char* fields;
        float x0, y0, x1, y1;
    } cases[] = {
        {R"("offset": 0.5)", -5.5f, -10.5f, 5.5f, 10.5f},
        {R"("offsetBottom": 0.5)", -5, 0, 5, 10},
        {R"("fieldSource": "Input", "inputField": [-1, 0, 2, 3])", -1, 0, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Testing::ResetWorld();
        Start(std::string(
                  R"(, {"name": "Ground Field", "components": [{"type": "GroundEnemiesSpawningField", )") +
              c.fields + "}]}");
        auto* field = Engine::World::FindObjectOfType<GroundEnemiesSpawningField>();
        ASSERT_NE(field, nullptr);
        ExpectRect(field->Boundries(), c.x0, c.y0, c.x1, c.y1);
        auto* box = field->GetComponent<Engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_EQ(box->size, field->Boundries().Size());
        EXPECT_EQ(box->offset, field->Boundries().Center());
        EXPECT_EQ(field->GetComponent<Engine::Rigidbody2D>()->bodyType, Engine::RigidbodyType2D::Kinematic);
    }
}

class DespawningFieldTest : public GameFieldTest {
protected:
    void SetUp() override {
        GameFieldTest::SetUp();
        // The field reports only what its layer may touch, so these pairs are enabled before the
        // scene starts.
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
        // Each call replaces probe, so it belongs to the flyer made last.
        probe = o->AddComponent<DisableProbe>();
        return o;
    }
    DisableProbe* probe = nullptr;
};

TEST_F(DespawningFieldTest, ABulletLeavingGoesBackToItsPool) {
    // At 30 units a second the bolt moves 0.5 a frame: near y = 10 after two frames, still below
    // the field's top at 11, and near 15 after twelve, well outside.
    Engine::GameObject* bolt = Flyer("Bolt", 26, {0, 9}, {0, 30});
    Testing::RunFrames(2);
    EXPECT_TRUE(bolt->activeSelf()); // still inside
    Testing::RunFrames(10);
    EXPECT_FALSE(bolt->activeSelf());
    EXPECT_EQ(probe->disables, 1);
}

TEST_F(DespawningFieldTest, ABulletAlreadyReturnedInsideTheFieldIsNotReturnedAgain) {
    Engine::GameObject* bolt = Flyer("Bolt", 26, {0, 0}, {0, 30});
    Testing::RunFrames(2);
    // Taken out of play at about y = 1, this counts as the one disable expected at the end. A
    // field that still remembered the bolt as inside would see the later jump to y = 30 as an exit
    // and disable it a second time.
    MunitionPoolPlayer::Instance()->Despawn(bolt); // it hit something on its way
    Testing::RunFrames(2);
    // Fired again from outside the field: a stale exit must not take it back.
    bolt->transform.SetPosition({0, 30, 0});
    bolt->SetActive(true);
    Testing::RunFrames(5);
    EXPECT_TRUE(bolt->activeSelf());
    EXPECT_EQ(probe->disables, 1);
}

TEST_F(DespawningFieldTest, AnEnemyLeavingIsIgnored) {
    // Layers 21 and 27 are paired in SetUp, so the field can notice this exit, and staying active
    // is its own choice. In 15 frames the enemy covers about 7.5 units and passes the bottom edge
    // at -11 with room to spare.
    Engine::GameObject* enemy = Flyer("Enemy", 27, {0, -10}, {0, -30});
    Testing::RunFrames(15);
    EXPECT_LT(enemy->transform.position().y, -12.0f);
    EXPECT_TRUE(enemy->activeSelf());
    EXPECT_EQ(probe->disables, 0);
}

} // namespace
