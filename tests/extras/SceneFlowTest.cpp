#include "agents/Boss.h"
#include "agents/BossSubPhase.h"
#include "extras/BOSSDeadEvent.h"
#include "extras/BackToMainMenu.h"
#include "extras/GameSaveManager.h"
#include "extras/LoadGame.h"
#include "extras/LoadNextSceneListener.h"
#include "extras/SaveGame.h"
#include "level/Level.h"
#include "platform/io/KeyValueStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "pools/EnemyPool.h"
#include "shell/ShellFolder.h"
#include "spawning/FiniteSpawner.h"
#include "support/TestWorld.h"

using namespace Orvane;

namespace {

// Build list: 0 a menu, 1 a finite level whose last wave brings a two-part boss (its heart broadcasts the
// boss's death, and a listener moves on to the next scene), 2 a last scene that listens too.
class SceneFlowTest : public Testing::ShellFolder {
protected:
    void SetUp() override {
        ShellFolder::SetUp();
        UseContent(ORVANE_SOURCE_DIR "/tests/extras/BossContent");
        Engine::SceneManager::LoadSceneNow(0);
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
    static int ActiveIndex() { return Engine::SceneManager::GetActiveScene().BuildIndex(); }
    static void Kill(BossSubPhase* part) {
        Testing::RunFrames(1);
        part->TakeHit(100);
    }
    // Loads the boss level and runs it until its boss has entered.
    Boss* StartBossLevel() {
        Engine::SceneManager::LoadSceneNow(1);
        Testing::RunSeconds(2.0);
        return Boss::Current();
    }
};

TEST_F(SceneFlowTest, TheLevelCompletesAPauseAfterItsBossFallsEvenWithStragglersInPlay) {
    Boss* boss = StartBossLevel();
    ASSERT_NE(boss, nullptr);
    FiniteSpawner& spawner = *FiniteSpawner::Instance();
    EXPECT_EQ(EnemyPool::Instance()->NumberOfActiveEnemies(), 2); // the straggler and the boss
    Kill(boss->BossPhases()[0].BossSubPhases[0].Get());
    Kill(boss->BossPhases()[1].BossSubPhases[0].Get());
    EXPECT_EQ(Boss::DefeatedCount(), 1);
    EXPECT_EQ(Boss::Current(), nullptr);
    EXPECT_FALSE(spawner.IsLevelComplete());
    Testing::RunSeconds(1.4);
    EXPECT_FALSE(spawner.IsLevelComplete());
    Testing::RunSeconds(0.2);
    EXPECT_TRUE(spawner.IsLevelComplete());
    // The straggler is still in play; the boss was what the level waited for.
    EXPECT_EQ(EnemyPool::Instance()->NumberOfActiveEnemies(), 1);
}

TEST_F(SceneFlowTest, ABossWhosePartsAllLeavePlayEndsTheLevelAfterThePause) {
    Boss* boss = StartBossLevel();
    ASSERT_NE(boss, nullptr);
    // The boss flies its parts out of play instead of being destroyed: it ends all the same.
    for (const BossPhase& phase : boss->BossPhases())
        for (const auto& part : phase.BossSubPhases)
            part.Get()->Despawn();
    for (const auto& child : EnemyPool::Instance()->PoolHierarchy()->Children())
        if (child->activeSelf()) EnemyPool::Instance()->Despawn(*child);
    EXPECT_EQ(EnemyPool::Instance()->NumberOfActiveEnemies(), 0);
    EXPECT_FALSE(FiniteSpawner::Instance()->IsLevelComplete()); // the pause after a boss's end
    Testing::RunSeconds(1.6);
    EXPECT_TRUE(FiniteSpawner::Instance()->IsLevelComplete());
}

TEST_F(SceneFlowTest, ABossDeathLoadsTheNextSceneThreeSecondsLater) {
    Boss* boss = StartBossLevel();
    ASSERT_NE(boss, nullptr);
    Kill(boss->BossPhases()[0].BossSubPhases[0].Get());
    Kill(boss->BossPhases()[1].BossSubPhases[0].Get());
    Testing::RunSeconds(2.9);
    EXPECT_EQ(ActiveIndex(), 1);
    Testing::RunSeconds(0.2);
    EXPECT_EQ(ActiveIndex(), 2);
}

TEST_F(SceneFlowTest, AfterTheLastSceneOfTheBuildListTheGameGoesBackToTheMenu) {
    Engine::SceneManager::LoadSceneNow(2);
    Testing::RunFrames(1);
    Quillon::BOSSDeadEvent::Trigger("next");
    Testing::RunSeconds(3.1);
    EXPECT_EQ(ActiveIndex(), 0);
    struct Case {
        int current, next;
    } cases[] = {{0, 1}, {1, 2}, {2, 0}, {7, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Quillon::LoadNextSceneListener::NextBuildIndex(c.current), c.next) << c.current;
}

TEST_F(SceneFlowTest, ADisabledListenerHearsNothing) {
    Engine::SceneManager::LoadSceneNow(2);
    Testing::RunFrames(1);
    Engine::SceneManager::GetActiveScene().Find("Next Scene")->SetActive(false);
    Quillon::BOSSDeadEvent::Trigger("next");
    Testing::RunSeconds(3.5);
    EXPECT_EQ(ActiveIndex(), 2);
}

TEST_F(SceneFlowTest, TheLastSceneIsRememberedAndLoadedAgain) {
    // Nothing remembered: scene 0.
    Engine::SceneManager::LoadSceneNow(2);
    Testing::RunFrames(1);
    Quillon::GameSaveManager::GetInstance()->LoadGame();
    Testing::RunFrames(1);
    EXPECT_EQ(ActiveIndex(), 0);

    Engine::SceneManager::LoadSceneNow(2);
    Quillon::GameSaveManager* manager = Quillon::GameSaveManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Quillon::GameSaveManager::GetInstance(), manager); // one per scene
    manager->SaveGame();
    EXPECT_EQ(Engine::KeyValueStore::Preferences().GetInt("lastSceneIndex", -1), 2);
    Engine::SceneManager::LoadSceneNow(0);
    Testing::RunFrames(1);
    Quillon::GameSaveManager::GetInstance()->LoadGame();
    Testing::RunFrames(1);
    EXPECT_EQ(ActiveIndex(), 2);

    // An index from an older, longer build list is no scene of this one.
    Engine::KeyValueStore::Preferences().SetInt("lastSceneIndex", 9);
    Quillon::GameSaveManager::GetInstance()->LoadGame();
    Testing::RunFrames(1);
    EXPECT_EQ(ActiveIndex(), 0);
}

TEST_F(SceneFlowTest, ASceneRecordsItselfAndButtonsLeadBackToTheMenuOrTheLastScene) {
    Engine::SceneManager::LoadSceneNow(2);
    Engine::GameObject* holder = Engine::GameObject::Create("Flow");
    holder->AddComponent<Quillon::SaveGame>();
    Testing::RunFrames(1);
    EXPECT_EQ(Engine::KeyValueStore::Preferences().GetInt("lastSceneIndex", -1), 2);
    // A second manager placed by hand leaves with its object; the first one stays the one.
    Quillon::GameSaveManager* first = Quillon::GameSaveManager::GetInstance();
    Engine::GameObject* stray = Engine::GameObject::Create("Stray");
    stray->AddComponent<Quillon::GameSaveManager>();
    Testing::RunFrames(1);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Find("Stray"), nullptr);
    EXPECT_EQ(Quillon::GameSaveManager::GetInstance(), first);

    holder->AddComponent<Quillon::BackToMainMenu>()->BackToMainmenu();
    Testing::RunFrames(1);
    EXPECT_EQ(ActiveIndex(), 0);
    Engine::GameObject::Create("Load")->AddComponent<Quillon::LoadGame>()->LoadLastGame();
    Testing::RunFrames(1);
    EXPECT_EQ(ActiveIndex(), 2);
}

} // namespace
