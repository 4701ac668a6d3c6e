/*
 * Checks the manager that carries progress, settings and the chosen ship across scenes, against
 * real files in a save folder. Files are put in place first, then the menu scene is opened so its
 * manager is made and reads them, and the record in memory is compared with the one on disk.
 * Opening the menu reads; its first frame, or an explicit save, writes, so it matters whether a
 * frame has run before a check. World, content root and hooks are shared by the tests, and the
 * fixture sets them up again around each.
 */
#include "shell/GameManager.h"
#include "platform/ui/EventSystem.h"

#include "agents/Player.h"
#include "level/Level.h"
#include "platform/io/JsonRecord.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "shell/LoadingScreen.h"
#include "shell/ShellFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

using Engine::SceneManager::GetActiveScene;
using Orvane::GameManager;
using Orvane::LevelStatus;
using Orvane::SavedLevel;
using Orvane::SaveInfo;
using Orvane::SaveLoadManager;
using Testing::Entries;

namespace {

constexpr auto NA = LevelStatus::NotAvailable;
constexpr auto C = LevelStatus::Completed;
constexpr auto O = LevelStatus::Ongoing;

// Build list: 0 the menu (whose manager has levels 1 to 5 and three ships), 1 to 5 the levels; level 3 has a
// Level with a ship.
class GameManagerTest : public Testing::ShellFolder {
protected:
    void SetUp() override {
        ShellFolder::SetUp();
        UseContent(ORVANE_SOURCE_DIR "/tests/shell/GameManagerContent");
    }
    void TearDown() override {
        // Some tests set hooks that capture their locals by reference; those locals are gone by
        // now, so the hooks are wired again before the world is reset.
        Testing::WireHooks();
        UseContent(ORVANE_SOURCE_DIR "/tests/fixtures/content");
        ShellFolder::TearDown();
    }
    // The order matters: the world is emptied before its content changes, the caches are cleared
    // so nothing from the old root is served, and the build list is read last, from the new root.
    // Loading a scene by index needs that list.
    static void UseContent(const char* root) {
        Testing::ResetWorld();
        Engine::Content::SetRoot(root);
        Engine::Content::ClearCaches();
        Engine::SceneManager::LoadBuildList();
    }

