// Removes its own object a set time after it starts (decorations that play once).
#pragma once
#include "platform/scene/Component.h"

namespace Quilla {

class DelayDestory : public Engine::Component {
    ENGINE_COMPONENT(DelayDestory)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;

private:
    Engine::Routine DestroyAfterDelay();
    float _destoryDelayTime = 1;
};

} // namespace Quilla
