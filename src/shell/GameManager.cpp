/*
 * Keeps the state that outlasts a scene and carries it between disk, menus and levels. Awake reads
 * progress, settings and control bindings, then lays a run override over them; later changes are
 * made to the copies in memory, and the Save methods write them out unless the override forbids
 * it. Level results find their place through the active scene's build index, which is turned into
 * an entry of the progress record. Scene changes go through LoadLevel, which puts up a loading
 * screen before it starts the load.
 */
#include "shell/GameManager.h"

#include "agents/Player.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "shell/SaveLoadManager.h"

#include <algorithm>
#include <utility>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(GameManager);

namespace {

// Must outlive the calls, since the PlayerSelection getters return it by reference when no ship is
// chosen.
const Engine::PrefabRef noTemplate;

// With 3 entries, -1 gives 0, 1 stays 1 and 7 gives 2. An empty list also gives 0, which is no
// valid index, so callers that index must test for emptiness first.
int ClampToList(int value, std::size_t count) {
    if (value < 0 || count == 0) return 0;
    return std::min(value, static_cast<int>(count) - 1);
}

// A ship without upgrade stages flies at stage 0.
template <class P>
int WeaponsStageOf(const P& player) {
    // Decided at compile time: the function must stay a template so that the branch calling a
    // missing member is discarded rather than compiled.
    if constexpr (requires { player.CurrentWeaponsUpgradeStage(); })
        return player.CurrentWeaponsUpgradeStage();
    else
        return 0;
}
template <class P>
int VisualStageOf(const P& player) {
    if constexpr (requires { player.CurrentVisualUpgradeStage(); })
        return player.CurrentVisualUpgradeStage();
    else
        return 0;
}

} // namespace

GameManager::EventSystemHooks GameManager::SetEventSystemHooks(EventSystemHooks hooks) {
    return std::exchange(eventSystemHooks, std::move(hooks));
}

void GameManager::Reflect(Engine::Fields& f) {
    f.Field("screenCreatorOption", screenCreatorOption);
    f.Field("backgroundColor", backgroundColor);
    f.Field("backgroundSprite", backgroundSprite);
    // Build indices: far above any build list, far below what the level list could be sized to.
    f.Field("MainMenuSceneIndex", mainMenuSceneIndex, 0, MaxSceneIndex);
    f.Field("minLevelSceneIndex", minLevelSceneIndex, 0, MaxSceneIndex);
    f.Field("maxLevelSceneIndex", maxLevelSceneIndex, 0, MaxSceneIndex);
    f.Field("playerSelections", playerSelections);
    f.Field("selectedPlayerIndex", selectedPlayerIndex);
}

// The base Awake runs first because isDuplicate is tested right after it; a duplicate leaves
// before it touches the files or the shared input bindings. The override comes after the three
// loads, which would otherwise overwrite its values.
void GameManager::Awake() {
    PersistentSingleton::Awake();
    if (isDuplicate) return;
    SaveLoadManager::VerifySaveFolder();
    SaveLoadManager::RemoveStaleTemporaries();
    LoadSaveInfo();
    LoadGameSettings();
    LoadControls();
    ApplyRunOverride();
    FindEventSystem();
}

// Ending an override with nullopt lets saving resume but restores nothing: ApplyRunOverride
// returns at once, and the values it laid down earlier stay until they are loaded or set again.
void GameManager::SetRunOverride(std::optional<RunOverride> value) {
    runOverride = std::move(value);
    if (IsInitialized()) Instance()->ApplyRunOverride();
}