    // The menu scene, built from its file, and the manager it makes.
    static GameManager* OpenMenu() {
        Engine::SceneManager::LoadSceneNow(0);
        // The scene must be loaded first: with no manager in the world, Instance makes an empty
        // one without levels or ships.
        return GameManager::Instance();
    }
    // Frames until the active scene is `buildIndex`. The scene file is read on another thread, so frames
    // are paced a little; false after a few seconds.
    static bool RunUntilScene(int buildIndex) {
        // At least one millisecond per round gives the loader thread five seconds or more. With
        // the scene already active no frame runs at all and the result is true at once.
        for (int i = 0; i < 5000 && GetActiveScene().BuildIndex() != buildIndex; ++i) {
            Testing::RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return GetActiveScene().BuildIndex() == buildIndex;
    }
    // Empty when there is no file, so comparing it with a record also checks that a save took
    // place.
    std::optional<SaveInfo> OnDisk() const {
        return SaveLoadManager::LoadFile<SaveInfo>(SaveLoadManager::SaveFileName);
    }
};

// One finished or lost level. The status rows list levels 1 to 5 from the left, and scene is the
// level's build index, so scene 3 belongs to the third status.
struct StatsCase {
    const char* name;
    std::vector<LevelStatus> before;
    int storedHighScore; // of the level being played
    int scene;
    bool isLevelComplete;
    int newScore;
    std::vector<LevelStatus> after;
    int highScoreAfter;
};

TEST_F(GameManagerTest, LevelResultsMoveStatusesAndKeepTheBestScore) {
    // Completing a level marks it C and sets the next to O whatever it was: finishing level 2 of
    // {C, C, C, C, NA} turns level 3 from C back to O. Level 5 has no next. A game over leaves the
    // statuses alone, and the stored score only rises: 800 against 800 stays, 801 replaces it.
    const StatsCase cases[] = {
        {"complete a middle level", {C, C, O, NA, NA}, 0, 3, true, 500, {C, C, C, O, NA}, 500},
        {"complete the last level", {C, C, C, C, O}, 900, 5, true, 400, {C, C, C, C, C}, 900},
        {"complete again reopens the next", {C, C, C, C, NA}, 10, 2, true, 20, {C, C, O, C, NA}, 20},
        {"game over, equal score", {O, NA, NA, NA, NA}, 800, 1, false, 800, {O, NA, NA, NA, NA}, 800},
        {"game over, higher score", {O, NA, NA, NA, NA}, 800, 1, false, 801, {O, NA, NA, NA, NA}, 801},
        {"game over, lower score", {C, O, NA, NA, NA}, 800, 2, false, 100, {C, O, NA, NA, NA}, 800},
    };
    for (const StatsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The save folder is not emptied between cases, so a record from an earlier case may be
        // loaded; the loop below overwrites the status, score and stages of all five levels.
        UseContent(ORVANE_SOURCE_DIR "/tests/shell/GameManagerContent");
        GameManager* manager = OpenMenu();
        SaveInfo& record = manager->CurrentSaveInfo();
        // The 7s mark both upgrade stages, so any stage the save copies over stands out.
        for (std::size_t i = 0; i < c.before.size(); ++i)
            record.SavedLevels[i] = {c.before[i], 0, 7, 7};
        // Build index 0 is the menu, so level 3 has entry 2.
        const auto entry = static_cast<std::size_t>(c.scene - 1);
        record.SavedLevels[entry].HighScore = c.storedHighScore;
        // A copy, because record refers to the manager's own data, which the save changes.
        const SaveInfo untouched = record;

        Engine::SceneManager::LoadSceneNow(c.scene);
        Testing::RunFrames(1); // level 3 makes its ship
        EXPECT_EQ(manager->CurrentHighScore(), c.storedHighScore);
        EXPECT_EQ(manager->GetCurrentLevelStatus(), c.before[entry]);
        EXPECT_EQ(manager->GetCurrentLevelIndex(), c.scene);

        ASSERT_TRUE(manager->SaveLevelStats(c.newScore, 135, c.isLevelComplete));
        const SaveInfo& now = manager->CurrentSaveInfo();
        for (std::size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(now.SavedLevels[i].Status, c.after[i]) << i;
        EXPECT_EQ(now.SavedLevels[entry].HighScore, c.highScoreAfter);
        EXPECT_EQ(now.AccumulatedCoins, 135);
        EXPECT_EQ(manager->AccumlatedCoins(), 135);
        // Upgrade stages reach only the next level's entry, and only from a level with a ship (level 3).
        for (std::size_t i = 0; i < now.SavedLevels.size(); ++i) {
            // Finishing level 3 writes its ship's stages, 0 here, over the 7s of entry 3; in the
            // other cases the 7s remain everywhere.
            bool copied = c.isLevelComplete && c.scene == 3 && i == entry + 1;
            EXPECT_EQ(now.SavedLevels[i].WeaponsUpgradeLevel, copied ? 0 : 7) << i;
            EXPECT_EQ(now.SavedLevels[i].VisualUpgradeLevel, copied ? 0 : 7) << i;
            if (i != entry && i != entry + 1) {
                EXPECT_EQ(now.SavedLevels[i], untouched.SavedLevels[i]) << i;
            }
        }
        EXPECT_EQ(OnDisk(), now);
    }
}

TEST_F(GameManagerTest, OutsideALevelNothingIsRecorded) {
    GameManager* manager = OpenMenu();
    const SaveInfo before = manager->CurrentSaveInfo();
    // The menu has build index 0, outside the range 1 to 5, so the call is refused and neither the
    // record nor the coins change.
    EXPECT_FALSE(manager->SaveLevelStats(1000, 50, true));
    EXPECT_EQ(manager->CurrentSaveInfo(), before);
    EXPECT_EQ(manager->AccumlatedCoins(), 0);
    EXPECT_FALSE(OnDisk()); // the menu's own save happens at its first frame, not yet
    EXPECT_EQ(manager->GetCurrentLevelIndex(), -1);
    EXPECT_EQ(manager->CurrentHighScore(), 0);
    EXPECT_EQ(manager->GetCurrentLevelStatus(), NA);
    EXPECT_FALSE(manager->isIndexWithinLevelsRange(0));
    EXPECT_TRUE(manager->isIndexWithinLevelsRange(5));
    EXPECT_FALSE(manager->isIndexWithinLevelsRange(6));
}

TEST_F(GameManagerTest, AFirstStartMakesTheFolderAndTheMenuWritesAFreshRecord) {
    GameManager* manager = OpenMenu();
    EXPECT_TRUE(std::filesystem::is_directory(SaveFolder()));
    EXPECT_TRUE(Entries(SaveFolder()).empty());
    EXPECT_EQ(manager->LevelsNumber(), 5);
    Testing::RunFrames(1);
    EXPECT_EQ(OnDisk(), SaveInfo(5));
    EXPECT_EQ(manager->PlayerSelectionVertical().Name(), "Ship A");
    EXPECT_EQ(Entries(SaveFolder()), std::set<std::string>{"Save File.json"});
}

TEST_F(GameManagerTest, ShipChoiceIsClampedAndStored) {
    GameManager* manager = OpenMenu();
    // Three ships give the indices 0 to 2, so 7 becomes 2 and -1 becomes 0. The clamped number is
    // what reaches the file, and each assignment saves.
    manager->AssignSelectedPlayer(7);
    EXPECT_EQ(manager->SelectedPlayerIndex(), 2);
    EXPECT_EQ(OnDisk()->SelectedPlayerIndex, 2);
    EXPECT_EQ(manager->PlayerVertical().Name(), "Ship C");
    // One index picks the vertical and the horizontal ship separately: 2 gives Ship C for one and
    // Ship A for the other, and 1 has no horizontal selection.
    EXPECT_EQ(manager->PlayerHorizontal().Name(), "Ship A");
    manager->AssignSelectedPlayer(1);
    EXPECT_FALSE(manager->PlayerSelectionHorizontal());
    manager->AssignSelectedPlayer(-1);
    EXPECT_EQ(manager->SelectedPlayerIndex(), 0);
    EXPECT_EQ(OnDisk()->SelectedPlayerIndex, 0);
    EXPECT_EQ(manager->PlayerVertical().Name(), "Ship A");

    manager->SetSelectedPlayerIndex(-4);
    EXPECT_EQ(manager->SelectedPlayerIndex(), 0);
    manager->SetSelectedPlayerIndex(9);
    EXPECT_EQ(manager->SelectedPlayerIndex(), 2);
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

TEST_F(GameManagerTest, AManagerWithoutShipsLogsAndWritesNothing) {
    // This manager has no ships, so there is nothing to clamp to: the choice is logged once, no
    // file is written and the index stays 0.
    Testing::BuildScene(R"({"objects": [{"name": "M", "components": [{"type": "GameManager"}]}]})");
    GameManager* manager = GameManager::Instance();
    manager->AssignSelectedPlayer(0);
    EXPECT_EQ(
        Testing::CountLogLines(
            "GameManager: If you plan to use the main menu, make sure you start the game from the main menu "
            "and to have filled the game manager inside the main menu with the needed player prefabs "
            "selectiosn."),
        1);
    EXPECT_FALSE(manager->PlayerVertical());
    EXPECT_FALSE(OnDisk());
    manager->SetSelectedPlayerIndex(3);
    EXPECT_EQ(manager->SelectedPlayerIndex(), 0);
}

TEST_F(GameManagerTest, AStoredRecordIsReadAtCreation) {
    SaveInfo stored(5);
    stored.SelectedPlayerIndex = 9; // more than there are ships
    stored.AccumulatedCoins = 77;
    stored.SavedLevels[0] = {C, 1200, 0, 0};
    // Both files must exist before the menu opens, since the manager reads them when it is made.
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SaveFileName, stored));
    Orvane::GameSettings settings;
    settings.DifficultyLevel = 2;
    settings.IsAutoFiring = true;
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SettingsFileName, settings));

