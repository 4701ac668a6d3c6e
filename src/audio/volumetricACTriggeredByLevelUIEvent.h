// A clip bound to one level interface event, played once on the audio manager's interface source.
#pragma once
#include "audio/VolumetricAC.h"
#include "core/EventEnums.h"

namespace Engine {
class Fields;
}

namespace Orvane {

class volumetricACTriggeredByLevelUIEvent {
public:
    volumetricACTriggeredByLevelUIEvent() = default;
    explicit volumetricACTriggeredByLevelUIEvent(LevelUIEvent trigger) : levelUIEventTrigger(trigger) {}

    void Reflect(Engine::Fields& f);

    const VolumetricAC& Clip() const { return volumetricAC; }
    LevelUIEvent LevelUIEventTrigger() const { return levelUIEventTrigger; }

    VolumetricAC volumetricAC;
    LevelUIEvent levelUIEventTrigger = LevelUIEvent{};
};

} // namespace Orvane