void GameManager::ApplyRunOverride() {
    if (!runOverride) return;
    const RunOverride& o = *runOverride;
    if (o.difficultyLevel) currentGameSettings.DifficultyLevel = *o.difficultyLevel;
    if (o.autoFire) currentGameSettings.IsAutoFiring = *o.autoFire;
    if (o.inputMethod) currentGameSettings.CurrentInputMehtod = *o.inputMethod;
    if (o.controls) {
        ControlsRecord record;
        std::string error;
        if (record.ReadJson(*o.controls, error)) Engine::Input::Instance().SetBindings(record.bindings);
    }
    if (o.progress) {
        SaveInfo info;
        std::string error;
        const std::size_t expected = LevelsNumber() < 1 ? 0 : static_cast<std::size_t>(LevelsNumber());
        if (info.ReadJson(*o.progress, error) && info.SavedLevels.size() == expected) {
            currentSaveInfo = std::move(info);
            SetSelectedPlayerIndex(currentSaveInfo.SelectedPlayerIndex);
            accumlatedCoins = currentSaveInfo.AccumulatedCoins;
        }
    }
    // The ship comes after the progress so that an index found below replaces the one the progress
    // record chose.
    if (o.shipVertical.empty() && o.shipHorizontal.empty()) return;
    try {
        Engine::PrefabRef vertical, horizontal;
        if (!o.shipVertical.empty())
            vertical = Engine::PrefabRef(Engine::Content::LoadTemplate(o.shipVertical));
        if (!o.shipHorizontal.empty())
            horizontal = Engine::PrefabRef(Engine::Content::LoadTemplate(o.shipHorizontal));
        // Both templates are loaded by now, so a ContentError from either leaves the earlier
        // choice in place.
        SetPlayer(std::move(vertical), std::move(horizontal));
        // Points the index at the list entry with the same vertical template; a ship that is not
        // in the list leaves the index alone.
        for (std::size_t i = 0; i < playerSelections.size(); ++i)
            if (playerSelections[i].Vertical.Get() && playerSelections[i].Vertical->path == o.shipVertical)
                selectedPlayerIndex = static_cast<int>(i);
    } catch (const Engine::ContentError& e) {
        Engine::Log::Write(std::string("GameManager: the run's ship could not be loaded: ") + e.what());
    }
}

void GameManager::SetSelectedPlayerIndex(int value) {
    selectedPlayerIndex = ClampToList(value, playerSelections.size());
}

const Engine::PrefabRef& GameManager::PlayerSelectionVertical() const {
    return playerSelection ? playerSelection->Vertical : noTemplate;
}

const Engine::PrefabRef& GameManager::PlayerSelectionHorizontal() const {
    return playerSelection ? playerSelection->Horizontal : noTemplate;
}

void GameManager::SetPlayer(Engine::PrefabRef vertical, Engine::PrefabRef horizontal) {
    playerSelection = PlayerSelection{std::move(vertical), std::move(horizontal)};
}

void GameManager::AssignSelectedPlayer(int index) {
    if (playerSelections.empty()) {
        Engine::Log::Write(
            "GameManager: If you plan to use the main menu, make sure you start the game from the "
            "main menu and to have filled the game manager inside the main menu with the needed "
            "player prefabs selectiosn.");
        return;
    }
    int i = ClampToList(index, playerSelections.size());
    playerSelection = playerSelections[static_cast<std::size_t>(i)];
    selectedPlayerIndex = i;
    currentSaveInfo.SelectedPlayerIndex = i;
    SaveSaveInfo();
}

int GameManager::CurrentBuildIndex() const {
    return Engine::SceneManager::GetActiveScene().BuildIndex();
}

bool GameManager::isIndexWithinLevelsRange(int sceneIndex) const {
    return minLevelSceneIndex <= sceneIndex && sceneIndex <= maxLevelSceneIndex;
}

const SavedLevel* GameManager::CurrentSavedLevel() const {
    int b = CurrentBuildIndex();
    if (!isIndexWithinLevelsRange(b)) return nullptr;
    // With the first level at build index 2, scene 4 is entry 2. The size test covers a record
    // shorter than the level range.
    auto i = static_cast<std::size_t>(b - minLevelSceneIndex);
    return i < currentSaveInfo.SavedLevels.size() ? &currentSaveInfo.SavedLevels[i] : nullptr;
}

int GameManager::CurrentHighScore() const {
    const SavedLevel* level = CurrentSavedLevel();
    return level ? level->HighScore : 0;
}

