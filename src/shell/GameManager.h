// The one manager that lives for the whole run, across scene loads: which scenes are the main menu and the
// levels, the player's progress and settings records, the chosen ship, scene changes behind a loading
// screen, and the results of a level when it ends.
//
// Level number k (from 1) is build index minLevelSceneIndex + k - 1 and entry k - 1 of the progress record.
// The records are read once, when the surviving manager is created, and written only by AssignSelectedPlayer,
// SaveLevelStats and SaveGameSettings.
#pragma once
#include "core/Singleton.h"
#include "platform/base/Math.h"
#include "platform/content/Assets.h"
#include "shell/GameSettings.h"
#include "shell/LevelStatus.h"
#include "shell/PlayerSelection.h"
#include "shell/SaveInfo.h"
#include "shell/ScreenCreator.h"

#include "shell/DifficultyLevel.h"
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

class GameManager : public PersistentSingleton<GameManager> {
    ENGINE_COMPONENT(GameManager)
public:
    // The largest build index a designer may name.
    static constexpr int MaxSceneIndex = 9999;

    // Where the interface's event system plugs in; until it exists both may stay empty and focus requests
    // do nothing.
    struct EventSystemHooks {
        // An event system among the loaded objects, else one on (or added to) the manager's object.
        std::function<Engine::Component*(Engine::GameObject& managerObject)> find;
        // Gives keyboard and controller focus to `selected`.
        std::function<void(Engine::Component& eventSystem, Engine::GameObject* selected)> select;
    };
    // Returns the hooks it replaces, so a caller that swaps them for a while can put them back.
    static EventSystemHooks SetEventSystemHooks(EventSystemHooks hooks);

    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    int MainMenuSceneIndex() const { return mainMenuSceneIndex; }
    int MinLevelSceneIndex() const { return minLevelSceneIndex; }
    int MaxLevelSceneIndex() const { return maxLevelSceneIndex; }
    int LevelsNumber() const { return maxLevelSceneIndex - minLevelSceneIndex + 1; }
    const std::vector<PlayerSelection>& PlayerSelections() const { return playerSelections; }

    int SelectedPlayerIndex() const { return selectedPlayerIndex; }
    // Clamped to the ship list; 0 when negative or when there are no ships.
    void SetSelectedPlayerIndex(int value);

    // The chosen ship's template for each direction; empty until a ship is chosen.
    const Engine::PrefabRef& PlayerSelectionVertical() const;
    const Engine::PrefabRef& PlayerSelectionHorizontal() const;
    const Engine::PrefabRef& PlayerVertical() const { return PlayerSelectionVertical(); }
    const Engine::PrefabRef& PlayerHorizontal() const { return PlayerSelectionHorizontal(); }
    // Chooses a ship that is not in the list (tools and tests).
    void SetPlayer(Engine::PrefabRef vertical, Engine::PrefabRef horizontal);

    GameSettings& CurrentGameSettings() { return currentGameSettings; }
    const GameSettings& CurrentGameSettings() const { return currentGameSettings; }
    // The settings' chosen difficulty as a DifficultyName position.
    int DifficultyLevel() const { return DifficultyLevelFromSettings(); }
    void SetDifficultyLevel(int value) { currentGameSettings.DifficultyLevel = value; }
    int DifficultyLevelFromSettings() const { return currentGameSettings.DifficultyLevel; }
    SaveInfo& CurrentSaveInfo() { return currentSaveInfo; }
    const SaveInfo& CurrentSaveInfo() const { return currentSaveInfo; }
    int AccumlatedCoins() const { return accumlatedCoins; }
    void SetAccumlatedCoins(int value) { accumlatedCoins = value; }

    // Chooses ship `index` (clamped) and saves the progress record.
    void AssignSelectedPlayer(int index);
    // Records the current level's results; false, with nothing changed, outside a level scene.
    bool SaveLevelStats(int newScore, int newlyAccumlatedCoins, bool isLevelComplete);
    bool isIndexWithinLevelsRange(int sceneIndex) const;
    // Of the current level scene: 0, NotAvailable and -1 outside a level.
    int CurrentHighScore() const;
    LevelStatus GetCurrentLevelStatus() const;
    int GetCurrentLevelIndex() const;

    // Scene changes, each behind a loading screen.
    void ToMainScene();
    void ToFirstLevel();
    // Does nothing on the last level.
    void ToNextLevel();
    void ReloadLevel();
    // False, loading nothing, for an index outside the level range.
    bool ToLevel(int sceneIndex);

    static void SetSelectedUI(Engine::GameObject* selected);
    Engine::Component* EventSystem() const { return eventSystem.Get(); }
    void FindEventSystem();

    // A run that keeps the player's records as they are (a replay played back, a practice run): it may fly
    // with given play settings and ship, and saves no results, progress or settings while it is set.
    struct RunOverride {
        std::optional<int> difficultyLevel;
        std::optional<bool> autoFire;
        std::optional<InputMethod> inputMethod;
        std::string shipVertical, shipHorizontal; // template paths; empty keeps the chosen ship
        // The progress record to play with instead of the one on disk (levels open, ship chosen, coins).
        std::optional<nlohmann::ordered_json> progress;
        // The control bindings to play with (a ControlsRecord's JSON).
        std::optional<nlohmann::ordered_json> controls;
        bool saveNothing = true;
    };
    // Applies to the manager now (when there is one) and to one created later; nullopt ends it.
    static void SetRunOverride(std::optional<RunOverride> runOverride);
    static const std::optional<RunOverride>& CurrentRunOverride() { return runOverride; }
    bool SavesNothing() const { return runOverride && runOverride->saveNothing; }

    void LoadSaveInfo();
    void SaveSaveInfo();
    void LoadGameSettings();
    void SaveGameSettings();
    // The control bindings: read from their own file into the input at creation, written when changed.
    void LoadControls();
    void SaveControls();

private:
    Engine::Routine LoadLevel(int sceneIndex);
    int CurrentBuildIndex() const;
    // The progress entry of the current level scene, or null outside a level.
    const SavedLevel* CurrentSavedLevel() const;

    void ApplyRunOverride();

    static inline EventSystemHooks eventSystemHooks;
    static inline std::optional<RunOverride> runOverride;

    ScreenCreatorOption screenCreatorOption = ScreenCreatorOption::Color;
    Engine::Color backgroundColor = Engine::Color::Clear();
    std::string backgroundSprite;
    int mainMenuSceneIndex = 0;
    int minLevelSceneIndex = 0;
    int maxLevelSceneIndex = 0;
    std::vector<PlayerSelection> playerSelections;
    int selectedPlayerIndex = 0;
    std::optional<PlayerSelection> playerSelection;
    Engine::Ref<Engine::Component> eventSystem;
    GameSettings currentGameSettings;
    SaveInfo currentSaveInfo;
    int accumlatedCoins = 0;
    // The progress file on disk was written for another number of levels: it is moved aside before the
    // first save, so a game started without the level range (a level run directly) never displaces it.
    bool progressFileIsForOtherLevels = false;
    // A file that was read although a key was unknown or missing (so a field may have taken its default
    // instead of the player's value) is kept aside before the first save replaces it; these say why.
    std::string progressKeyIssues;
    std::string settingsKeyIssues;
};

} // namespace Orvane
