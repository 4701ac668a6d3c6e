/*
 * Checks the autopilot at two scales: single decisions in small staged scenes, and whole runs in
 * which it flies a ship. The staged tests run one frame and read the Command that Decide returns,
 * without the ship having to obey it. The longer runs install PilotHook, which feeds the pilot's
 * controls into the shared input system before each frame, so the ship moves through the ordinary
 * input path. Random numbers, hooks, input and the collision world are shared by the whole
 * process, so each run resets and seeds them before its scene starts.
 */
#include "input/Autopilot.h"

#include "agents/Player.h"
#include "level/Level.h"
#include "platform/app/Application.h"
#include "platform/base/Random.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/TestWorld.h"

#include "../platform/io/TempFolder.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Orvane;
using Engine::Vector2;

namespace {

constexpr int EnemyLayer = 27, MunitionLayer = 29, PickupLayer = 30;

// A ship at the origin in a 10 x 16 play field, and what the pilot can see put in by hand.
class AutopilotTest : public Testing::WorldTest {
protected:
    void Build(const char* levelType = "VerticalScrolling2D") {
        Testing::ResetWorld();
        // The pilot is a member of the fixture and outlives the world, so a test that calls Build
        // several times has to reset both together.
        pilot.Reset();
        Testing::BuildScene(std::string(R"({"objects": [
          {"name": "Level", "components": [{"type": "Level", "levelType": ")") +
                            levelType + R"(", "playerLives": 3, "playerMaxLives": 3,
            "playerComp": {"template": "test/Ship"}}]},
          {"name": "Field", "components": [{"type": "PlayField", "boundary": [-5, -8, 10, 16]}]},
          {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 8}]}]})");
        Testing::RunFrames(1); // start-up: the ship is created
        ASSERT_NE(Level::Instance()->PlayerComp(), nullptr);
        pilot.Decide(); // fixes its style for the test
    }
    // A body the pilot sees; with no velocity it is a static body moved by hand.
    Engine::GameObject* Put(const char* name, int layer, Vector2 at, Vector2 velocity = {}) {
        // The object gets no game component: its name, layer, collider and motion are all the
        // pilot has to judge it by.
        Engine::GameObject* o = Engine::GameObject::Create(name);
        o->SetLayer(layer);
        o->transform.SetPosition({at.x, at.y, 0});
        auto* collider = o->AddComponent<Engine::CircleCollider2D>();
        collider->radius = 0.15f;
        collider->isTrigger = true;
        // The radius and trigger flag were changed after the component was added, so the shape is
        // rebuilt from them here.
        collider->RefreshShape();
        if (!velocity.IsZero()) {
            auto* body = o->AddComponent<Engine::Rigidbody2D>();
            body->bodyType = Engine::RigidbodyType2D::Kinematic;
            body->velocity = velocity;
        }
        return o;
    }
    // One frame, so the collision world takes the new places, then a decision.
    Autopilot::Command Step() {
        Testing::RunFrames(1);
        return pilot.Decide();
    }

    Autopilot pilot;
};

TEST_F(AutopilotTest, DodgesAnIncomingMunitionToTheSideItWillMiss) {
    // A munition at x 0.2 falls straight down and passes just right of the ship's centre, a
    // quarter of a second away (3 units at 12 per second). The shorter way out is left, so a
    // negative x is expected; the other cases mirror this or start further out.
    struct Case {
        float x;
        bool expectRight;
    } cases[] = {{0.2f, false}, {-0.2f, true}, {0.6f, false}, {-0.6f, true}};
    for (const Case& c : cases) {
        Build();
        Put("Enemy Bullet", MunitionLayer, {c.x, 3}, {0, -12});
        Autopilot::Command command = Step();
        if (c.expectRight)
            EXPECT_GT(command.direction.x, 0.3f) << c.x;
        else
            EXPECT_LT(command.direction.x, -0.3f) << c.x;
        // The command is a stick position, so its length may not exceed one even when several
        // urges add up; the small margin allows for float rounding.
        EXPECT_LE(command.direction.Magnitude(), 1.0f + 1e-5f);
    }
}

