#include "spawning/FiniteSpawner.h"

#include "agents/Player.h"
#include "level/Level.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "pools/EnemyPool.h"
#include "shell/GameManager.h"
#include "shell/ShellFolder.h"
#include "spawning/TestSpawner.h"
#include "support/TestWorld.h"

#include <vector>

namespace Orvane {
namespace {

// Build list: 0 a menu whose manager has levels 1 and 2; 1 a finite level whose spawner starts after 0.5 s
// a wave of two enemies one second apart and, two seconds later, the last wave of one enemy; 2 a plain level.
class FiniteSpawnerTest : public Testing::ShellFolder {
protected:
    void SetUp() override {
        ShellFolder::SetUp();
        UseContent(ORVANE_SOURCE_DIR "/tests/spawning/SpawnerContent");
        Engine::SceneManager::LoadSceneNow(0);
        Testing::RunFrames(1); // the menu writes a fresh progress record
        manager = GameManager::Instance();
        manager->SetAccumlatedCoins(40);
        Engine::SceneManager::LoadSceneNow(1);
        Testing::RunFrames(1);
    }
    void TearDown() override {
        UseContent(ORVANE_SOURCE_DIR "/tests/fixtures/content");
        ShellFolder::TearDown();
    }
    static void UseContent(const char* root) {
        Testing::ResetWorld();
        Engine::Content::SetRoot(root);
        Engine::Content::ClearCaches();
        Engine::SceneManager::LoadBuildList();
    }
    static std::vector<Engine::GameObject*> InPlay() {
        std::vector<Engine::GameObject*> out;
        for (const auto& child : EnemyPool::Instance()->PoolHierarchy()->Children())
            if (child->activeSelf()) out.push_back(child.get());
        return out;
    }
    static void DespawnAll() {
        for (Engine::GameObject* enemy : InPlay())
            EnemyPool::Instance()->Despawn(*enemy);
    }
    static std::optional<SaveInfo> OnDisk() {
        return SaveLoadManager::LoadFile<SaveInfo>(SaveLoadManager::SaveFileName);
    }

    GameManager* manager = nullptr;
};

TEST_F(FiniteSpawnerTest, CompletesWhenTheLastEnemyLeavesAndNotBefore) {
    FiniteSpawner& spawner = *FiniteSpawner::Instance();
    Level& level = *Level::Instance();
    ASSERT_TRUE(Level::IsFinishedLoading());
    EXPECT_FALSE(Level::IsUsingInfiniteSpawner());
    EXPECT_EQ(spawner.CoinsAtStart(), 40);
    int levelEnds = 0;
    level.OnLevelEnd.Subscribe(CoreDelegate::Function([&](const EventArgs*) { ++levelEnds; }));
    level.AddScore(120);
    level.AddCoins(7);

    // Both enemies of the first wave out and gone before the last wave: the pool is empty, the level goes on.
    Testing::RunSeconds(1.6);
    ASSERT_EQ(InPlay().size(), 2u);
    EXPECT_EQ(spawner.NumberOfWavesCurrentlyInLevel(), 0);
    EXPECT_FALSE(spawner.HasStartedSpawningLastWaveInLevel());
    DespawnAll();
    EXPECT_FALSE(spawner.IsLevelComplete());

    // The last wave comes at 2.5 s and its routine ends at once, with its enemy in play.
    Testing::RunSeconds(1.0);
    ASSERT_EQ(InPlay().size(), 1u);
    EXPECT_TRUE(spawner.HasStartedSpawningLastWaveInLevel());
    EXPECT_EQ(spawner.NumberOfWavesCurrentlyInLevel(), 0);
    EXPECT_FALSE(spawner.IsLevelComplete());
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->SavedLevels[0].Status, LevelStatus::Ongoing);

    DespawnAll();
    EXPECT_TRUE(spawner.IsLevelComplete());
    EXPECT_TRUE(level.PlayerComp()->IsInvincible());
    EXPECT_EQ(levelEnds, 0); // no level interface in this scene to show the end
    std::optional<SaveInfo> saved = OnDisk();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SavedLevels[0].Status, LevelStatus::Completed);
    EXPECT_EQ(saved->SavedLevels[0].HighScore, 120);
    EXPECT_EQ(saved->SavedLevels[1].Status, LevelStatus::Ongoing);
    EXPECT_EQ(saved->AccumulatedCoins, 47);