    GameManager* manager = OpenMenu();
    EXPECT_EQ(manager->CurrentSaveInfo(), stored);
    // The record keeps the 9 it was read with while the manager's own index is clamped to the last
    // ship, 2.
    EXPECT_EQ(manager->SelectedPlayerIndex(), 2);
    EXPECT_EQ(manager->AccumlatedCoins(), 77);
    EXPECT_EQ(manager->CurrentGameSettings(), settings);
    EXPECT_EQ(manager->DifficultyLevelFromSettings(), 2);

    manager->CurrentGameSettings().MusicVolume = -20;
    manager->SaveGameSettings();
    EXPECT_EQ(SaveLoadManager::LoadFile<Orvane::GameSettings>(SaveLoadManager::SettingsFileName),
              manager->CurrentGameSettings());
}

TEST_F(GameManagerTest, AProgressFileForAnotherLevelCountStartsFreshAndIsKeptAside) {
    // Four levels where the menu's manager has five, so the record does not fit and is not used,
    // not even its coins or ship.
    SaveInfo old(4);
    old.SelectedPlayerIndex = 2;
    old.AccumulatedCoins = 300;
    for (SavedLevel& level : old.SavedLevels)
        level = {C, 500, 1, 1};
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SaveFileName, old));
    const std::string oldBytes = Testing::ReadBytes(SaveFilePath());

    GameManager* manager = OpenMenu();
    EXPECT_EQ(manager->CurrentSaveInfo(), SaveInfo(5));
    EXPECT_EQ(manager->SelectedPlayerIndex(), 0);
    EXPECT_EQ(manager->AccumlatedCoins(), 0);
    EXPECT_EQ(Testing::ReadBytes(SaveFilePath()), oldBytes); // nothing written before the first save

    Testing::RunFrames(1); // the menu assigns the preselected ship and saves
    EXPECT_EQ(OnDisk(), SaveInfo(5));
    std::set<std::string> files = Entries(SaveFolder());
    ASSERT_EQ(files.size(), 2u);
    files.erase("Save File.json");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(Testing::ReadBytes(SaveFolder() / *files.begin()), oldBytes);
    EXPECT_EQ(Testing::CountLogLines(*files.begin()), 1);
}

