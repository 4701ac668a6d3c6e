/*
 * Checks a bullet's flight from launch to its return: direction and facing, the end by lifetime or
 * by an early despawn, damage by layer, and the pool it goes back to. The fixture builds a level
 * and the player's munition pool. Tests mostly take a copy from that pool, call Initialize where
 * the direction matters, let game time pass and count raises of OnHit. The lifetime runs from the
 * moment a copy is taken, even if Initialize is not called. Multipliers and the level's loading
 * flag are shared by the whole program, so they are set back after use.
 */
#include "agents/Player.h"
#include "core/ProjectConstants.h"
#include "level/CurrentMultiplier.h"
#include "level/Level.h"
#include "level/MultiplierData.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/World.h"
#include "pools/MunitionPoolPlayer.h"
#include "support/TestWorld.h"
#include "weapons/Bullet.h"
#include "weapons/TestEnemy.h"

namespace Orvane {
namespace {

using Testing::RunFrames;
using Testing::RunSeconds;

class MunitionTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        Testing::WorldTest::SetUp();
        Testing::BuildScene(R"({ "objects": [
          { "name": "Level", "components": [ { "type": "Level", "playerLives": 2,
              "playerComp": { "template": "weapons/Gunner" } } ] },
          { "name": "Player Pool", "components": [ { "type": "MunitionPoolPlayer" } ] } ] })");
        // Lets the level and the pool start before a test takes munition.
        RunFrames(1);
    }
    void TearDown() override {
        // Multipliers set by one test would otherwise scale the munition of the next.
        CurrentMultiplier::SetData(nullptr);
        Testing::WorldTest::TearDown();
    }
    // The pool hands the same copies out again, so a reference kept from an earlier flight may
    // name the bullet of a later one.
    static Bullet& Take(const char* name) {
        return *MunitionPoolPlayer::Instance()->Spawn(name)->GetComponent<Bullet>();
    }
};

TEST_F(MunitionTest, BulletFliesAlongItsTurnedEmitDirectionFacingItsFlight) {
    // The emit direction is brought to length 1, turned by the firing rotation and multiplied by
    // the speed: {0, 3} gives 10, not 30. The rotation is the flight's angle less 90, so a flight
    // to the right (0) gives -90. For {-1, -1} it is -135 - 90 = -225, which is the same as 135.
    struct Case {
        float firingRotation;
        Engine::Vector2 emit;
        Engine::Vector2 velocity; // Bolt flies at 10
        float rotation;
    } cases[] = {
        {0, {1, 0}, {10, 0}, -90},
        {0, {0, 3}, {0, 10}, 0},
        {90, {1, 0}, {0, 10}, 0},
        {0, {-1, -1}, {-7.0710678f, -7.0710678f}, 135},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firingRotation) + " / " + std::to_string(c.emit.x) + "," +
                     std::to_string(c.emit.y));
        Bullet& bullet = Take("Bolt");
        bullet.Initialize({1, 2, 3}, c.firingRotation, c.emit);
        Engine::Vector2 v = bullet.gameObject().GetComponent<Engine::Rigidbody2D>()->velocity;
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(bullet.transform().rotation(), c.rotation, 1e-3f);
        EXPECT_EQ(bullet.transform().position(), (Engine::Vector3{1, 2, 3}));
    }
    // The physics step moves it by that velocity.
    Bullet& flying = Take("Bolt");
    flying.Initialize({0, 0, 0}, 0, {1, 0});
    RunSeconds(0.5);
    // Half a second at speed 10 is 5 units; the tolerance of 0.2 equals 0.02 s of flight.
    EXPECT_NEAR(flying.transform().position().x, 5, 0.2f);
    EXPECT_NEAR(flying.transform().position().y, 0, 1e-4f);
}

