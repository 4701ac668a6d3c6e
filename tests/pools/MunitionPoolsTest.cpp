#include "agents/Player.h"
#include "level/Level.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/World.h"
#include "pools/EnemyPool.h"
#include "pools/MunitionPoolEnemy.h"
#include "pools/MunitionPoolPlayer.h"
#include "spawning/TestSpawner.h"
#include "support/TestWorld.h"
#include "weapons/TestEnemy.h"

namespace Orvane {
namespace {

using Testing::RootNamed;

class MunitionPoolsTest : public Testing::WorldTest {
protected:
    // A level with the test ship, both munition pools and the enemy pool counting `waves`.
    void BuildLevel(const std::vector<std::string>& waves) {
        Testing::BuildScene(R"({ "objects": [
          { "name": "Level", "components": [ { "type": "Level", "playerLives": 2,
              "playerComp": { "template": "weapons/Gunner" } } ] },
          { "name": "Adversaries", "components": [ { "type": "EnemyPool" } ] },
          { "name": "Spawner", "components": [ { "type": "TestSpawner" } ] },
          { "name": "Player Munition", "components": [ { "type": "MunitionPoolPlayer" } ] },
          { "name": "Enemy Munition", "components": [ { "type": "MunitionPoolEnemy" } ] } ] })");
        auto* spawner = RootNamed("Spawner")->GetComponent<TestSpawner>();
        for (const std::string& wave : waves)
            spawner->waves.emplace_back(MakeWave(wave), 1.0f);
        Testing::RunFrames(1);
    }
};

TEST_F(MunitionPoolsTest, PlayerPoolHoldsEveryStageOnceUnderTheFirstTemplateOfAName) {
    BuildLevel({});
    MunitionPoolPlayer& pool = *MunitionPoolPlayer::Instance();
    // Bolt is used by two stages of one weapon and one of the other; BoltTwin is another file whose root is
    // also named Bolt, met after the first, so its limit (4) and damage (9) never count.
    EXPECT_EQ(pool.QueuedCount("Bolt"), 30u);
    EXPECT_EQ(pool.QueuedCount("Timed"), 2u);
    EXPECT_EQ(pool.MunitionDamageByName(),
              (std::unordered_map<std::string, float>{{"Bolt", 2}, {"Timed", 1}}));
    ASSERT_NE(pool.PoolHierarchy(), nullptr);
    EXPECT_EQ(pool.PoolHierarchy()->Name(), "----- Pooled Player Munition -----");
    EXPECT_EQ(pool.PoolHierarchy()->Children().size(), 30u + 1 + 2 + 1); // the queues and the master copies

    Engine::Log::Clear();
    EXPECT_FLOAT_EQ(pool.GetDamage("Bolt"), 2);
    EXPECT_FLOAT_EQ(pool.GetDamage("Nothing"), 0);
    EXPECT_EQ(Engine::Log::Lines(),
              (std::vector<std::string>{"MunitionPool: Unable to find munition damage key."}));
}

TEST_F(MunitionPoolsTest, EnemyPoolTakesTheSingleStageOfEnemyWeaponsOnly) {
    BuildLevel({R"({ "type": "SideSpawnableWaveData", "NumberOfEnemiesToSpawn": 2,
                     "EnemyTemplates": [ { "template": "weapons/Raider" } ] })"});
    MunitionPoolEnemy& pool = *MunitionPoolEnemy::Instance();
    EXPECT_EQ(pool.QueuedCount("Shot"), 6u);
    // The raider also carries a player weapon: listed, but it adds nothing to this pool.
    EXPECT_EQ(pool.QueuedCount("Bolt"), 0u);
    EXPECT_EQ(pool.MunitionDamageByName(), (std::unordered_map<std::string, float>{{"Shot", 3}}));
    EXPECT_EQ(pool.PoolHierarchy()->Name(), "----- Pooled Enemies Munition -----");
}

TEST_F(MunitionPoolsTest, WithoutIndexedEnemiesTheEnemyPoolStaysEmpty) {
    BuildLevel({R"({ "type": "SideSpawnableWaveData", "NumberOfEnemiesToSpawn": 2,
                     "EnemyTemplates": [ { "template": "weapons/Walker" } ] })"});
    MunitionPoolEnemy& pool = *MunitionPoolEnemy::Instance();
    EXPECT_EQ(pool.PoolHierarchy(), nullptr);
    EXPECT_EQ(RootNamed("----- Pooled Enemies Munition -----"), nullptr);
    Engine::Log::Clear();
    EXPECT_EQ(pool.Spawn("Shot"), nullptr);
}

TEST_F(MunitionPoolsTest, AnAgentHitByAnEnemyMunitionTakesTheRecordedDamageAndSendsItHome) {
    BuildLevel({R"({ "type": "SideSpawnableWaveData", "NumberOfEnemiesToSpawn": 1,
                     "EnemyTemplates": [ { "template": "weapons/Raider" } ] })"});
    Testing::RunSeconds(0.1); // the ship's immunity after spawning (none set) has passed
    Player& ship = *Level::Instance()->PlayerComp();
    Engine::GameObject* shot = MunitionPoolEnemy::Instance()->Spawn("Shot");
    ASSERT_NE(shot, nullptr);
    float before = ship.CurrentVitals().Health();
    ship.OnTriggerEnter2D(*shot->GetComponent<Engine::Collider2D>());
    EXPECT_FLOAT_EQ(ship.CurrentVitals().Health(), before - 3);
    EXPECT_TRUE(MunitionPoolEnemy::Instance()->IsQueued(*shot));
}

} // namespace
} // namespace Orvane
