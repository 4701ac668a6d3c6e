// Attaches bars to the agent on its own object (an enemy or a boss with a bar on screen).
#pragma once
#include "platform/scene/Component.h"
#include "ui/VitalsSlider.h"

#include <vector>

namespace Orvane {

class VitalsSliderController : public Engine::Component {
    ENGINE_COMPONENT(VitalsSliderController)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    const std::vector<VitalsSlider>& VitalsSliders() const { return vitalsSliders; }

private:
    std::vector<VitalsSlider> vitalsSliders;
    Engine::Ref<AgentCollidable> agent;
};

} // namespace Orvane