TEST_F(GameManagerTest, ALevelStartedDirectlyLeavesTheProgressFileInPlace) {
    ASSERT_TRUE(SaveLoadManager::SaveFile(SaveLoadManager::SaveFileName, SaveInfo(5)));
    const std::string bytes = Testing::ReadBytes(SaveFilePath());
    Engine::SceneManager::LoadSceneNow(3);
    Testing::RunFrames(1);
    GameManager* manager = GameManager::Instance(); // an empty manager, made on first use
    // Scene 3 is a level, but this manager has no level range or ships, so neither call may write
    // over the player's file.
    EXPECT_FALSE(manager->SaveLevelStats(100, 5, true));
    manager->AssignSelectedPlayer(0);
    EXPECT_EQ(Testing::ReadBytes(SaveFilePath()), bytes);
    EXPECT_EQ(Entries(SaveFolder()), std::set<std::string>{"Save File.json"});
}

TEST_F(GameManagerTest, SceneChangesGoThroughTheLoadingScreen) {
    GameManager* manager = OpenMenu();
    std::vector<int> loaded;
    Engine::SceneManager::SetSceneLoadedHook([&](int index) { loaded.push_back(index); });

    // Levels run from 1 to 5, so the numbers just outside both ends are refused before a load is
    // queued.
    EXPECT_FALSE(manager->ToLevel(0));
    EXPECT_FALSE(manager->ToLevel(6));
    EXPECT_FALSE(Engine::SceneManager::HasPendingLoads());

    ASSERT_TRUE(manager->ToLevel(2));
    // The screen is there at once, before a frame has run, and is gone with the old scene when
    // level 2 is active.
    Engine::GameObject* screen = GetActiveScene().Find(Orvane::ScreenCreator::ColorScreenName);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<Orvane::LoadingScreen>()->FillColor(),
              (Engine::Color{32 / 255.f, 64 / 255.f, 96 / 255.f, 1}));
    ASSERT_TRUE(RunUntilScene(2));
    EXPECT_EQ(GetActiveScene().Find(Orvane::ScreenCreator::ColorScreenName), nullptr);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(manager->GetCurrentLevelIndex(), 2);

    manager->ToNextLevel();
    ASSERT_TRUE(RunUntilScene(3));
    manager->ReloadLevel();
    // The active scene is 3 before and after the reload, so RunUntilScene(3) would return at once;
    // a fixed number of frames gives the load time to finish, and the second 3 in the list shows
    // that it ran.
    Testing::RunFrames(120);
    manager->ToMainScene();
    ASSERT_TRUE(RunUntilScene(0));
    manager->ToFirstLevel();
    ASSERT_TRUE(RunUntilScene(1));
    EXPECT_EQ(loaded, (std::vector<int>{2, 3, 3, 0, 1}));
}