TEST_F(AutopilotTest, AMunitionThatPassesWideOrFlewByLeavesTheShipToItsLane) {
    Build();
    // The enemy is straight above the ship, so the lane to hold is x = 0, and a sideways push
    // could only come from the two munitions. One stays 3.5 units to the side; the other is
    // already below the ship and still falling.
    Engine::GameObject* enemy = Put("Fighter", EnemyLayer, {0, 6});
    Put("Wide", MunitionLayer, {3.5f, 3}, {0, -12});
    Put("Gone", MunitionLayer, {-3, -3}, {0, -12});
    Autopilot::Command command = Step();
    EXPECT_NEAR(command.direction.x, 0, 0.1f);
    EXPECT_TRUE(command.fire);
    // With the enemy gone only munitions are left in view, and those are nothing to shoot at.
    enemy->SetActive(false);
    EXPECT_FALSE(Step().fire);
}

TEST_F(AutopilotTest, MeasuresTheVelocityOfAMunitionMovedByGameCode) {
    Build();
    // Without a rigid body there is no velocity to read, so it has to come from how far the bullet
    // moved between decisions. The first Step supplies the position to compare with; after three
    // moves the bullet is at y 3.9, about a third of a second from the ship.
    Engine::GameObject* bullet = Put("Homing", MunitionLayer, {0.3f, 4.5f});
    EXPECT_NEAR(Step().direction.x, 0, 0.05f); // far, and standing still as far as anyone can tell
    Autopilot::Command command;
    for (int i = 0; i < 3; ++i) {
        Engine::Vector3 p = bullet->transform.position();
        bullet->transform.SetPosition({p.x, p.y - 0.2f, 0}); // 12 units per second, downwards
        command = Step();
    }
    EXPECT_LT(command.direction.x, -0.3f);
}

TEST_F(AutopilotTest, LinesUpUnderTheEnemyAheadAndFiresOnlyAtWhatIsInTheField) {
    Build();
    // The field's top edge is at y = 8, so an enemy at 12 is neither a target nor a reason to
    // leave x = 0.
    Put("Off Field", EnemyLayer, {-3, 12});
    Autopilot::Command command = Step();
    EXPECT_FALSE(command.fire);
    EXPECT_EQ(command.direction.x, 0);
    EXPECT_LT(command.direction.y, 0); // back to its hover line near the bottom

    Put("Fighter", EnemyLayer, {3, 5});
    command = Step();
    EXPECT_TRUE(command.fire);
    EXPECT_GT(command.direction.x, 0.3f);
}

TEST_F(AutopilotTest, InAHorizontalLevelLinesUpBesideTheEnemyAndDodgesAcross) {
    Build("HorizontalScrolling2D");
    Put("Fighter", EnemyLayer, {4, 3});
    EXPECT_GT(Step().direction.y, 0.3f);

    // Building again removes the fighter, whose pull upwards would otherwise compete with the
    // dodge downwards.
    Build("HorizontalScrolling2D");
    Put("Enemy Bullet", MunitionLayer, {3, 0.2f}, {-12, 0});
    EXPECT_LT(Step().direction.y, -0.3f);
}

TEST_F(AutopilotTest, GoesForAPickupInReachAndKeepsClearOfADetonator) {
    Build();
    Put("Coin", PickupLayer, {2, 1});
    Autopilot::Command command = Step();
    EXPECT_GT(command.direction.x, 0.3f);
    // With nothing to chase the ship sinks towards its hover line, so a rise shows that the coin
    // outweighs that.
    EXPECT_GT(command.direction.y, 0);

    // Standing at the same spot, a plain hull is no concern but a detonator is.
    Build();
    // Both hulls share layer, place and size, so the difference between the two answers can come
    // only from the name.
    Put("Fighter", EnemyLayer, {2.8f, 0});
    float plain = Step().direction.x;
    Build();
    Put("Detonator", EnemyLayer, {2.8f, 0});
    float detonator = Step().direction.x;
    EXPECT_LT(detonator, plain - 0.3f);
}

