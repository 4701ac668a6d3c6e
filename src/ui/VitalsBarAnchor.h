// Keeps an agent's own bar (a slider on a small canvas carried by the agent) over the agent on the screen,
// a little above it, and shows it only once the agent has been hurt, so a fresh formation stays clean.
#pragma once
#include "platform/scene/Component.h"
#include "platform/base/Math.h"

namespace Engine {
class Slider;
class UIRect;
} // namespace Engine

namespace Orvane {

class VitalsBarAnchor : public Engine::Component {
    ENGINE_COMPONENT(VitalsBarAnchor)
public:
    void Reflect(Engine::Fields& f) override;
    void LateUpdate() override;

private:
    Engine::Ref<Engine::UIRect> bar;
    Engine::Ref<Engine::Slider> slider;
    // World units from the agent's centre to the bar's centre.
    Engine::Vector2 worldOffset{0, 0.8f};
    bool hideWhenFull = true;
};

} // namespace Orvane