LevelStatus GameManager::GetCurrentLevelStatus() const {
    const SavedLevel* level = CurrentSavedLevel();
    return level ? level->Status : LevelStatus::NotAvailable;
}

int GameManager::GetCurrentLevelIndex() const {
    int b = CurrentBuildIndex();
    // With the first level at build index 2, scene 4 gives 4 - 2 + 1 = 3, as levels are counted
    // from 1.
    return isIndexWithinLevelsRange(b) ? b - minLevelSceneIndex + 1 : -1;
}

// The checks come before the first change, so a false return, whether for the scene, a run that
// saves nothing or a short record, leaves the progress as it was.
bool GameManager::SaveLevelStats(int newScore, int newlyAccumlatedCoins, bool isLevelComplete) {
    int b = CurrentBuildIndex();
    if (!isIndexWithinLevelsRange(b)) return false;
    if (SavesNothing()) return false;
    auto i = static_cast<std::size_t>(b - minLevelSceneIndex);
    std::vector<SavedLevel>& levels = currentSaveInfo.SavedLevels;
    // Only a record replaced by hand can be short; results are never written past its end.
    if (i >= levels.size()) {
        Engine::Log::Write("GameManager: the progress record has no entry for level " +
                           std::to_string(i + 1) + "; the results were not saved.");
        return false;
    }
    if (isLevelComplete) {
        levels[i].Status = LevelStatus::Completed;
        // Opens the next level only if there is both a scene and a record entry for it; after the
        // last level nothing is opened.
        if (b + 1 <= maxLevelSceneIndex && i + 1 < levels.size()) {
            SavedLevel& next = levels[i + 1];
            next.Status = LevelStatus::Ongoing;
            // The stages the ship reached are carried into the next entry. Without a level or
            // player, that entry keeps the stages it had.
            Level* level = Level::Instance();
            if (const Player* player = level ? level->PlayerComp() : nullptr) {
                next.WeaponsUpgradeLevel = WeaponsStageOf(*player);
                next.VisualUpgradeLevel = VisualStageOf(*player);
            }
        }
    }
    if (CurrentHighScore() < newScore) levels[i].HighScore = newScore;
    // The argument is the new total, not an amount to add: passing 120 when the record holds 100
    // leaves 120.
    currentSaveInfo.AccumulatedCoins = newlyAccumlatedCoins;
    accumlatedCoins = newlyAccumlatedCoins;
    SaveSaveInfo();
    return true;
}

void GameManager::ToMainScene() {
    StartRoutine(LoadLevel(mainMenuSceneIndex));
}

void GameManager::ToFirstLevel() {
    StartRoutine(LoadLevel(minLevelSceneIndex));
}

void GameManager::ToNextLevel() {
    int next = CurrentBuildIndex() + 1;
    if (next <= maxLevelSceneIndex) StartRoutine(LoadLevel(next));
}

void GameManager::ReloadLevel() {
    StartRoutine(LoadLevel(CurrentBuildIndex()));
}

bool GameManager::ToLevel(int sceneIndex) {
    if (!isIndexWithinLevelsRange(sceneIndex)) return false;
    StartRoutine(LoadLevel(sceneIndex));
    return true;
}

// Runs as a routine of the manager, which survives the scene change and so can go on waiting. The
// screen is created before the load begins, so that it is already up during the wait.
Engine::Routine GameManager::LoadLevel(int sceneIndex) {
    if (screenCreatorOption == ScreenCreatorOption::Image) {
        if (!backgroundSprite.empty()) {
            ScreenCreator::CreateScreen(backgroundSprite);
        } else {
            Engine::Log::Write(
                "GameManager: You have choosen an image as a screen creator optio yet you have "
                "forgotten to assing an image to it.");
            ScreenCreator::CreateScreen();
        }
    } else {
        ScreenCreator::CreateScreen(backgroundColor);
    }
    std::shared_ptr<Engine::AsyncOperation> loading = Engine::SceneManager::LoadSceneAsync(sceneIndex);
    while (!loading->isDone)
        co_await Engine::WaitForNextFrame{};
}