TEST_F(GameManagerTest, TwoLoadsInARowEachRunAndTheLastLevelHasNoNext) {
    GameManager* manager = OpenMenu();
    std::vector<int> loaded;
    Engine::SceneManager::SetSceneLoadedHook([&](int index) { loaded.push_back(index); });
    ASSERT_TRUE(manager->ToLevel(4));
    // Asked for before any frame has run, the second load waits for the first instead of replacing
    // it, so the list is 4, 5.
    ASSERT_TRUE(manager->ToLevel(5));
    ASSERT_TRUE(RunUntilScene(5));
    Testing::RunFrames(60);
    EXPECT_EQ(loaded, (std::vector<int>{4, 5}));

    manager->ToNextLevel();
    EXPECT_FALSE(Engine::SceneManager::HasPendingLoads());
    EXPECT_EQ(GetActiveScene().Find(Orvane::ScreenCreator::ColorScreenName), nullptr);
}

TEST_F(GameManagerTest, AnImageScreenWithoutAnImageFallsBackToBlack) {
    // The scene is built by hand here, with the level range given, so ToLevel(1) passes the range
    // check and gets as far as choosing a screen.
    Engine::World::Reset("Menu", 0);
    Testing::BuildScene(R"({"objects": [{"name": "M", "components": [{"type": "GameManager",
        "screenCreatorOption": "Image", "minLevelSceneIndex": 1, "maxLevelSceneIndex": 5}]}]})");
    GameManager* manager = GameManager::Instance();
    ASSERT_TRUE(manager->ToLevel(1));
    EXPECT_EQ(
        Testing::CountLogLines("GameManager: You have choosen an image as a screen creator optio yet you "
                               "have forgotten to assing an image to it."),
        1);
    Engine::GameObject* screen = GetActiveScene().Find(Orvane::ScreenCreator::BlackScreenName);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<Orvane::LoadingScreen>()->FillColor(), Engine::Color::Black());
    EXPECT_TRUE(RunUntilScene(1));
}

TEST_F(GameManagerTest, TheManagerSurvivesAReloadOfTheMenuWithItsData) {
    GameManager* manager = OpenMenu();
    Testing::RunFrames(1);
    manager->CurrentSaveInfo().AccumulatedCoins = 42;
    // Assigning a ship saves the whole record, so the 42 coins changed only in memory go to the
    // file with it.
    manager->AssignSelectedPlayer(1);

    Engine::SceneManager::LoadSceneNow(0);
    Testing::RunFrames(1);
    EXPECT_EQ(GameManager::Instance(), manager);
    EXPECT_EQ(manager->SelectedPlayerIndex(), 1);
    Engine::GameObject* copy = GetActiveScene().Find("Manager");
    ASSERT_NE(copy, nullptr);
    // The reloaded menu brings a second Manager object; its component is gone, so the first
    // manager, which lives on a different object, stays the only one and keeps its data.
    EXPECT_EQ(copy->GetComponent<GameManager>(), nullptr);
    EXPECT_NE(&manager->gameObject(), copy);
    // Arriving in the menu again assigns the ship again and so saves the record held in memory.
    EXPECT_EQ(OnDisk()->AccumulatedCoins, 42);
    EXPECT_EQ(OnDisk()->SelectedPlayerIndex, 1);
}

// Stands in for the real event system and only records what it was told to select.
struct FakeEventSystem : Engine::Component {
    ENGINE_COMPONENT(FakeEventSystem)
public:
    Engine::GameObject* selected = nullptr;
};

TEST_F(GameManagerTest, FocusGoesToTheEventSystemFoundAgainAfterASceneChange) {
    int searches = 0;
    // The first hook finds or makes the system and counts its calls; the second hands it the
    // selection. The cast holds because the first hook returns no other type.
    GameManager::SetEventSystemHooks(
        {[&](Engine::GameObject&) -> Engine::Component* {
             ++searches;
             if (auto* found = Engine::World::FindObjectOfType<FakeEventSystem>()) return found;
             return Engine::GameObject::Create("Event System")->AddComponent<FakeEventSystem>();
         },
         [](Engine::Component& system, Engine::GameObject* selected) {
             static_cast<FakeEventSystem&>(system).selected = selected;
         }});
    GameManager* manager = OpenMenu();
    EXPECT_EQ(searches, 1);
    auto* first = static_cast<FakeEventSystem*>(manager->EventSystem());
    ASSERT_NE(first, nullptr);
    Engine::GameObject* button = Engine::GameObject::Create("Button");
    GameManager::SetSelectedUI(button);
    EXPECT_EQ(first->selected, button);
    // The manager keeps the system it found when it woke, so setting the focus does not search
    // again.
    EXPECT_EQ(searches, 1);

    Engine::SceneManager::LoadSceneNow(1);
    // The found system went away with the menu scene. The manager then answers null, not a stale
    // pointer, and searches again when a focus is next set.
    EXPECT_EQ(manager->EventSystem(), nullptr);
    Engine::GameObject* other = Engine::GameObject::Create("Other Button");
    GameManager::SetSelectedUI(other);
    EXPECT_EQ(searches, 2);
    auto* second = static_cast<FakeEventSystem*>(manager->EventSystem());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->selected, other);
}

