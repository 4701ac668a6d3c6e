/*
 * Checks when and in which direction a pooled enemy's gun fires. The fixture builds a level with
 * enemy and munition pools, adds a wave that uses the raider and spawns one; the test then counts
 * the gun's OnFire events while it moves game time in small steps. Directions are read from the
 * munitions in flight, not from the weapon.
 */
#include "agents/Player.h"
#include "level/Level.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/World.h"
#include "pools/EnemyPool.h"
#include "pools/MunitionPoolEnemy.h"
#include "spawning/TestSpawner.h"
#include "support/TestWorld.h"
#include "weapons/EnemyShooter.h"
#include "weapons/TestEnemy.h"
#include "weapons/WeaponMunitionEnemy.h"

namespace Orvane {
namespace {

// A raider (first shot after 0.5 s, two-shot fan around its direction) taken from the enemy pool in play.
class EnemyShooterTest : public Testing::WorldTest {
protected:
    Engine::GameObject& SpawnRaider() {
        Testing::BuildScene(R"({ "objects": [ { "name": "Level", "components": [ { "type": "Level" } ] },
          { "name": "Adversaries", "components": [ { "type": "EnemyPool" } ] },
          { "name": "Spawner", "components": [ { "type": "TestSpawner" } ] },
          { "name": "Enemy Munition", "components": [ { "type": "MunitionPoolEnemy" } ] } ] })");
        // The wave that names the raider's template is added before the first frame runs, and only
        // after that frame is the raider asked for by name. Keep this order.
        Engine::World::FindObjectOfType<TestSpawner>()->waves.emplace_back(
            MakeWave(R"({ "type": "SideSpawnableWaveData", "NumberOfEnemiesToSpawn": 1,
                         "EnemyTemplates": [ { "template": "weapons/Raider" } ] })"),
            1.0f);
        Testing::RunFrames(1);
        return *EnemyPool::Instance()->Spawn("Raider");
    }
    static WeaponMunitionEnemy& Gun(Engine::GameObject& raider) {
        return *raider.transform.Find("Gun")->gameObject().GetComponent<WeaponMunitionEnemy>();
    }
    // Mean flight direction of the shots in play.
    static Engine::Vector2 MeanShotDirection() {
        // Each velocity is reduced to length 1, so every shot weighs the same. In a fan that is
        // even around its centre the sideways parts cancel and the sum points along the facing.
        Engine::Vector2 sum{};
        for (const auto& child : MunitionPoolEnemy::Instance()->PoolHierarchy()->Children())
            if (child->activeSelf()) sum += child->GetComponent<Engine::Rigidbody2D>()->velocity.Normalized();
        return sum.Normalized();
    }
};

TEST_F(EnemyShooterTest, FiresAlongTheFacingAfterItsDelayAndNeverWhileBarred) {
    Engine::GameObject& raider = SpawnRaider();
    RaiseCounter shots;
    Gun(raider).OnFire.Subscribe(CoreDelegate::Bind<&RaiseCounter::On>(&shots));
    Testing::RunSeconds(0.45);
    EXPECT_EQ(shots.Count(), 0);
    Testing::RunSeconds(0.1);
    // The fan puts two munitions into play but raises OnFire once, so the count is of firings, not
    // of bullets.
    EXPECT_EQ(shots.Count(), 1);
    Engine::Vector2 d = MeanShotDirection();
    EXPECT_NEAR(d.x, 0, 1e-4f);
    EXPECT_NEAR(d.y, -1, 1e-4f);

    raider.GetComponent<Enemy>()->CanShoot = false;
    Testing::RunSeconds(2.0);
    EXPECT_EQ(shots.Count(), 1);

    // Leaving play clears the delays; the next flight waits them out again.
    raider.GetComponent<Enemy>()->CanShoot = true;
    raider.SetActive(false);
    raider.SetActive(true);
    Testing::RunSeconds(0.45);
    EXPECT_EQ(shots.Count(), 1);
    Testing::RunSeconds(0.1);
    // The subscription outlives the switch to inactive and back, so the same counter goes on from
    // 1 to 2.
    EXPECT_EQ(shots.Count(), 2);
}

} // namespace
} // namespace Orvane
