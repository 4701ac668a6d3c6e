/*
 * Plays the menu music and answers menu events with clips. Start begins the music, files each
 * binding under its event's number and then subscribes, so the table is complete before an event
 * can reach the handler; the inherited Awake and Initialize take care of the mixer and the
 * volumes. The subscription lasts until the object is destroyed.
 */
#include "audio/MainMenuAudioManager.h"

#include "shell/MainMenu.h"

#include "core/EventArgs.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MainMenuAudioManager);

namespace {
std::size_t Slot(MainUIEvent uiEvent) {
    return static_cast<std::size_t>(uiEvent);
}
} // namespace

MainMenuAudioManager::MainMenuAudioManager() {
    // Both menu events get a binding up front, one for each of the two slots.
    uiAudioClips.emplace_back(MainUIEvent::ButtonPressed);
    uiAudioClips.emplace_back(MainUIEvent::ToggleChange);
}

void MainMenuAudioManager::Reflect(Engine::Fields& f) {
    AudioManager::Reflect(f);
    f.Field("uiAudioClips", uiAudioClips);
}

void MainMenuAudioManager::Start() {
    SetBackgroundMusic();
    for (auto& entry : _uiClipsDictionary)
        entry.reset();
    const auto names = EnumNames(MainUIEvent{});
    for (const VolumetricACTriggeredByMainUIEvent& binding : uiAudioClips) {
        std::size_t slot = Slot(binding.MainUIEventTrigger());
        // With two slots, numbers 0 and 1 are kept; any other would index outside the array.
        if (slot >= eventCount) continue;
        if (_uiClipsDictionary[slot]) {
            Engine::Log::Write(
                std::string("MainMenuAudioManager: you have two audio clip that use the same event :") +
                names[slot]);
            // An earlier binding in the list wins; this one is logged and dropped.
            continue;
        }
        _uiClipsDictionary[slot] = binding.Clip();
    }
    MainMenu::OnUIEvent.Subscribe(CoreDelegate::Bind<&MainMenuAudioManager::PlayUISFX>(this));
}

void MainMenuAudioManager::OnDestroy() {
    // The menu's event is class-wide: the menu loaded again must not play every clip twice.
    MainMenu::OnUIEvent.Unsubscribe(CoreDelegate::Bind<&MainMenuAudioManager::PlayUISFX>(this));
}

void MainMenuAudioManager::PlayUISFX(const EventArgs* args) {
    const auto* uiArgs = dynamic_cast<const MainUIEventArgs*>(args);
    // Reached for a null record as well, since the cast then yields null.
    if (!uiArgs) {
        Engine::Log::Write(
            "MainMenuAudioManager: you are trying to play a UI clip through MainMenuUI.OnUIEvent "
            "without passing the correct MainUIEventArg.");
        return;
    }
    // An event without a binding gives an empty optional and stays silent.
    if (const std::optional<VolumetricAC>& clip = ClipFor(uiArgs->UIEvent)) PlayUIClip(*clip);
}

const std::optional<VolumetricAC>& MainMenuAudioManager::ClipFor(MainUIEvent uiEvent) const {
    static const std::optional<VolumetricAC> none;
    std::size_t slot = Slot(uiEvent);
    return slot < eventCount ? _uiClipsDictionary[slot] : none;
}

} // namespace Orvane
