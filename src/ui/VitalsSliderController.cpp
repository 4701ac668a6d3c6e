/*
 * Hands the agent found on its own object to each bar loaded from content.
 */
#include "ui/VitalsSliderController.h"

#include "agents/AgentCollidable.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(VitalsSliderController);

void VitalsSliderController::Reflect(Engine::Fields& f) {
    f.Field("vitalsSliders", vitalsSliders);
}

void VitalsSliderController::Awake() {
    agent = GetComponent<AgentCollidable>();
    if (!agent) {
        Engine::Log::Write("VitalsSliderController: Was unable to find agent.");
        return;
    }
    // Taken by reference, because an initialised bar must keep its address; for the same reason
    // the vector must not grow or be reordered afterwards.
    for (VitalsSlider& bar : vitalsSliders)
        bar.Initialize(agent.Get());
}

} // namespace Orvane
