#include "agents/Boss.h"
#include "agents/BossSubPhase.h"
#include "core/ProjectConstants.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "pools/EnemyPool.h"
#include "pools/MunitionPoolEnemy.h"
#include "pools/PickupPool.h"
#include "spawning/TestSpawner.h"
#include "support/TestWorld.h"

using namespace Orvane;

namespace {

using BossPoolingTest = Testing::WorldTest;

// A wave of two bosses whose one part carries a gun and a drop: the part travels inside the boss, but
// what it fires and drops is pooled ahead of play like any enemy's.
TEST_F(BossPoolingTest, APartsMunitionsAndDropsArePooledAheadOfPlayAndThePartRidesInItsBoss) {
    Testing::BuildScene(R"({ "objects": [
      { "name": "Level", "components": [ { "type": "Level", "playerLives": 2,
          "playerComp": { "template": "weapons/Gunner" } } ] },
      { "name": "Adversaries", "components": [ { "type": "EnemyPool" } ] },
      { "name": "Spawner", "components": [ { "type": "TestSpawner" } ] },
      { "name": "Enemy Munition", "components": [ { "type": "MunitionPoolEnemy" } ] },
      { "name": "Pickup Pool", "components": [ { "type": "PickupPool" } ] } ] })");
    Engine::GameObject* spawnerObject = Testing::RootNamed("Spawner");
    ASSERT_NE(spawnerObject, nullptr);
    spawnerObject->GetComponent<TestSpawner>()->waves.emplace_back(
        MakeWave(R"({ "type": "SideSpawnableWaveData", "NumberOfEnemiesToSpawn": 2,
                      "EnemyTemplates": [ { "template": "weapons/Fortress" } ] })"),
        1.0f);
    Testing::RunFrames(1);

    EnemyPool& enemies = *EnemyPool::Instance();
    EXPECT_EQ(enemies.AdversaryCount("Fortress"), 2);
    EXPECT_EQ(enemies.QueuedCount("Fortress"), 2u);
    EXPECT_FALSE(enemies.HasGoQueue("Cannon"));
    ASSERT_NE(enemies.FindEnemyByName("Cannon"), nullptr);
    EXPECT_EQ(MunitionPoolEnemy::Instance()->QueuedCount("Shot"), 6u);
    EXPECT_EQ(PickupPool::Instance()->QueuedCount("Star"), 3u);

    // Every part of every pooled copy is on the enemies' layer, whatever its template said.
    Engine::GameObject* copy = enemies.Spawn("Fortress");
    ASSERT_NE(copy, nullptr);
    const Boss* boss = copy->GetComponent<Boss>();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->BossPhases()[0].BossSubPhases[0].Get()->gameObject().Layer(), ProjectLayers::Enemies);
}

} // namespace
