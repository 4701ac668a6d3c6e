// A clip bound to one main menu event, played once on the audio manager's interface source.
#pragma once
#include "audio/VolumetricAC.h"
#include "core/EventEnums.h"

namespace Engine {
class Fields;
}

namespace Orvane {

class VolumetricACTriggeredByMainUIEvent {
public:
    VolumetricACTriggeredByMainUIEvent() = default;
    explicit VolumetricACTriggeredByMainUIEvent(MainUIEvent trigger) : mainUIEventTrigger(trigger) {}

    void Reflect(Engine::Fields& f);

    const VolumetricAC& Clip() const { return volumetricAC; }
    MainUIEvent MainUIEventTrigger() const { return mainUIEventTrigger; }

    VolumetricAC volumetricAC;
    MainUIEvent mainUIEventTrigger = MainUIEvent{};
};

} // namespace Orvane
