// Keeps its object at a target's position plus a fixed displacement, every frame after the target has
// moved: a muzzle flash rides with its weapon while it lives, a part stays pinned to its carrier. Set up in
// content, the displacement is taken at creation from where the two stand (or zero when it snaps to the
// target); a pooled effect placed in code sets it directly. It lets go of its target when its object is
// disabled (a pooled effect is free to be placed anew) or when the target is gone.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

class ConstrainedPoint : public Engine::Component {
    ENGINE_COMPONENT(ConstrainedPoint)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Moves the object to the target at once, so the first frame is already in place.
    void Follow();

    Engine::Ref<Engine::GameObject> Target;
    bool SnapToTargetPosition = false;
    Engine::Vector3 DisplacementFromTarget{};
};

} // namespace Orvane
