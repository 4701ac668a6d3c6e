/*
 * Plays the opening of a level assembled here from shipped templates and wave data, to catch
 * content that no longer matches the code. It first checks the ship and fires its weapons once,
 * reading the shots off the munition pool's queues, then checks the enemy pool's counts and lets
 * the waves run. The expected numbers mirror the content, so a change to a wave or weapon stage
 * means a change here.
 */
#include "agents/Player.h"
#include "level/Level.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "pools/EnemyPool.h"
#include "pools/MunitionPoolPlayer.h"
#include "spawning/FiniteSpawner.h"
#include "support/TestWorld.h"
#include "weapons/WeaponMunitionPlayer.h"
#include <algorithm>

namespace Orvane {
namespace {

using FirstLevelContentTest = Testing::WorldTest;

// The first level's ship, munitions, enemies and waves, from the game's own content.
TEST_F(FirstLevelContentTest, ShipFiresItsStagesAndTheWavesBringEnemiesIn) {
    // The root has to be set before the scene is built, since the scene names its ship and waves
    // by paths below it.
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Testing::BuildScene(R"({ "objects": [
      { "name": "Level", "components": [ { "type": "Level", "playerLives": 3,
          "playerComp": { "template": "ships/Arrow" }, "spawnYPositionRatio": 0.2 } ] },
      { "name": "Play Field", "components": [ { "type": "PlayField", "boundary": [-4.5, -8, 9, 16] } ] },
      { "name": "Adversaries", "components": [ { "type": "EnemyPool" } ] },
      { "name": "Player Munition", "components": [ { "type": "MunitionPoolPlayer" } ] },
      { "name": "Enemy Munition", "components": [ { "type": "MunitionPoolEnemy" } ] },
      { "name": "Waves", "components": [ { "type": "FiniteSpawner", "wavesStartTime": 0.5, "waves": [
          { "waveData": { "data": "waves/Level1Opening" }, "TimeForNextWave": 1 },
          { "waveData": { "data": "waves/Level1Fighters" }, "TimeForNextWave": 1 },
          { "waveData": { "data": "waves/Level1Flank" }, "TimeForNextWave": 1 },
          { "waveData": { "data": "waves/Level1Gunships" }, "TimeForNextWave": 1 } ] } ] } ] })");
    Testing::RunFrames(1);
    ASSERT_TRUE(Level::IsFinishedLoading());
    EXPECT_TRUE(Engine::Log::Lines().empty()) << Engine::Log::Lines().front();

    Player& ship = *Level::Instance()->PlayerComp();
    EXPECT_GT(ship.gameObject().GetComponent<Engine::SpriteRenderer>()->Bounds().width, 0);
    ASSERT_EQ(ship.MunitionWeapons().size(), 2u);
    for (const auto& slot : ship.MunitionWeapons()) {
        auto* weapon = static_cast<WeaponMunitionPlayer*>(slot.Get());
        EXPECT_GE(weapon->Stages().size(), 3u);
        // Index 2 is the third stage, hence the check for at least three.
        weapon->SetStageIndex(2);
    }
    MunitionPoolPlayer& munitions = *MunitionPoolPlayer::Instance();
    // Read before firing, so that the checks below compare differences and do not depend on how
    // many copies the pool readies.
    std::size_t bolts = munitions.QueuedCount("PlayerBolt");
    std::size_t missiles = munitions.QueuedCount("PlayerMissile");
    Testing::RunFrames(1); // a weapon made in this frame waits for the next one
    for (const auto& slot : ship.MunitionWeapons())
        slot.Get()->FireWhenPossible({0, 1});
    EXPECT_EQ(munitions.QueuedCount("PlayerBolt"), bolts - 5);
    EXPECT_EQ(munitions.QueuedCount("PlayerMissile"), missiles - 3);

    EnemyPool& enemies = *EnemyPool::Instance();
    EXPECT_EQ(enemies.AdversaryCount("Drone"), 6 + 8);
    EXPECT_EQ(enemies.AdversaryCount("Fighter"), 8 + 6);
    EXPECT_EQ(enemies.AdversaryCount("Gunship"), 3);
    // The waves are due at 0.5, 1.5, 2.5 and 3.5 s, so two of them have started by now and the
    // last one starts within the loop below.
    Testing::RunSeconds(2.0);
    EXPECT_GT(enemies.NumberOfActiveEnemies(), 3);
    // The waves keep bringing enemies in; some already fly out or fall to the ship on the way, so the
    // count is read at its height rather than at one moment.
    int most = 0;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Testing::RunFrames(1);
        most = std::max(most, enemies.NumberOfActiveEnemies());
    }
    // Integer arithmetic from left to right: 23 * 2 / 3 = 15, against the 31 enemies pooled for
    // the four waves.
    EXPECT_GE(most, (6 + 8 + 6 + 3) * 2 / 3);
    EXPECT_TRUE(FiniteSpawner::Instance()->HasStartedSpawningLastWaveInLevel());
}

} // namespace
} // namespace Orvane
