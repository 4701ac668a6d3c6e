// The main menu's audio manager: the menu music and one interface clip per main menu event. It starts at
// the engine's start hook, apart from the staged start-up, which only applies the saved volumes here.
#pragma once
#include "audio/AudioManager.h"
#include "audio/VolumetricACTriggeredByMainUIEvent.h"

#include <array>
#include <optional>
#include <vector>

namespace Orvane {

class EventArgs;

class MainMenuAudioManager : public AudioManager {
    ENGINE_COMPONENT(MainMenuAudioManager)
public:
    MainMenuAudioManager();

    void Reflect(Engine::Fields& f) override;
    void Start() override;
    // Plays the clip bound to the menu event the record names; the main menu's event raises it.
    void PlayUISFX(const EventArgs* args);
    void OnDestroy() override;

    const std::optional<VolumetricAC>& ClipFor(MainUIEvent uiEvent) const;

    std::vector<VolumetricACTriggeredByMainUIEvent> uiAudioClips;

private:
    static constexpr std::size_t eventCount = 2;
    std::array<std::optional<VolumetricAC>, eventCount> _uiClipsDictionary;
};

} // namespace Orvane
