/*
 * Extends the shared start-up stage: after the volumes it rebuilds a table with one slot per
 * interface event, subscribes to the level interface's event and starts the music. When the event
 * is raised, the handler reads the event from the record, looks up its slot and passes the clip to
 * the interface source.
 */
#include "audio/LevelAudioManager.h"

#include "ui/LevelUI.h"

#include "core/EventArgs.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(LevelAudioManager);

namespace {
std::size_t Slot(LevelUIEvent uiEvent) {
    return static_cast<std::size_t>(uiEvent);
}
} // namespace

LevelAudioManager::LevelAudioManager() {
    for (LevelUIEvent uiEvent : {LevelUIEvent::GameOverCanvasAppear, LevelUIEvent::LevelCompleteAppear,
                                 LevelUIEvent::PauseButtonPressed, LevelUIEvent::ResumeButtonPressed,
                                 LevelUIEvent::RetryButtonPressed, LevelUIEvent::MainMenuButtonPressed,
                                 LevelUIEvent::NextLevelButtonPressed})
        uiAudioClips.emplace_back(uiEvent);
}

void LevelAudioManager::Reflect(Engine::Fields& f) {
    AudioManager::Reflect(f);
    f.Field("uiAudioClips", uiAudioClips);
}

void LevelAudioManager::Initialize() {
    AudioManager::Initialize();
    // Cleared first, because a slot left from an earlier run would make its binding look like a
    // duplicate.
    for (auto& entry : _uiClipsDictionary)
        entry.reset();
    const auto names = EnumNames(LevelUIEvent{});
    for (const volumetricACTriggeredByLevelUIEvent& binding : uiAudioClips) {
        std::size_t slot = Slot(binding.LevelUIEventTrigger());
        // The event's number is the index: 0 to 6 fit, 7 or more is skipped, and a negative number
        // wraps to a huge one and is skipped too.
        if (slot >= eventCount) continue;
        if (_uiClipsDictionary[slot]) {
            Engine::Log::Write(
                std::string("LevelAudioManager: you have two audio clip that use the same event :") +
                names[slot]);
            // The first binding in the list keeps the slot.
            continue;
        }
        _uiClipsDictionary[slot] = binding.Clip();
    }
    LevelUI::OnUIEvent.Subscribe(CoreDelegate::Bind<&LevelAudioManager::PlayUiSfx>(this));
    SetBackgroundMusic();
}

void LevelAudioManager::PlayUiSfx(const EventArgs* args) {
    // A null record also casts to null and ends in the log.
    const auto* uiArgs = dynamic_cast<const LevelUIEventArgs*>(args);
    if (!uiArgs) {
        Engine::Log::Write(
            "LevelAudioManager: you are trying to play a UI clip through LevelUI.OnUIEvent without "
            "passing the correct LevelUIEventArg.");
        return;
    }
    if (const std::optional<VolumetricAC>& clip = ClipFor(uiArgs->UIEvent)) PlayUIClip(*clip);
}

const std::optional<VolumetricAC>& LevelAudioManager::ClipFor(LevelUIEvent uiEvent) const {
    // Static, so the reference returned for an out-of-range event outlives the call.
    static const std::optional<VolumetricAC> none;
    std::size_t slot = Slot(uiEvent);
    return slot < eventCount ? _uiClipsDictionary[slot] : none;
}

void LevelAudioManager::OnDestroy() {
    // The interface's event is class-wide: a level loaded again must not play every clip twice.
    LevelUI::OnUIEvent.Unsubscribe(CoreDelegate::Bind<&LevelAudioManager::PlayUiSfx>(this));
}

} // namespace Orvane