TEST_F(AutopilotTest, LetsGoWhenThereIsNoShipToFly) {
    Build();
    Put("Fighter", EnemyLayer, {3, 5});
    // Firing is established first, so that the later false is a change caused by the ship's
    // absence.
    ASSERT_TRUE(Step().fire);
    Level::Instance()->PlayerComp()->gameObject().SetActive(false);
    Autopilot::Command command = Step();
    EXPECT_FALSE(command.fire);
    EXPECT_EQ(command.direction, Vector2{});
}

// Feeds the pilot's controls at the start of every frame, as the executable does.
class PilotHook {
public:
    explicit PilotHook(bool enabled) {
        // The callback holds this object's address, so the hook must stay where it was built for
        // as long as it is installed. With the pilot disabled it still makes an empty feed, which
        // keeps the input steps of both kinds of run alike.
        Engine::Application::SetHooks({[this, enabled] {
                                           Engine::Input& input = Engine::Input::Instance();
                                           input.BeginFeed();
                                           if (enabled) pilot.Feed(input);
                                           input.EndFeed(1.0f / 60);
                                       },
                                       {}});
    }
    ~PilotHook() {
        // The callback goes first, since it uses the pilot that is about to be destroyed. Input
        // outlives the hook, so axes and button are then put back to rest and the next run cannot
        // begin with the ship still steering.
        Engine::Application::SetHooks({});
        Engine::Input& input = Engine::Input::Instance();
        input.BeginFeed();
        input.SetScriptedAxis(Engine::NamedAxis::Horizontal, 0);
        input.SetScriptedAxis(Engine::NamedAxis::Vertical, 0);
        input.SetScriptedButton(Engine::NamedButton::Fire1, false);
        input.EndFeed(1.0f / 60);
    }
    Autopilot pilot;
};

// A fresh collision world too: body slots reused in another order would reorder the contacts.
void FreshWorld(const char* contentRoot) {
    Testing::ResetWorld();
    Engine::Physics2D::World() = Engine::CollisionWorld();
    Engine::Content::SetRoot(contentRoot);
    Engine::Physics2D::LoadLayerMatrix();
}

Vector2 ShipPosition() {
    Player* player = Level::Instance() ? Level::Instance()->PlayerComp() : nullptr;
    // A missing ship is given a fixed point far off the field, so a trace keeps its length and two
    // runs that lose the ship at the same moment still compare equal.
    if (!player) return {1e9f, 1e9f};
    Engine::Vector3 p = player->transform().position();
    return {p.x, p.y};
}

// The shipped first level flown by the pilot.
class AutopilotLevelTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::DataFolder::SetOverride(data.Path());
    }
    void TearDown() override {
        // The override is lifted only after the world is torn down, so anything written during
        // teardown still goes to the temporary folder.
        WorldTest::TearDown();
        Engine::DataFolder::ClearOverride();
    }
    // The ship twice a second.
    std::vector<Vector2> Fly(std::uint64_t seed, double seconds) {
        FreshWorld(ORVANE_DEFAULT_CONTENT);
        Engine::SceneManager::LoadBuildList();
        // Seeding comes before the hook and the scene, so their random draws all follow from the
        // seed. The hook is new for each flight and brings a pilot with no memory of the last one.
        Engine::Random::Seed(seed);
        PilotHook hook(true);
        Engine::SceneManager::LoadSceneNow(1);
        std::vector<Vector2> trace;
        // Twenty seconds are 1200 frames, sampled at frames 0, 30 and so on up to 1170, which
        // gives 40 positions.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Engine::Application::RunFrame(1.0f / 60);
            if (frame % 30 == 0) trace.push_back(ShipPosition());
        }
        return trace;
    }

    Testing::TempFolder data;
};

TEST_F(AutopilotLevelTest, TheSameSeedFliesTheSameRunAndAnotherSeedAnotherOne) {
    std::vector<Vector2> first = Fly(7, 20);
    ASSERT_FALSE(first.empty());
    // Positions are compared exactly, so even a rounding difference between the two flights fails.
    EXPECT_EQ(first, Fly(7, 20));
    EXPECT_NE(first, Fly(8, 20));

    // It really flies: the ship ranges across the field.
    float minX = first[0].x, maxX = minX;
    for (Vector2 p : first) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    EXPECT_GT(maxX - minX, 2.0f);
}

