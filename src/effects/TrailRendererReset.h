// Clears the trail of its object whenever the object is disabled, so a pooled object placed somewhere new
// does not draw a streak from where it was.
#pragma once
#include "platform/fx/TrailRenderer.h"
#include "platform/scene/Component.h"

namespace Orvane {

class TrailRendererReset : public Engine::Component {
    ENGINE_COMPONENT(TrailRendererReset)
public:
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::TrailRenderer> tr;
};

} // namespace Orvane
