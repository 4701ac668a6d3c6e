/*
 * Keeps three things in step: the widgets of the settings screen, the game manager's settings
 * record in memory, and the settings file. Start fills the widgets from the record and then
 * attaches the handlers. From there a step button or the toggle changes the record at once, while
 * a slider only passes its value to the volume hooks. SaveSettings, run by the back button,
 * collects the current values and has the manager write the record. Input method and difficulty
 * are held as positions in two lists, and the step methods move along them.
 */
#include "shell/SettingsMenu.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/GameManager.h"
#include "shell/MainMenu.h"

#include <algorithm>
#include <utility>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SettingsMenu);

namespace {

const char* InputMethodName(InputMethod method) {
    return method == InputMethod::Pointer ? "Pointer" : "Controls";
}

// The handler is a template argument, so one helper serves the buttons whose handlers take no
// parameter. The listener holds a Ref instead of the raw pointer and checks it at each press, so a
// press that finds no menu does nothing. A button that is not set is skipped.
template <auto Method>
void Connect(const Engine::Ref<Engine::Button>& button, SettingsMenu* menu) {
    if (Engine::Button* b = button.Get())
        b->AddListener([self = Engine::Ref<SettingsMenu>(menu)] {
            if (SettingsMenu* m = self.Get()) (m->*Method)();
        });
}

// The auto parameter lets one helper pass on both a slider's float and the toggle's bool.
template <auto Method, class Widget>
void ConnectValue(const Engine::Ref<Widget>& widget, SettingsMenu* menu) {
    if (Widget* w = widget.Get())
        w->onValueChanged.AddListener([self = Engine::Ref<SettingsMenu>(menu)](auto value) {
            if (SettingsMenu* m = self.Get()) (m->*Method)(value);
        });
}

} // namespace

// The hooks are static, so all settings menus share them and they can be installed before a menu
// exists. A caller can keep the returned hooks and put them back later.
SettingsMenu::VolumeHooks SettingsMenu::SetVolumeHooks(VolumeHooks hooks) {
    return std::exchange(volumeHooks, std::move(hooks));
}

void SettingsMenu::Reflect(Engine::Fields& f) {
    f.Field("musicSlider", musicSlider);
    f.Field("soundFXSlider", soundFXSlider);
    f.Field("inputMethodNextButton", inputMethodNextButton);
    f.Field("inputMethodPreviousButton", inputMethodPreviousButton);
    f.Field("inputMethodText", inputMethodText);
    f.Field("difficultyNextButton", difficultyNextButton);
    f.Field("difficultyPreviousButton", difficultyPreviousButton);
    f.Field("difficultyText", difficultyText);
    f.Field("autoFireToggle", autoFireToggle);
    f.Field("backButton", backButton);
}

void SettingsMenu::Start() {
    // Loading first, so that filling the controls calls none of their handlers.
    LoadSettings();
    ConnectControls();
}

void SettingsMenu::LoadSettings() {
    GameSettings& settings = GameManager::Instance()->CurrentGameSettings();
    if (Engine::Slider* slider = musicSlider.Get()) slider->SetValueWithoutNotify(settings.MusicVolume);
    if (Engine::Slider* slider = soundFXSlider.Get()) slider->SetValueWithoutNotify(settings.SfxVolume);
    if (Engine::Toggle* toggle = autoFireToggle.Get()) toggle->SetIsOnWithoutNotify(settings.IsAutoFiring);
    ChooseInputMethod(settings.CurrentInputMehtod);
    // A record edited by hand may name a difficulty that does not exist: it is shown, and kept, as the
    // nearest one there is.
    const int last = static_cast<int>(availableDifficultyNamesArray.size()) - 1;
    // An empty list makes last -1, and clamping to a range from 0 to -1 would be undefined.
    if (last >= 0) {
        // With three difficulties last is 2, so a stored 7 becomes 2 and a stored -1 becomes 0.
        // settings is a reference, so the record in memory is corrected right away.
        settings.DifficultyLevel = std::clamp(settings.DifficultyLevel, 0, last);
        currentDifficultyLevelIndex = settings.DifficultyLevel;
        ChooseDifficulty(
            availableDifficultyNamesArray[static_cast<std::size_t>(currentDifficultyLevelIndex)]);
    }
}

void SettingsMenu::ConnectControls() {
    if (Engine::Button* back = backButton.Get())
        back->AddListener([self = Engine::Ref<SettingsMenu>(this)] {
            if (SettingsMenu* menu = self.Get()) {
                menu->OpenMainMenu();
                menu->SaveSettings();
            }
        });
    ConnectValue<&SettingsMenu::UpdateMusicVolume>(musicSlider, this);
    ConnectValue<&SettingsMenu::UpdateSoundFXVolume>(soundFXSlider, this);
    Connect<&SettingsMenu::NextInputMethod>(inputMethodNextButton, this);
    Connect<&SettingsMenu::PreviousInputMethod>(inputMethodPreviousButton, this);
    Connect<&SettingsMenu::NextDifficultyLevel>(difficultyNextButton, this);
    Connect<&SettingsMenu::PreviousDifficultyLevel>(difficultyPreviousButton, this);
    ConnectValue<&SettingsMenu::AutoFireChange>(autoFireToggle, this);
}