// Keeps a system already found. Without a find hook it does nothing, and SetSelectedUI tries again
// at the next focus request.
void GameManager::FindEventSystem() {
    if (eventSystem || !eventSystemHooks.find) return;
    eventSystem = eventSystemHooks.find(gameObject());
}

void GameManager::SetSelectedUI(Engine::GameObject* selected) {
    GameManager* manager = Instance();
    if (!manager->eventSystem) manager->FindEventSystem();
    Engine::Component* system = manager->eventSystem.Get();
    if (system && eventSystemHooks.select) eventSystemHooks.select(*system, selected);
}

void GameManager::LoadSaveInfo() {
    progressFileIsForOtherLevels = false;
    std::optional<SaveInfo> record =
        SaveLoadManager::LoadFile<SaveInfo>(SaveLoadManager::SaveFileName, progressKeyIssues);
    // A range with its ends reversed gives a negative count, which would become huge as size_t, so
    // anything below 1 counts as 0: first 5 and last 3 give -1, hence 0.
    const std::size_t expected = LevelsNumber() < 1 ? 0 : static_cast<std::size_t>(LevelsNumber());
    if (record && record->SavedLevels.size() == expected) {
        currentSaveInfo = std::move(*record);
        SetSelectedPlayerIndex(currentSaveInfo.SelectedPlayerIndex);
        accumlatedCoins = currentSaveInfo.AccumulatedCoins;
        return;
    }
    // True only when a record was read but its level count differs; a load that gave no record
    // leaves it false.
    progressFileIsForOtherLevels = record.has_value();
    progressKeyIssues.clear(); // the whole file is set aside for its level count
    currentSaveInfo = SaveInfo(LevelsNumber());
}

// What is on disk is set aside before SaveFile replaces it. After a load at most one of the two
// cases applies, because LoadSaveInfo clears progressKeyIssues when the level count is wrong, and
// each is reset so that later saves skip it.
void GameManager::SaveSaveInfo() {
    if (SavesNothing()) return;
    if (progressFileIsForOtherLevels) {
        // Sets the old file aside (and logs where) since it does not match this game's levels.
        SaveLoadManager::LoadSaveInfo(SaveLoadManager::SaveFileName, LevelsNumber());
        progressFileIsForOtherLevels = false;
    }
    if (!progressKeyIssues.empty()) {
        SaveLoadManager::KeepAside(SaveLoadManager::SaveFileName, progressKeyIssues);
        progressKeyIssues.clear();
    }
    SaveLoadManager::SaveFile(SaveLoadManager::SaveFileName, currentSaveInfo);
}

void GameManager::LoadGameSettings() {
    std::optional<GameSettings> record =
        SaveLoadManager::LoadFile<GameSettings>(SaveLoadManager::SettingsFileName, settingsKeyIssues);
    currentGameSettings = record ? *record : GameSettings{};
}

// The manager holds no copy of the bindings: they live in the input, from which SaveControls takes
// them.
void GameManager::LoadControls() {
    std::optional<ControlsRecord> record =
        SaveLoadManager::LoadFile<ControlsRecord>(ControlsRecord::FileName);
    Engine::Input::Instance().SetBindings(record ? record->bindings : Engine::ControlBindings::Defaults());
}

void GameManager::SaveControls() {
    // Without this, bindings from a run override could be written over the player's own.
    if (SavesNothing()) return;
    ControlsRecord record;
    record.bindings = Engine::Input::Instance().Bindings();
    SaveLoadManager::SaveFile(ControlsRecord::FileName, record);
}

void GameManager::SaveGameSettings() {
    if (SavesNothing()) return;
    // Must precede SaveFile, which replaces the file that was read with issues; clearing them
    // makes this happen once per load.
    if (!settingsKeyIssues.empty()) {
        SaveLoadManager::KeepAside(SaveLoadManager::SettingsFileName, settingsKeyIssues);
        settingsKeyIssues.clear();
    }
    SaveLoadManager::SaveFile(SaveLoadManager::SettingsFileName, currentGameSettings);
}

} // namespace Orvane
