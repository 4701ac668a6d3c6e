/*
 * Runs the interface of a level from the level's events and the player's button presses. Awake
 * publishes the instance and leaves the wiring to the Links start-up stage, where
 * InitializeLevelUI subscribes to the level, connects the buttons, hides the screens and hands the
 * keys to play. After that the pause, game-over and level-complete paths share the same steps:
 * show or hide a canvas, move keys and focus, hide or restore the virtual controls, and announce
 * the action on OnUIEvent. isPauseAllowed closes the pause path once the level has ended.
 * LateUpdate refits the screens when the window changes size.
 */
#include "ui/LevelUI.h"
#include "core/Saturating.h"

#include "agents/Player.h"
#include "audio/AudioManager.h"
#include "core/Initializer.h"
#include "core/TimeManager.h"
#include "input/HoldButton.h"
#include "input/InputHandler.h"
#include "input/Joystick.h"
#include "input/PlayerInput.h"
#include "level/Level.h"
#include "level/Practice.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/content/Instantiate.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "shell/GameManager.h"
#include "shell/Replays.h"
#include "space/LevelCamera.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(LevelUI);

CoreEvent LevelUI::OnUIEvent;

// The input handler finds the on-screen controls and shows them through the level interface.
void WireLevelUIHooks() {
    // The last three hooks cast without a check, so they hold only for the component that the
    // first one returns. If the first hook ever returns another type, the casts must change with
    // it.
    InputHandler::SetLevelUIHooks(
        {[]() -> Engine::Component* { return LevelUI::Instance(); },
         [](Engine::Component& ui) { return static_cast<LevelUI&>(ui).VirtualJoystick(); },
         [](Engine::Component& ui) { return static_cast<LevelUI&>(ui).VirtualFire1Button(); },
         [](Engine::Component& ui, bool needed, bool fire) {
             static_cast<LevelUI&>(ui).SetActiveVirtualControls(needed, fire);
         }});
}