InputMethod SettingsMenu::ChosenInputMethod() const {
    // An empty list puts even index 0 out of range, so callers get Controls instead of a read past
    // the end.
    if (currentInputMethodIndex < 0 ||
        currentInputMethodIndex >= static_cast<int>(availableInputMethodsArray.size()))
        return InputMethod::Controls;
    return availableInputMethodsArray[static_cast<std::size_t>(currentInputMethodIndex)];
}

void SettingsMenu::ChooseInputMethod(InputMethod method) {
    auto found = std::find(availableInputMethodsArray.begin(), availableInputMethodsArray.end(), method);
    // A method that is not in the list leaves index and label as they were, so the next save
    // stores the method at the old index.
    if (found == availableInputMethodsArray.end()) return;
    currentInputMethodIndex = static_cast<int>(found - availableInputMethodsArray.begin());
    if (Engine::Text* text = inputMethodText.Get()) text->SetText(InputMethodName(method));
}

void SettingsMenu::ChooseDifficulty(DifficultyName difficulty) {
    auto found =
        std::find(availableDifficultyNamesArray.begin(), availableDifficultyNamesArray.end(), difficulty);
    if (found == availableDifficultyNamesArray.end()) return;
    // The index is a position in the list, while the label is looked up by the enum's own value.
    // The record stores the position, so reordering the list would change what an already saved
    // number means.
    currentDifficultyLevelIndex = static_cast<int>(found - availableDifficultyNamesArray.begin());
    if (Engine::Text* text = difficultyText.Get())
        text->SetText(EnumNames(DifficultyName{})[static_cast<std::size_t>(difficulty)]);
}

// Past either end of a list nothing changes and no press is announced, as with the ship list.
void SettingsMenu::NextInputMethod() {
    StepInputMethod(1);
}

void SettingsMenu::PreviousInputMethod() {
    StepInputMethod(-1);
}

void SettingsMenu::StepInputMethod(int step) {
    const int target = currentInputMethodIndex + step;
    // With two methods and index 1, a step of 1 gives target 2, which equals the size, so the
    // method returns before the event is raised.
    if (target < 0 || target >= static_cast<int>(availableInputMethodsArray.size())) return;
    MainMenu::RaiseOnUIEvent(MainUIEvent::ButtonPressed);
    ChooseInputMethod(availableInputMethodsArray[static_cast<std::size_t>(target)]);
    GameManager::Instance()->CurrentGameSettings().CurrentInputMehtod = ChosenInputMethod();
}

void SettingsMenu::NextDifficultyLevel() {
    StepDifficulty(1);
}

void SettingsMenu::PreviousDifficultyLevel() {
    StepDifficulty(-1);
}

void SettingsMenu::StepDifficulty(int step) {
    const int target = currentDifficultyLevelIndex + step;
    if (target < 0 || target >= static_cast<int>(availableDifficultyNamesArray.size())) return;
    MainMenu::RaiseOnUIEvent(MainUIEvent::ButtonPressed);
    ChooseDifficulty(availableDifficultyNamesArray[static_cast<std::size_t>(target)]);
    GameManager::Instance()->CurrentGameSettings().DifficultyLevel = currentDifficultyLevelIndex;
}

void SettingsMenu::AutoFireChange(bool value) {
    MainMenu::RaiseOnUIEvent(MainUIEvent::ToggleChange);
    GameManager::Instance()->CurrentGameSettings().IsAutoFiring = value;
}

void SettingsMenu::SaveSettings() {
    GameManager* manager = GameManager::Instance();
    GameSettings& settings = manager->CurrentGameSettings();
    // The volumes enter the record only here, since their change handlers do not write to it. A
    // widget that is not set leaves the record's value as it was.
    if (Engine::Slider* slider = musicSlider.Get()) settings.MusicVolume = slider->value();
    if (Engine::Slider* slider = soundFXSlider.Get()) settings.SfxVolume = slider->value();
    if (Engine::Toggle* toggle = autoFireToggle.Get()) settings.IsAutoFiring = toggle->isOn();
    settings.CurrentInputMehtod = ChosenInputMethod();
    settings.DifficultyLevel = currentDifficultyLevelIndex;
    manager->SaveGameSettings();
}

// The audio manager's volume setters, once the audio side has plugged them in.
void SettingsMenu::UpdateMusicVolume(float value) {
    // The slider's value is passed on unconverted, so the slider's range must be in the unit the
    // hook takes.
    if (volumeHooks.music) volumeHooks.music(value);
}

void SettingsMenu::UpdateSoundFXVolume(float value) {
    if (volumeHooks.soundFX) volumeHooks.soundFX(value);
}

void SettingsMenu::UpdateMasterVolume(float value) {
    if (volumeHooks.master) volumeHooks.master(value);
}

Engine::Button* SettingsMenu::CancelButton() const {
    return backButton.Get();
}

} // namespace Orvane
