// The level's interface: the heads-up display, the pause, game-over and level-complete screens, and the
// on-screen controls. It learns everything from the level's events and the game manager, pauses and resumes
// the game, records the results at game over, and announces every interface action on one class-wide event.
#pragma once
#include "core/CoreDelegate.h"
#include "core/EventArgs.h"
#include "platform/scene/Component.h"
#include "ui/VitalsSlider.h"

#include <vector>

namespace Engine {
class UIRect;
class Button;
class Text;
class Slider;
class Canvas;
class EventSystem;
} // namespace Engine

namespace Orvane {

class Joystick;
class HoldButton;

class LevelUI : public Engine::Component {
    ENGINE_COMPONENT(LevelUI)
public:
    static LevelUI* Instance() { return instance.Get(); }
    // One list for the whole class: the interface sounds listen here.
    static CoreEvent OnUIEvent;
    static void RaiseOnUIEvent(LevelUIEvent uiEvent);

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void InitializeLevelUI();
    void Pause();
    void Resume();
    void MainMenu();
    void Retry();
    void NextLevel();
    // Writes the run so far to the replays folder and says so on the button.
    void SaveReplay();
    void SetActiveVirtualControls(bool areVirtualControlsNeeded, bool isFireButtonNeeded);
    void ShowVirtualControls();
    void HideVirtualControls();

    Joystick* VirtualJoystick() const;
    HoldButton* VirtualFire1Button() const;
    int CoinsAtStart() const { return coinsAtStart; }
    void SetCoinsAtStart(int value) { coinsAtStart = value; }
    bool IsPauseAllowed() const { return isPauseAllowed; }

private:
    void UpdateHud(const EventArgs* args);
    void UpdatePlayerLives(const EventArgs* args);
    void UpdateScore(const EventArgs* args);
    void UpdateCoins(const EventArgs* args);
    void GameOver(const EventArgs* args);
    void FiniteLevelComplete(const EventArgs* args);
    // Narrows the screens to the strip the camera shows the level in; again whenever the screen changes
    // size, always from the screens' own offsets.
    void FitToForcedAspect();
    void ConnectVolumeSliders();
    // Pauses or resumes the music when the level has an audio manager.
    void PauseMusic(bool pause);
    // The arrow keys and the pad steer the ship while the level is played; the interface takes them (focus
    // and Submit) only while the pause, game-over or level-complete screen is up.
    void GiveKeysToScreens(bool screenUp);
    static void Show(Engine::Component* element, bool visible);
    static void Connect(Engine::Button* button, void (LevelUI::*action)(), LevelUI* self);
    // A "Save replay" button under `below`, made like it, when this run is being recorded.
    Engine::Button* AddSaveReplayButton(Engine::Button* below);
    // "PRACTICE" under the high score, in a practice run.
    void ShowPracticeLabel();

    static inline Engine::Ref<LevelUI> instance;
    // The event system whose keys the level holds back, given them again when the level goes (it may be
    // one that outlives the level).
    Engine::Ref<Engine::EventSystem> keysHeldFrom;

    bool isForcedIntoCameraAspectRatio = true;
    Engine::Ref<Engine::UIRect> hudCanvas;
    Engine::Ref<Engine::Button> hudPauseButton;
    Engine::Ref<Engine::Text> playerLives;
    Engine::Ref<Engine::Text> playerScore;
    Engine::Ref<Engine::Text> playerCoins;
    Engine::Ref<Engine::Text> highScore;
    VitalsSlider healthSlider{VitalsSliderType::HealthBar, {}, {}};
    VitalsSlider shieldSlider{VitalsSliderType::ShieldBar, {}, {}};
    Engine::Ref<Engine::UIRect> pauseGameCanvas;
    Engine::Ref<Engine::Button> pauseGameResumeButton;
    Engine::Ref<Engine::Button> pauseGameMainButton;
    Engine::Ref<Engine::Button> pauseGameRetryButton;
    Engine::Ref<Engine::Slider> pauseMusicSlider;
    Engine::Ref<Engine::Slider> pauseSoundFXSlider;
    Engine::Ref<Engine::UIRect> gameOverCanvas;
    Engine::Ref<Engine::Text> gameOverHighScore;
    Engine::Ref<Engine::Text> gameOverCurrentScore;
    Engine::Ref<Engine::Button> gameOverMainButton;
    Engine::Ref<Engine::Button> gameOverRetryButton;
    Engine::Ref<Engine::UIRect> levelCompleteCanvas;
    Engine::Ref<Engine::Text> levelCompleteHighScore;
    Engine::Ref<Engine::Text> levelCompleteCurrentScore;
    Engine::Ref<Engine::Button> levelCompleteNextLevelButton;
    Engine::Ref<Engine::Button> levelCompleteMainButton;
    Engine::Ref<Engine::Button> levelCompleteRetryButton;
    Engine::Ref<Engine::Button> gameOverSaveReplayButton;
    Engine::Ref<Engine::Button> levelCompleteSaveReplayButton;
    Engine::Ref<Engine::UIRect> virtualControlsCanvas;
    Engine::Ref<Joystick> virtualJoyStick;
    Engine::Ref<HoldButton> virtualFire1Button;
    bool isPauseAllowed = true;
    bool areVirtualControlsNeeded = false;
    int coinsAtStart = 0;
    // The screens' offsets as made, before any fitting, and the screen size they were last fitted to.
    struct DesignedOffsets {
        Engine::Ref<Engine::UIRect> screen;
        Engine::Vector2 offsetMin, offsetMax;
    };
    std::vector<DesignedOffsets> designedOffsets;
    bool isFitted = false;
    int fittedScreenWidth = 0, fittedScreenHeight = 0;
};

// Lets the input handler find the on-screen controls; see shell/GameWiring.h.
void WireLevelUIHooks();

} // namespace Orvane