namespace {
void Write(Engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// A label followed by a number (built in place: GCC 12 warns falsely on the shorter form).
std::string Labelled(const char* label, int number) {
    std::string text(label);
    text += std::to_string(number);
    return text;
}

// Seven significant digits, as a 32-bit float reads in the general format: plain below ten million.
std::string FormatScore(int score) {
    // 1234567 prints in full, while 12345678 has eight digits and prints as 1.234568E+07. The
    // longest result, with sign and exponent, is far shorter than the buffer.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(static_cast<float>(score)));
    return buffer;
}
} // namespace

void LevelUI::RaiseOnUIEvent(LevelUIEvent uiEvent) {
    RaiseWith<LevelUIEventArgs>(OnUIEvent, uiEvent);
}

void LevelUI::Reflect(Engine::Fields& f) {
    f.Field("isForcedIntoCameraAspectRatio", isForcedIntoCameraAspectRatio);
    f.Field("hudCanvas", hudCanvas);
    f.Field("hudPauseButton", hudPauseButton);
    f.Field("playerLives", playerLives);
    f.Field("playerScore", playerScore);
    f.Field("playerCoins", playerCoins);
    f.Field("highScore", highScore);
    f.Field("healthSlider", healthSlider);
    f.Field("shieldSlider", shieldSlider);
    f.Field("pauseGameCanvas", pauseGameCanvas);
    f.Field("pauseGameResumeButton", pauseGameResumeButton);
    f.Field("pauseGameMainButton", pauseGameMainButton);
    f.Field("pauseGameRetryButton", pauseGameRetryButton);
    f.Field("pauseMusicSlider", pauseMusicSlider);
    f.Field("pauseSoundFXSlider", pauseSoundFXSlider);
    f.Field("gameOverCanvas", gameOverCanvas);
    f.Field("gameOverHighScore", gameOverHighScore);
    f.Field("gameOverCurrentScore", gameOverCurrentScore);
    f.Field("gameOverMainButton", gameOverMainButton);
    f.Field("gameOverRetryButton", gameOverRetryButton);
    f.Field("levelCompleteCanvas", levelCompleteCanvas);
    f.Field("levelCompleteHighScore", levelCompleteHighScore);
    f.Field("levelCompleteCurrentScore", levelCompleteCurrentScore);
    f.Field("levelCompleteNextLevelButton", levelCompleteNextLevelButton);
    f.Field("levelCompleteMainButton", levelCompleteMainButton);
    f.Field("levelCompleteRetryButton", levelCompleteRetryButton);
    f.Field("virtualControlsCanvas", virtualControlsCanvas);
    f.Field("virtualJoyStick", virtualJoyStick);
    f.Field("virtualFire1Button", virtualFire1Button);
    f.Field("isPauseAllowed", isPauseAllowed);
    f.Field("areVirtualControlsNeeded", areVirtualControlsNeeded);
    // A value loaded here lasts only until InitializeLevelUI, which takes the count from the game
    // manager again.
    f.Field("CoinsAtStart", coinsAtStart);
}

void LevelUI::Awake() {
    // The instance is set at once, so the input hooks can find the interface before its own wiring
    // has run. The wiring waits for the Links stage because it needs Level::Instance().
    instance = this;
    Initializer::Register<&LevelUI::InitializeLevelUI>(this, StartupStage::Links);
}

void LevelUI::OnDestroy() {
    StopAllRoutines();
    // The level may go while play holds the keys back; without this, an event system that outlives
    // it would keep ignoring arrow keys and pad in the next scene.
    if (Engine::EventSystem* system = keysHeldFrom.Get()) system->sendNavigationEvents = true;
}

// Takes null, so a screen or control left unassigned is skipped and callers need no check of their
// own. It switches the whole object, and with it everything below it.
void LevelUI::Show(Engine::Component* element, bool visible) {
    if (element) element->gameObject().SetActive(visible);
}

// The listener keeps a Ref and not the bare pointer, so a press that arrives after the interface
// is gone does nothing. An unassigned button is left out quietly.
void LevelUI::Connect(Engine::Button* button, void (LevelUI::*action)(), LevelUI* self) {
    if (!button) return;
    Engine::Ref<LevelUI> ui(self);
    button->AddListener([ui, action] {
        if (LevelUI* target = ui.Get()) (target->*action)();
    });
}

void LevelUI::InitializeLevelUI() {
    GameManager* manager = GameManager::IsInitialized() ? GameManager::Instance() : nullptr;
    // The coins owned before this level. GameOver adds the level's own coins to them: 120 here and
    // 30 collected are saved as 150.
    coinsAtStart = manager ? manager->AccumlatedCoins() : 0;
    if (Level* level = Level::Instance()) {
        level->OnPlayerSpawn.Subscribe(CoreDelegate::Bind<&LevelUI::UpdateHud>(this));
        level->OnPlayerLivesChange.Subscribe(CoreDelegate::Bind<&LevelUI::UpdatePlayerLives>(this));
        level->OnScoreChange.Subscribe(CoreDelegate::Bind<&LevelUI::UpdateScore>(this));
        level->OnCoinsChange.Subscribe(CoreDelegate::Bind<&LevelUI::UpdateCoins>(this));
        level->OnGameOver.Subscribe(CoreDelegate::Bind<&LevelUI::GameOver>(this));
        // With the infinite spawner the level-complete screen is never subscribed, so such a level
        // reaches its results through GameOver alone.
        if (!Level::IsUsingInfiniteSpawner())
            level->OnLevelEnd.Subscribe(CoreDelegate::Bind<&LevelUI::FiniteLevelComplete>(this));
    } else {
        Engine::Log::Write(
            "LevelUI: level instance is needed, a level UI cannot function without the level instance.");
    }
    Connect(hudPauseButton.Get(), &LevelUI::Pause, this);
    // Written once, at start: the display keeps the high score the level began with, even when the
    // running score passes it.
    Write(highScore.Get(), Labelled("High Score: ", manager ? manager->CurrentHighScore() : 0));

    Show(pauseGameCanvas.Get(), false);
    Connect(pauseGameResumeButton.Get(), &LevelUI::Resume, this);
    Connect(pauseGameMainButton.Get(), &LevelUI::MainMenu, this);
    Connect(pauseGameRetryButton.Get(), &LevelUI::Retry, this);
    ConnectVolumeSliders();

    Show(gameOverCanvas.Get(), false);
    // Blank until GameOver fills them in, so no text from the scene file shows through. The
    // level-complete texts below are treated alike.
    Write(gameOverCurrentScore.Get(), "");
    Write(gameOverHighScore.Get(), "");
    Connect(gameOverRetryButton.Get(), &LevelUI::Retry, this);
    Connect(gameOverMainButton.Get(), &LevelUI::MainMenu, this);

    Show(levelCompleteCanvas.Get(), false);
    Write(levelCompleteCurrentScore.Get(), "");
    Write(levelCompleteHighScore.Get(), "");
    Connect(levelCompleteMainButton.Get(), &LevelUI::MainMenu, this);
    Connect(levelCompleteRetryButton.Get(), &LevelUI::Retry, this);
    Connect(levelCompleteNextLevelButton.Get(), &LevelUI::NextLevel, this);
    if (Practice::IsActive()) ShowPracticeLabel();
    // Both screens get their own copy, since only one of them will come up. Either is null when
    // the run cannot be saved or the main button is missing, and SaveReplay skips null ones.
    gameOverSaveReplayButton = AddSaveReplayButton(gameOverMainButton.Get());
    levelCompleteSaveReplayButton = AddSaveReplayButton(levelCompleteMainButton.Get());

    if (isForcedIntoCameraAspectRatio) FitToForcedAspect();
    // From here until GameOver or FiniteLevelComplete, Pause is accepted.
    isPauseAllowed = true;
    GiveKeysToScreens(false);
}

// The event system is remembered on each call, so that OnDestroy gives the keys back to the same
// one that was changed here, even if another is current by then. Going back to play also drops the
// selection; otherwise the button pressed last would keep the focus during the level.
void LevelUI::GiveKeysToScreens(bool screenUp) {
    Engine::EventSystem* system = Engine::EventSystem::Current();
    if (!system) return;
    keysHeldFrom = system;
    system->sendNavigationEvents = screenUp;
    if (!screenUp) system->SetSelectedGameObject(nullptr);
}

void LevelUI::Update() {
    // Asked on each frame without looking at the state of the level, because Pause itself turns
    // the request down once the level has ended.
    if (PlayerInput::IsCancelPressed) Pause();
}

void LevelUI::LateUpdate() {
    // isFitted stays false until the first fit, so a level with isForcedIntoCameraAspectRatio
    // switched off is never fitted from here.
    if (isFitted && (Engine::Graphics::ScreenWidth() != fittedScreenWidth ||
                     Engine::Graphics::ScreenHeight() != fittedScreenHeight))
        FitToForcedAspect();
}

void LevelUI::UpdateHud(const EventArgs* args) {
    const auto* spawn = dynamic_cast<const PlayerSpawnArgs*>(args);
    if (!spawn) return;
    // Both sliders are bound again at each spawn, because every new ship is a different Player
    // component and the sliders must follow the one now in play.
    healthSlider.Initialize(spawn->PlayerComponent);
    shieldSlider.Initialize(spawn->PlayerComponent);
    // The ship's activation came before this announcement: show what it has now.
    if (Player* player = spawn->PlayerComponent) {
        Vitals v = player->CurrentVitals();
        healthSlider.UpdateSlider(v.Health(), v.FullHealth());
        shieldSlider.UpdateSlider(v.Shield(), v.FullShield());
    }
    // The spawn arguments carry the lives as well, so the counter is right from the first spawn
    // without waiting for a change of lives.
    UpdatePlayerLives(args);
}

void LevelUI::UpdatePlayerLives(const EventArgs* args) {
    // The lives event must carry PlayerSpawnArgs, the same type as the spawn event; with other
    // arguments the counter stays as it is.
    if (const auto* spawn = dynamic_cast<const PlayerSpawnArgs*>(args))
        Write(playerLives.Get(), Labelled("X", spawn->PlayerLives));
}

void LevelUI::UpdateScore(const EventArgs* args) {
    if (const auto* score = dynamic_cast<const ScoreArgs*>(args))
        Write(playerScore.Get(), Labelled("Score : ", score->CurrentScore));
}

void LevelUI::UpdateCoins(const EventArgs* args) {
    if (const auto* coins = dynamic_cast<const CoinsArgs*>(args))
        Write(playerCoins.Get(), Labelled("Coins : ", coins->CurrentCoins));
}

// The guard keeps the pause screen from opening over the game-over or level-complete screen. The
// keys go to the interface and the focus to Resume, so a player without a pointer can leave the
// screen again. The event comes last, when the game already stands still.
void LevelUI::Pause() {
    if (!isPauseAllowed) return;
    Show(pauseGameCanvas.Get(), true);
    GiveKeysToScreens(true);
    if (Engine::Button* resume = pauseGameResumeButton.Get())
        GameManager::SetSelectedUI(&resume->gameObject());
    TimeManager::Pause();
    PauseMusic(true);
    HideVirtualControls();
    RaiseOnUIEvent(LevelUIEvent::PauseButtonPressed);
}

// Undoes Pause step by step. ShowVirtualControls decides for itself whether this player needs the
// controls, so it can be called without a check.
void LevelUI::Resume() {
    TimeManager::UnPause();
    PauseMusic(false);
    ShowVirtualControls();
    RaiseOnUIEvent(LevelUIEvent::ResumeButtonPressed);
    if (Engine::UIRect* pause = pauseGameCanvas.Get())
        pause->gameObject().SetActive(false);
    else
        Engine::Log::Write("LevelUI: the pause screen is needed to resume.");
    // Last, to take the focus off the Resume button just used: the same key may steer or fire
    // again from here on.
    GiveKeysToScreens(false);
}

// The event goes out before the scene change is asked for, while the level's listeners are still
// there to hear it. Time is released afterwards, since this button also stands on the pause screen
// and the next scene would otherwise begin with time stopped. Retry follows the same order.
void LevelUI::MainMenu() {
    RaiseOnUIEvent(LevelUIEvent::MainMenuButtonPressed);
    if (GameManager::IsInitialized()) GameManager::Instance()->ToMainScene();
    TimeManager::UnPause();
}

void LevelUI::Retry() {
    RaiseOnUIEvent(LevelUIEvent::RetryButtonPressed);
    if (GameManager::IsInitialized()) GameManager::Instance()->ReloadLevel();
    TimeManager::UnPause();
}

// Time needs no release here: the button belongs to the level-complete screen, which comes up
// without pausing it.
void LevelUI::NextLevel() {
    RaiseOnUIEvent(LevelUIEvent::NextLevelButtonPressed);
    if (GameManager::IsInitialized()) GameManager::Instance()->ToNextLevel();
}

// Clones the main-menu button to keep its look, then gives the copy its own place, size, label and
// action. Returns null when there is no model to copy or the session cannot be saved, and the
// screen then simply has no such button.
Engine::Button* LevelUI::AddSaveReplayButton(Engine::Button* below) {
    if (!below || !Replays::CanSaveSession()) return nullptr;
    Engine::GameObject& model = below->gameObject();
    Engine::Transform* parent = model.transform.parent();
    Engine::GameObject* copy = Engine::Instantiate(model, parent ? &parent->gameObject() : nullptr);
    copy->SetName("Save Replay");
    Engine::UIRect* rect = copy->GetComponent<Engine::UIRect>();
    const Engine::UIRect* modelRect = model.GetComponent<Engine::UIRect>();
    if (rect && modelRect) {
        // Lower and smaller than the button above it, in the middle of the room left at the bottom of the
        // card, with a margin above and below that its focus outline does not cross.
        constexpr float Margin = 24;
        Engine::Vector2 size = modelRect->sizeDelta();
        Engine::Vector2 smaller{size.x * 0.75f, size.y * 0.62f};
        Engine::Vector2 at = modelRect->anchoredPosition();
        // Treats the anchored position as the middle of the button. One of 200 by 80 at y -150 has
        // its bottom edge at -190.
        const float modelBottom = at.y - size.y * 0.5f;
        // The place used when the card cannot be measured: a gap of 12 below the model. In the
        // same example the copy is 49.6 high and its middle lies at -190 - 24.8 - 12 = -226.8.
        float y = modelBottom - smaller.y * 0.5f - 12.0f;
        const Engine::UIRect* card = parent ? parent->gameObject().GetComponent<Engine::UIRect>() : nullptr;
        const bool centred = modelRect->anchorMin == Engine::Vector2{0.5f, 0.5f} &&
                             modelRect->anchorMax == Engine::Vector2{0.5f, 0.5f};
        // With both anchors in the middle of the card, positions count from the card's centre, so
        // the button's edge and the card's edge can be compared. A card 600 high ends at -300,
        // which leaves 110 of room below -190. Less two margins that is 62, so the copy keeps its
        // 49.6 and sits halfway, at -245. With only 80 of room it would shrink to 32.
        if (card && centred) {
            const float cardBottom = -card->sizeDelta().y * 0.5f;
            const float room = modelBottom - cardBottom;
            smaller.y = std::min(smaller.y, room - 2 * Margin);
            y = (modelBottom + cardBottom) * 0.5f;
        }
        rect->SetSizeDelta(smaller);
        rect->SetAnchoredPosition({at.x, y});
    }
    std::vector<Engine::Text*> labels;
    copy->GetComponentsInChildren(labels, true);
    for (Engine::Text* label : labels) {
        label->SetText("Save replay");
        label->fontSize *= 0.75f;
    }
    Engine::Button* button = copy->GetComponent<Engine::Button>();
    // Connected from the instance and not kept anywhere else: the caller must store the returned
    // button, or SaveReplay cannot relabel and disable it.
    Connect(button, &LevelUI::SaveReplay, this);
    return button;
}

void LevelUI::ShowPracticeLabel() {
    // Made like the high-score line and shown just under it, so it reads as part of the display.
    Engine::Text* model = highScore.Get();
    // The high-score line is the pattern for the label, so without it there is no practice label
    // either.
    if (!model) return;
    Engine::GameObject& original = model->gameObject();
    Engine::Transform* parent = original.transform.parent();
    Engine::GameObject* label = Engine::Instantiate(original, parent ? &parent->gameObject() : nullptr);
    label->SetName("Practice");
    if (auto* text = label->GetComponent<Engine::Text>()) {
        text->SetText("PRACTICE");
        text->color = Engine::Color{1.0f, 0.70f, 0.28f, 1.0f};
    }
    if (auto* rect = label->GetComponent<Engine::UIRect>()) {
        const auto* from = original.GetComponent<Engine::UIRect>();
        Engine::Vector2 at = from->anchoredPosition();
        // One line height lower: a line at y -40 with a height of 30 puts the label at -70.
        rect->SetAnchoredPosition({at.x, at.y - from->sizeDelta().y});
        // A shorter word than the high-score line: as wide as it needs, clear of the bars beside it.
        rect->SetSizeDelta({from->sizeDelta().x * 0.6f, from->sizeDelta().y});
    }
}

void LevelUI::SaveReplay() {
    // An empty path means that nothing was written, and the label then says so. Both screens'
    // buttons are updated whichever was pressed, and both are disabled after a failure too, so a
    // run gets one attempt.
    std::filesystem::path saved = Replays::SaveSession();
    for (Engine::Button* button : {gameOverSaveReplayButton.Get(), levelCompleteSaveReplayButton.Get()}) {
        if (!button) continue;
        std::vector<Engine::Text*> labels;
        button->gameObject().GetComponentsInChildren(labels, true);
        for (Engine::Text* label : labels)
            label->SetText(saved.empty() ? "Replay not saved" : "Replay saved");
        button->SetInteractable(false); // one run, one file
    }
    // The focus goes back to a button that still works.
    bool gameOverUp = gameOverCanvas && gameOverCanvas->gameObject().activeInHierarchy();
    // The game-over canvas being active tells which screen the press came from; if it is not, the
    // level-complete screen's main button takes the focus.
    if (Engine::Button* main = gameOverUp ? gameOverMainButton.Get() : levelCompleteMainButton.Get())
        GameManager::SetSelectedUI(&main->gameObject());
}

void LevelUI::GameOver(const EventArgs*) {
    Level* level = Level::Instance();
    if (!level) return;
    GameManager* manager = GameManager::Instance();
    // The results go in before the high score is read on the next line, so the screen can show a
    // record set in this very run. The coins are the sum of those owned at the start and those
    // collected, held at the limit of the type instead of wrapping round.
    manager->SaveLevelStats(level->CurrentScore(), SaturatingAdd(coinsAtStart, level->CurrentCoins()), false);
    int best = manager->CurrentHighScore();
    // Cleared before the screen appears, so that Cancel cannot open the pause screen on top of it.
    isPauseAllowed = false;
    HideVirtualControls();
    RaiseOnUIEvent(LevelUIEvent::GameOverCanvasAppear);
    Show(gameOverCanvas.Get(), true);
    GiveKeysToScreens(true);
    if (Engine::Button* retry = gameOverRetryButton.Get()) GameManager::SetSelectedUI(&retry->gameObject());
    Write(gameOverCurrentScore.Get(), FormatScore(level->CurrentScore()));
    Write(gameOverHighScore.Get(), FormatScore(best));
}

// Follows the steps of GameOver but saves no results itself; it only reads the manager's high
// score. The scores are written as plain integers, so 12345678 shows all its digits here and not
// the short form of FormatScore.
void LevelUI::FiniteLevelComplete(const EventArgs*) {
    isPauseAllowed = false;
    HideVirtualControls();
    RaiseOnUIEvent(LevelUIEvent::LevelCompleteAppear);
    Show(levelCompleteCanvas.Get(), true);
    GiveKeysToScreens(true);
    if (Engine::Button* next = levelCompleteNextLevelButton.Get())
        GameManager::SetSelectedUI(&next->gameObject());
    if (Level* level = Level::Instance()) {
        if (Engine::Text* current = levelCompleteCurrentScore.Get())
            current->SetText(std::to_string(level->CurrentScore()));
        else
            Engine::Log::Write("LevelUI: the level complete screen needs its current score text.");
        if (GameManager::IsInitialized()) {
            if (Engine::Text* best = levelCompleteHighScore.Get())
                best->SetText(std::to_string(GameManager::Instance()->CurrentHighScore()));
            else
                Engine::Log::Write("LevelUI: the level complete screen needs its high score text.");
        }
    }
}

// The wish is stored as well as applied, because the controls are hidden by each screen and
// ShowVirtualControls must know whether to bring them back. The fire button needs both flags:
// without the controls it is hidden even when asked for.
void LevelUI::SetActiveVirtualControls(bool needed, bool isFireButtonNeeded) {
    areVirtualControlsNeeded = needed;
    Show(virtualControlsCanvas.Get(), needed);
    Show(virtualFire1Button.Get(), needed && isFireButtonNeeded);
}

void LevelUI::HideVirtualControls() {
    // areVirtualControlsNeeded is left alone, so hiding is only for the time being. The input
    // handler resets its virtual input in the same step, since a finger may still be on the stick
    // when the canvas goes.
    Show(virtualControlsCanvas.Get(), false);
    if (InputHandler* handler = InputHandler::Instance()) handler->ResetVirtualInput();
}

void LevelUI::ShowVirtualControls() {
    // A player who steers with keys or a pad never had the controls, and Resume must not make them
    // appear.
    if (!virtualControlsCanvas || !areVirtualControlsNeeded) return;
    Show(virtualControlsCanvas.Get(), true);
    if (InputHandler* handler = InputHandler::Instance()) handler->ReactivateMobileControls();
}

Joystick* LevelUI::VirtualJoystick() const {
    return virtualJoyStick.Get();
}
HoldButton* LevelUI::VirtualFire1Button() const {
    return virtualFire1Button.Get();
}

} // namespace Orvane

