// The level scenes' audio manager: the level music and one interface clip per level interface event.
#pragma once
#include "audio/AudioManager.h"
#include "audio/volumetricACTriggeredByLevelUIEvent.h"

#include <array>
#include <optional>
#include <vector>

namespace Orvane {

class EventArgs;

class LevelAudioManager : public AudioManager {
    ENGINE_COMPONENT(LevelAudioManager)
public:
    LevelAudioManager();

    void Reflect(Engine::Fields& f) override;
    // Stage 4: the saved volumes, the clip table, then the music.
    void Initialize() override;
    // Plays the clip bound to the interface event the record names; the level interface's event raises it.
    void PlayUiSfx(const EventArgs* args);
    void OnDestroy() override;

    const std::optional<VolumetricAC>& ClipFor(LevelUIEvent uiEvent) const;

    std::vector<volumetricACTriggeredByLevelUIEvent> uiAudioClips;

private:
    static constexpr std::size_t eventCount = 7;
    std::array<std::optional<VolumetricAC>, eventCount> _uiClipsDictionary;
};

} // namespace Orvane
