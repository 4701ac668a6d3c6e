// Keeps its object at a target's position plus a fixed displacement, every frame after the target has
// moved. A muzzle flash uses it to ride with its weapon while it lives. It lets go of its target when its
// object is disabled (a pooled effect is free to be placed anew) or when the target is gone.
#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Orvane {

class ConstrainedPoint : public Engine::Component {
    ENGINE_COMPONENT(ConstrainedPoint)
public:
    void Reflect(Engine::Fields& f) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Moves the object to the target at once, so the first frame is already in place.
    void Follow();

    Engine::Ref<Engine::GameObject> Target;
    Engine::Vector3 DisplacementFromTarget{};
};

} // namespace Orvane