TEST_F(GameManagerTest, WithoutAnEventSystemTheManagerAddsOneToItsObjectAndFocusGoesThere) {
    GameManager* manager = OpenMenu();
    Engine::GameObject* button = Engine::GameObject::Create("Button");
    GameManager::SetSelectedUI(button);
    ASSERT_NE(manager->EventSystem(), nullptr);
    EXPECT_EQ(&manager->EventSystem()->gameObject(), &manager->gameObject());
    auto* system = dynamic_cast<Engine::EventSystem*>(manager->EventSystem());
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->currentSelectedGameObject(), button);
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

// The manager wakes while the menu is still being built, before the menu's own event system is enabled: it
// takes that one and adds none of its own, so one event system routes every press. A system switched off in
// the scene would never run: then the manager's object gets one.
TEST_F(GameManagerTest, AManagerWakingBeforeTheScenesEventSystemTakesItAndAddsNone) {
    struct Case {
        const char* name;
        const char* eventSystem; // the scene's event-system object
        bool scenesOwnRuns;
    };
    const Case cases[] = {
        {"enabled", R"({ "name": "Event System", "components": [ { "type": "EventSystem" } ] })", true},
        {"object inactive",
         R"({ "name": "Event System", "active": false, "components": [ { "type": "EventSystem" } ] })",
         false},
        {"under an inactive parent",
         R"({ "name": "Group", "active": false, "children": [
              { "name": "Event System", "components": [ { "type": "EventSystem" } ] } ] })",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ResetWorld();
        // The Manager comes first in the list, so it wakes before the event system is built; with
        // the order turned round the test would not cover this.
        Testing::BuildScene(std::string(R"({ "objects": [
          { "name": "Manager", "components": [ { "type": "GameManager" } ] }, )") +
                            c.eventSystem + "] }");
        Testing::RunFrames(1);
        GameManager* manager = GameManager::Instance();
        Engine::EventSystem* own = Engine::World::FindObjectOfType<Engine::EventSystem>(true);
        Engine::EventSystem* added = manager->gameObject().GetComponent<Engine::EventSystem>();
        if (c.scenesOwnRuns) {
            EXPECT_EQ(manager->EventSystem(), own);
            EXPECT_EQ(added, nullptr);
            EXPECT_EQ(Engine::EventSystem::Current(), own);
        } else {
            ASSERT_NE(added, nullptr);
            EXPECT_EQ(manager->EventSystem(), added);
            EXPECT_EQ(Engine::EventSystem::Current(), added);
        }
        Engine::GameObject* button = Engine::GameObject::Create("Button");
        GameManager::SetSelectedUI(button);
        EXPECT_EQ(Engine::EventSystem::Current()->currentSelectedGameObject(), button);
    }
}

} // namespace

namespace {

// The progress file as the game writes it for the five test levels, with some progress in it.
std::string ProgressBytes() {
    SaveInfo record(5);
    record.SelectedPlayerIndex = 1;
    record.AccumulatedCoins = 4321;
    record.SavedLevels[0] = {C, 1200, 0, 0};
    // 300 appears in this level alone, so the text "HighScore":300 finds its key and no other.
    record.SavedLevels[1] = {O, 300, 2, 1};
    return Engine::JsonRecord::Dump(record.ToJson());
}

// The one file in the folder besides the live ones, or "" when there is none.
std::string KeptFileStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    for (const std::string& name : Entries(folder))
        if (name.starts_with(prefix)) return name;
    return "";
}

} // namespace