// Aimed bullets rain on a ship that moves through the input handler; a hit is a bullet that reaches it.
class AutopilotRainTest : public Testing::WorldTest {
protected:
    int HitsIn(std::uint64_t seed, bool withPilot, double seconds) {
        FreshWorld(ORVANE_SOURCE_DIR "/tests/fixtures/content");
        Testing::BuildScene(R"({"objects": [
          {"name": "Level", "components": [{"type": "Level", "playerLives": 3, "playerMaxLives": 3,
            "playerComp": {"template": "test/PilotShip"}}]},
          {"name": "Field", "components": [{"type": "PlayField", "boundary": [-5, -8, 10, 16]}]},
          {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 8}]},
          {"name": "Input", "components": [{"type": "InputHandler", "inputMethod": "Controls"}]}]})");
        Engine::Random::Seed(seed);
        PilotHook hook(withPilot);
        Testing::RunFrames(1);

        // A slot comes round again after 48 shots, 576 frames or 9.6 seconds. A bullet falling
        // straight from y 8 to -9 at 9 units per second needs about 1.9.
        constexpr int BulletCount = 48;
        std::vector<Engine::GameObject*> bullets;
        for (int i = 0; i < BulletCount; ++i) {
            Engine::GameObject* o = Engine::GameObject::Create("Enemy Bullet");
            o->SetLayer(MunitionLayer);
            auto* collider = o->AddComponent<Engine::CircleCollider2D>();
            collider->radius = 0.15f;
            collider->isTrigger = true;
            collider->RefreshShape();
            o->AddComponent<Engine::Rigidbody2D>();
            o->SetActive(false);
            bullets.push_back(o);
        }
        // Marks the bullets that were in flight at the last look. One that is inactive but still
        // marked was switched off during the frame, which is how a hit is recognised.
        bool live[BulletCount] = {};
        int hits = 0, next = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Vector2 ship = ShipPosition();
            if (frame % 12 == 0) { // five a second, from the top, at where the ship is now
                Engine::GameObject* b = bullets[next++ % BulletCount];
                Vector2 from{Engine::Random::Range(-4.5f, 4.5f), 8};
                b->transform.SetPosition({from.x, from.y, 0});
                b->SetActive(true);
                // The index was already advanced when the bullet was picked, so the slot just used
                // is one behind.
                live[(next - 1) % BulletCount] = true;
                b->GetComponent<Engine::Rigidbody2D>()->velocity = (ship - from).Normalized() * 9.0f;
            }
            Engine::Application::RunFrame(1.0f / 60);
            ship = ShipPosition();
            for (int i = 0; i < BulletCount; ++i) {
                Engine::GameObject* b = bullets[i];
                if (!b->activeSelf()) {
                    if (live[i]) ++hits; // the ship's contact took it
                    live[i] = false;
                    continue;
                }
                Engine::Vector3 p = b->transform.position();
                if (p.y < -9) b->SetActive(false);
                // A bullet retired below the field loses its mark in the same pass, so the next
                // frame does not count it as a hit.
                live[i] = b->activeSelf();
            }
        }
        return hits;
    }
};

TEST_F(AutopilotRainTest, DodgesMostOfARainOfAimedBullets) {
    int still = 0, piloted = 0;
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        still += HitsIn(seed, false, 20);
        piloted += HitsIn(seed, true, 20);
    }
    // Each run fires 100 bullets (1200 frames, one every 12), so 300 are aimed at the still ship
    // over three seeds. This floor keeps the ratio below from passing merely because few bullets
    // ever landed; with 250 hits on the still ship, the pilot may take at most 49.
    ASSERT_GT(still, 100); // aimed at a ship that holds still, nearly all of them land
    EXPECT_LT(piloted * 5, still) << piloted << " of " << still;
}

} // namespace