namespace Orvane {

// The listeners capture nothing of this object and look the audio manager up at each change, so
// moving a slider in a level without one has no effect. The slider's value is passed on unchanged,
// so its range has to be in decibels.
void LevelUI::ConnectVolumeSliders() {
    // The sliders set the volumes at once; the settings file is not touched from here.
    if (Engine::Slider* music = pauseMusicSlider.Get())
        music->onValueChanged.AddListener([](float decibels) {
            if (AudioManager::IsInitialized()) AudioManager::Instance()->SetMusicVolume(decibels);
        });
    if (Engine::Slider* effects = pauseSoundFXSlider.Get())
        effects->onValueChanged.AddListener([](float decibels) {
            if (AudioManager::IsInitialized()) AudioManager::Instance()->SetSfxVolume(decibels);
        });
}

void LevelUI::PauseMusic(bool pause) {
    // Checked here once, so Pause and Resume work the same in a level started without audio.
    if (!AudioManager::IsInitialized()) return;
    if (pause)
        AudioManager::Instance()->PauseMusic();
    else
        AudioManager::Instance()->UnPauseMusic();
}
void LevelUI::FitToForcedAspect() {
    // The size is noted before anything can return early. Otherwise LateUpdate would see a
    // difference on every frame and fit again each time.
    fittedScreenWidth = Engine::Graphics::ScreenWidth();
    fittedScreenHeight = Engine::Graphics::ScreenHeight();
    // The offsets are recorded on the first fit only, while they are still as designed. Recording
    // them again later would take narrowed offsets for the design, and each resize would narrow
    // the screens further.
    if (!isFitted) {
        isFitted = true;
        for (Engine::UIRect* screen : {hudCanvas.Get(), pauseGameCanvas.Get(), gameOverCanvas.Get(),
                                       levelCompleteCanvas.Get(), virtualControlsCanvas.Get()})
            if (screen) designedOffsets.push_back({screen, screen->offsetMin, screen->offsetMax});
    }
    // Put back before the checks below, so that a return there leaves the screens at their full
    // designed width and not at the strip of the previous window size.
    for (DesignedOffsets& designed : designedOffsets)
        if (Engine::UIRect* screen = designed.screen.Get()) {
            screen->offsetMin = designed.offsetMin;
            screen->offsetMax = designed.offsetMax;
        }
    LevelCamera* camera = LevelCamera::Instance();
    Engine::UIRect* hud = hudCanvas.Get();
    // Only a vertical level is shown in a strip narrower than the screen; a horizontal one keeps the
    // whole width for its interface. A vertical level without a forced ratio is fitted too: a window
    // turned wide after start-up shows it in a strip all the same.
    if (!camera || !hud || !Level::IsVertical() || camera->ShownAspect() <= 0) return;
    // Measured once on the display's canvas and used for all the screens, which keeps their edges
    // in line with one another.
    Engine::Rect r = hud->CanvasRect();
    float unused = camera->GetUnusedWidth({r.width, r.height});
    for (DesignedOffsets& designed : designedOffsets)
        if (Engine::UIRect* screen = designed.screen.Get())
            LevelCamera::AdujstCanvasToForceAspect(screen->offsetMin, screen->offsetMax, unused);
}

} // namespace Orvane