// One flipped bit in a key name reads as a missing key (its field defaults) and an unknown one: the file is
// kept aside before the menu's first save replaces it, with one log line, so the progress is not lost.
TEST_F(GameManagerTest, AFileReadWithADamagedKeyIsKeptAsideBeforeTheFirstSave) {
    // One edit to the text: from is replaced by to, and issue is the wording expected in the log.
    // Its paths count from 0, so /SavedLevels/1 is level 2.
    struct Case {
        const char* name;
        std::string from, to;
        std::string issue;
    } cases[] = {
        {"top-level key", "\"AccumulatedCoins\"", "\"AccumulatedCoinr\"",
         "unknown key /AccumulatedCoinr, missing key /AccumulatedCoins"},
        {"key of a level", "\"HighScore\":300", "\"HighScorg\":300",
         "unknown key /SavedLevels/1/HighScorg, missing key /SavedLevels/1/HighScore"},
        {"key dropped", "\"SelectedPlayerIndex\":1,", "", "missing key /SelectedPlayerIndex"},
        {"key added", "{\"SelectedPlayerIndex\"", "{\"Cheat\":1,\"SelectedPlayerIndex\"",
         "unknown key /Cheat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(SaveFolder());
        std::string bytes = ProgressBytes();
        // Without a match, replace would be given npos and throw.
        ASSERT_NE(bytes.find(c.from), std::string::npos);
        bytes.replace(bytes.find(c.from), c.from.size(), c.to);
        ASSERT_TRUE(std::filesystem::create_directories(SaveFolder()));
        Testing::WriteBytes(SaveFilePath(), bytes);
        UseContent(ORVANE_SOURCE_DIR "/tests/shell/GameManagerContent");

        OpenMenu();
        EXPECT_EQ(Testing::ReadBytes(SaveFilePath()), bytes); // nothing is written at start
        Testing::RunFrames(1); // the menu assigns the preselected ship and saves
        const std::string kept = KeptFileStartingWith(SaveFolder(), "Save File.keys-");
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(Testing::ReadBytes(SaveFolder() / kept), bytes);
        EXPECT_TRUE(OnDisk().has_value());
        ASSERT_EQ(Testing::CountLogLines("SaveLoadManager:"), 1);
        EXPECT_EQ(Testing::CountLogLines("was read with " + c.issue + "; kept it as " +
                                         (SaveFolder() / kept).string()),
                  1)
            << Engine::Log::Lines().back();
        // Clears the one expected line, so that later saves are seen to log nothing and the next
        // case counts from zero.
        Engine::Log::Clear();
        Testing::RunFrames(1);
        GameManager::Instance()->AssignSelectedPlayer(0); // later saves replace the file as usual
        EXPECT_EQ(Entries(SaveFolder()).size(), 2u);
        EXPECT_EQ(Engine::Log::Count(), 0u);
    }
}

// Random bit flips anywhere in the key names: whatever the flip made of the file, its bytes survive the
// first save somewhere in the folder.
TEST_F(GameManagerTest, NoBitFlipInAKeyNameLosesTheFile) {
    const std::string original = ProgressBytes();
    std::vector<std::size_t> keyBytes; // positions inside key names
    for (std::size_t i = 0; i < original.size(); ++i) {
        if (original[i] != '"' || (i > 0 && original[i - 1] == ':')) continue;
        const std::size_t close = original.find('"', i + 1);
        // A closing quote followed directly by a colon ends a key name; the quotes themselves are
        // left out, so flips fall on the name's own bytes.
        if (close + 1 < original.size() && original[close + 1] == ':')
            for (std::size_t k = i + 1; k < close; ++k)
                keyBytes.push_back(k);
        i = close;
    }
    // An empty list would make the remainder below divide by zero.
    ASSERT_GT(keyBytes.size(), 50u);
    std::uint32_t seed = 2024;
    for (int flip = 0; flip < 40; ++flip) {
        // The fixed seed and the 32-bit wrap-around give the same flips in each run, so a failure
        // can be repeated.
        seed = seed * 1664525u + 1013904223u;
        const std::size_t at = keyBytes[(seed >> 8) % keyBytes.size()];
        const int bit = static_cast<int>((seed >> 4) % 7); // the low seven bits: text stays ASCII
        std::string bytes = original;
        // The exclusive or turns exactly one bit: A is 65, and flipping bit 6 gives 1, a control
        // character that JSON does not allow in a string.
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
        SCOPED_TRACE(bytes);
        std::filesystem::remove_all(SaveFolder());
        ASSERT_TRUE(std::filesystem::create_directories(SaveFolder()));
        Testing::WriteBytes(SaveFilePath(), bytes);
        UseContent(ORVANE_SOURCE_DIR "/tests/shell/GameManagerContent");
        OpenMenu();
        Testing::RunFrames(1);
        bool kept = false;
        // A flip can leave a name unknown or the text unparsable, so any file name other than the
        // live one counts as long as the bytes match.
        for (const std::string& name : Entries(SaveFolder()))
            kept = kept || (name != "Save File.json" && Testing::ReadBytes(SaveFolder() / name) == bytes);
        EXPECT_TRUE(kept);
        EXPECT_EQ(Testing::CountLogLines("SaveLoadManager:"), 1);
    }
}

TEST_F(GameManagerTest, ASettingsFileWithADamagedKeyIsKeptAsideWhenSettingsAreSaved) {
    Orvane::GameSettings settings;
    settings.IsAutoFiring = true;
    std::string bytes = Engine::JsonRecord::Dump(settings.ToJson());
    // 12 is the length of IsAutoFiring; g and f differ in one bit, so this too is a single flipped
    // bit.
    bytes.replace(bytes.find("IsAutoFiring"), 12, "IsAutoFirinf");
    ASSERT_TRUE(std::filesystem::create_directories(SaveFolder()));
    Testing::WriteBytes(SettingsFilePath(), bytes);
    GameManager* manager = OpenMenu();
    // The stored true sits under a name the reader does not know, so the field has its default.
    EXPECT_FALSE(manager->CurrentGameSettings().IsAutoFiring);
    manager->SaveGameSettings();
    const std::string kept = KeptFileStartingWith(SaveFolder(), "Settings File.keys-");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(Testing::ReadBytes(SaveFolder() / kept), bytes);
    EXPECT_EQ(Testing::CountLogLines("unknown key /IsAutoFirinf, missing key /IsAutoFiring"), 1);
}

// A save killed between creating its temporary file and renaming it leaves the temporary behind; the next
// start removes such files of processes that are gone, and nothing else.
TEST_F(GameManagerTest, TemporariesOfKilledSavesAreRemovedAtStart) {
    ASSERT_TRUE(std::filesystem::create_directories(SaveFolder()));
    const std::string progress = ProgressBytes();
    Testing::WriteBytes(SaveFilePath(), progress);
    // Pid 1 runs (init); 999999999 is beyond any pid; ours is running and is the writer of live saves.
    const std::string ours = ".Save File.json.tmp-" + std::to_string(::getpid()) + "-1";
    // The names hold the writer's process id after .tmp-: neither of these ids belongs to a
    // running process, so both files go.
    const std::vector<std::string> stale = {".Save File.json.tmp-999999999-3",
                                            ".Settings File.json.tmp-999999998-1"};
    // These stay for different reasons: the first two name running processes, the third has no
    // leading dot, the fourth has no number for an id, and the last is no temporary.
    const std::vector<std::string> kept = {".Save File.json.tmp-1-2", ours, "Save File.json.tmp-999999999-1",
                                           ".Save File.json.tmp-x-1", "notes.txt"};
    for (const auto& name : stale)
        Testing::WriteBytes(SaveFolder() / name, "{\"Selected");
    for (const auto& name : kept)
        Testing::WriteBytes(SaveFolder() / name, "x");
    // Written before this process started, as a killed run's file is.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // All files get the same old time, so age alone cannot explain why some stay.
    for (const auto& name : Entries(SaveFolder()))
        std::filesystem::last_write_time(SaveFolder() / name, past);
    // It matches the stale pattern but lies outside the save folder, so the cleaning must not
    // reach it.
    const std::filesystem::path outside = temp.Path() / ".Save File.json.tmp-999999999-9";
    Testing::WriteBytes(outside, "x");
    std::filesystem::last_write_time(outside, past);

    OpenMenu();
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert("Save File.json");
    EXPECT_EQ(Entries(SaveFolder()), expected);
    EXPECT_TRUE(std::filesystem::exists(outside));
    // No frame has run, so the menu has not saved yet and the progress file must be untouched.
    EXPECT_EQ(Testing::ReadBytes(SaveFilePath()), progress);
    EXPECT_EQ(
        Testing::CountLogLines("SaveLoadManager: removed 2 temporary files left in " + SaveFolder().string()),
        1);
}