    // The end is unhooked: a later empty pool saves nothing again.
    level.AddScore(1000);
    EnemyPool::Instance()->SetNumberOfActiveEnemies(0);
    EXPECT_EQ(OnDisk()->SavedLevels[0].HighScore, 120);
    EXPECT_TRUE(Engine::Log::Lines().empty()) << Engine::Log::Lines().front();
}

TEST_F(FiniteSpawnerTest, AGameOverBeforeTheLastEnemyLeavesSavesNothing) {
    Level& level = *Level::Instance();
    ASSERT_TRUE(OnDisk());
    const SaveInfo before = *OnDisk();
    Testing::RunSeconds(2.6);
    level.PlayerComp()->Eliminate(); // no lives left
    ASSERT_TRUE(level.IsGameOver());
    DespawnAll();
    EXPECT_FALSE(FiniteSpawner::Instance()->IsLevelComplete());
    EXPECT_EQ(*OnDisk(), before);
}

// Spawner timelines built in code, in the fixture world without a game manager's level range.
class FiniteSpawnerTimelineTest : public Testing::WorldTest {
protected:
    FiniteSpawner& Build(const std::string& waves, float wavesStartTime) {
        Testing::BuildScene(R"({ "objects": [ { "name": "Level", "components": [ { "type": "Level" } ] },
          { "name": "Field", "components": [ { "type": "PlayField", "boundary": [-4, -6, 8, 12] } ] },
          { "name": "Adversaries", "components": [ { "type": "EnemyPool" } ] },
          { "name": "Spawner", "components": [ { "type": "FiniteSpawner", "wavesStartTime": )" +
                            std::to_string(wavesStartTime) + R"(, "waves": )" + waves + " } ] } ] }");
        return *FiniteSpawner::Instance();
    }
    static std::size_t ActiveEnemies() {
        return static_cast<std::size_t>(EnemyPool::Instance()->NumberOfActiveEnemies());
    }
};

TEST_F(FiniteSpawnerTimelineTest, WavesStartAfterTheStartTimeEachAfterThePreviousOnesDelay) {
    Build(R"([ { "TimeForNextWave": 9 },
               { "waveData": { "data": "spawning/OneWalker" }, "TimeForNextWave": 5 },
               { "waveData": { "data": "spawning/OneWalker" }, "TimeForNextWave": 3 } ])",
          2);
    std::vector<double> starts;
    std::size_t seen = 0;
    while (Engine::Time::time() < 20) {
        Testing::RunFrames(1);
        if (ActiveEnemies() > seen) {
            starts.push_back(Engine::Time::time());
            seen = ActiveEnemies();
        }
    }
    ASSERT_EQ(starts.size(), 2u);
    // The level starts in the first frame, at 1/60 s.
    EXPECT_NEAR(starts[0], 2.0 + 1.0 / 60, 0.5 / 60);
    EXPECT_NEAR(starts[1], 7.0 + 1.0 / 60, 0.5 / 60);
    EXPECT_EQ(Testing::CountLogLines("FiniteSpawner: Wave slot: 0 is empty in the finite spawner"), 1);
    EXPECT_TRUE(FiniteSpawner::Instance()->HasStartedSpawningLastWaveInLevel());
}

TEST_F(FiniteSpawnerTimelineTest, AnEmptyLastSlotOrMissingPoolNeverCompletes) {
    FiniteSpawner& spawner =
        Build(R"([ { "waveData": { "data": "spawning/OneWalker" }, "TimeForNextWave": 1 },
                                        { "TimeForNextWave": 1 } ])",
              0);
    Testing::RunSeconds(1.0);
    EnemyPool::Instance()->Despawn(*EnemyPool::Instance()->PoolHierarchy()->Children().front());
    Testing::RunSeconds(1.0);
    EXPECT_FALSE(spawner.HasStartedSpawningLastWaveInLevel());
    EXPECT_FALSE(spawner.IsLevelComplete());

    Testing::ResetWorld();
    Testing::BuildScene(R"({ "objects": [ { "name": "Level", "components": [ { "type": "Level" } ] },
      { "name": "Spawner", "components": [ { "type": "FiniteSpawner", "waves": [
          { "waveData": { "data": "spawning/OneWalker" }, "TimeForNextWave": 1 } ] } ] } ] })");
    Testing::RunSeconds(1.0);
    EXPECT_EQ(
        Testing::CountLogLines("FiniteSpawner: if you want to spawn enemies from a spawner, you will need "
                               "to add an enemy pool to the scene."),
        1);
}

} // namespace
} // namespace Orvane