TEST_F(MunitionTest, LifetimeEndsTheFlightWithAHitUnlessTheFlightEndedFirst) {
    Bullet& timed = Take("Timed"); // lifetime 2
    RaiseCounter hits;
    timed.OnHit.Subscribe(CoreDelegate::Bind<&RaiseCounter::On>(&hits));
    RunSeconds(1.9);
    EXPECT_TRUE(timed.gameObject().activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(timed.gameObject().activeSelf());
    EXPECT_TRUE(MunitionPoolPlayer::Instance()->IsQueued(timed.gameObject()));
    EXPECT_EQ(hits.Count(), 1);

    // Returned early, as the despawning field does: no hit now, and the old routine never fires later,
    // not even into the copy's next flight.
    Bullet& early = Take("Timed");
    early.OnHit.Subscribe(CoreDelegate::Bind<&RaiseCounter::On>(&hits));
    RunSeconds(1.0);
    // Goes straight to the pool and not through the bullet's own Despawn.
    MunitionPoolPlayer::Instance()->Despawn(&early.gameObject());
    // This copy went back to the queue before the other did, so it comes out first.
    Bullet& again = Take("Timed");
    EXPECT_EQ(&again, &timed); // the queue hands the copies out in turn
    Bullet& reused = Take("Timed");
    EXPECT_EQ(&reused, &early);
    // Past the time the first flight of `early` would have ended; both new flights have 0.5 s left.
    RunSeconds(1.5);
    EXPECT_TRUE(reused.gameObject().activeSelf());
    EXPECT_EQ(hits.Count(), 1);
    RunSeconds(0.6);
    EXPECT_FALSE(reused.gameObject().activeSelf());
    // Subscriptions outlast the return to the pool, so both new flights are counted: 1 + 2 = 3.
    EXPECT_EQ(hits.Count(), 3);
}

TEST_F(MunitionTest, DespawningWhileTheLevelLoadsRaisesNoHit) {
    Bullet& bullet = Take("Bolt");
    RaiseCounter hits;
    bullet.OnHit.Subscribe(CoreDelegate::Bind<&RaiseCounter::On>(&hits));
    Level::SetIsFinishedLoading(false);
    bullet.Despawn();
    EXPECT_EQ(hits.Count(), 0);
    EXPECT_TRUE(MunitionPoolPlayer::Instance()->IsQueued(bullet.gameObject()));
    // The flag is static and would otherwise stay false for later tests.
    Level::SetIsFinishedLoading(true);
}

TEST_F(MunitionTest, DamageFollowsTheFactorOfTheSideItsLayerBelongsTo) {
    MultiplierData data;
    data.PlayerMunitionDamageMultiplier = 1.5f;
    data.EnemiesMunitionDamageMultiplier = 0.5f;
    CurrentMultiplier::SetData(&data);
    Bullet& bullet = Take("Bolt"); // damage 2
    struct Case {
        int layer;
        float damage;
    } cases[] = {{ProjectLayers::PlayerMunition, 3}, {ProjectLayers::EnemyMunition, 1}, {0, 1}};
    // With damage 2 the player's layer gives 2 * 1.5 = 3 and the enemies' layer 2 * 0.5 = 1. Layer
    // 0 belongs to neither side and takes the enemies' factor. The layer changes on a live bullet,
    // so the damage must be worked out at the call.
    for (const Case& c : cases) {
        bullet.gameObject().SetLayer(c.layer);
        EXPECT_FLOAT_EQ(bullet.Damage(), c.damage) << "layer " << c.layer;
    }
}

TEST_F(MunitionTest, MunitionOnAStrangeLayerIsDeactivatedAndKeptOutOfEveryPool) {
    Bullet& bullet = Take("Timed");
    // Changed after the take: the layer at the end of the flight decides where the bullet goes,
    // not the pool it came from.
    bullet.gameObject().SetLayer(ProjectLayers::Pickups);
    RaiseCounter hits;
    bullet.OnHit.Subscribe(CoreDelegate::Bind<&RaiseCounter::On>(&hits));
    // The whole log is compared below, so earlier lines must not remain.
    Engine::Log::Clear();
    RunSeconds(2.1);
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    EXPECT_FALSE(MunitionPoolPlayer::Instance()->IsQueued(bullet.gameObject()));
    EXPECT_EQ(Engine::Log::Lines(),
              (std::vector<std::string>{
                  "Munition: A munition somehow does not have the right layer it should have , "
                  "have you forgotten a bullet or a missile active by mistake in the scene?"}));
    EXPECT_EQ(hits.Count(), 1);
}

TEST_F(MunitionTest, BulletIndependentOfWeaponRotationKeepsItsOwn) {
    Testing::BuildScene(R"({ "objects": [ { "name": "Fixed", "layer": 26, "rotation": 12,
        "components": [ { "type": "Bullet", "speed": 2, "isIndependentOfWeaponRotation": true } ] } ] })");
    Bullet* fixed = Testing::RootNamed("Fixed")->GetComponent<Bullet>();
    fixed->Initialize({0, 0, 0}, 40, {1, 0});
    // The rotation of 12 from the scene stays, while the velocity is still turned by the firing
    // rotation of 40: about (1.53, 1.29) at speed 2.
    EXPECT_FLOAT_EQ(fixed->transform().rotation(), 12);
    Engine::Vector2 v = fixed->gameObject().GetComponent<Engine::Rigidbody2D>()->velocity;
    EXPECT_NEAR(v.x, 2 * std::cos(40 * 0.017453292f), 1e-4f);
    EXPECT_NEAR(v.y, 2 * std::sin(40 * 0.017453292f), 1e-4f);
}

} // namespace
} // namespace Orvane
