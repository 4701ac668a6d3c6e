// The settings screen: music and sound-effect volume (live while sliding), input method, difficulty and
// automatic fire. The player's choices reach the settings file only when leaving with back.
//
// The volumes go to the scene's audio manager through VolumeHooks, which the audio side installs; with no
// hook set a slider still moves and is saved, it just changes nothing audible.
#pragma once
#include "shell/DifficultyLevel.h"
#include "shell/GameSettings.h"
#include "shell/MainMenuSubMenu.h"

#include <functional>
#include <vector>

namespace Engine {
class Button;
class Slider;
class Text;
class Toggle;
} // namespace Engine

namespace Orvane {

class SettingsMenu : public MainMenuSubMenu {
    ENGINE_COMPONENT(SettingsMenu)
public:
    // Each takes decibels.
    struct VolumeHooks {
        std::function<void(float)> master;
        std::function<void(float)> music;
        std::function<void(float)> soundFX;
    };
    // Returns the hooks it replaces.
    static VolumeHooks SetVolumeHooks(VolumeHooks hooks);

    void Reflect(Engine::Fields& f) override;
    Engine::Button* CancelButton() const override;
    void Start() override;

    void NextInputMethod();
    void PreviousInputMethod();
    void NextDifficultyLevel();
    void PreviousDifficultyLevel();
    void AutoFireChange(bool value);
    void SaveSettings();
    void UpdateMusicVolume(float value);
    void UpdateSoundFXVolume(float value);
    void UpdateMasterVolume(float value);

    InputMethod ChosenInputMethod() const;
    int CurrentDifficultyLevelIndex() const { return currentDifficultyLevelIndex; }

private:
    void LoadSettings();
    void ConnectControls();
    void StepInputMethod(int step);
    void StepDifficulty(int step);
    void ChooseInputMethod(InputMethod method);
    void ChooseDifficulty(DifficultyName difficulty);

    static inline VolumeHooks volumeHooks;

    Engine::Ref<Engine::Slider> musicSlider;
    Engine::Ref<Engine::Slider> soundFXSlider;
    Engine::Ref<Engine::Button> inputMethodNextButton;
    Engine::Ref<Engine::Button> inputMethodPreviousButton;
    Engine::Ref<Engine::Text> inputMethodText;
    Engine::Ref<Engine::Button> difficultyNextButton;
    Engine::Ref<Engine::Button> difficultyPreviousButton;
    Engine::Ref<Engine::Text> difficultyText;
    Engine::Ref<Engine::Toggle> autoFireToggle;
    Engine::Ref<Engine::Button> backButton;
    int currentInputMethodIndex = 0;
    std::vector<InputMethod> availableInputMethodsArray{InputMethod::Controls, InputMethod::Pointer};
    int currentDifficultyLevelIndex = 0;
    std::vector<DifficultyName> availableDifficultyNamesArray{DifficultyName::Easy, DifficultyName::Normal,
                                                              DifficultyName::Hard};
};

} // namespace Orvane
