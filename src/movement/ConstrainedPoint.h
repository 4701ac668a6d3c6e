// Keeps its object at a fixed offset from a target object (or exactly on it), e.g. a weapon's effect
// pinned to the weapon whatever moves the weapon.
#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

class ConstrainedPoint : public Engine::Component {
    ENGINE_COMPONENT(ConstrainedPoint)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void Update() override;

    Engine::Ref<Engine::GameObject> Target;
    bool SnapToTargetPosition = false;
    Engine::Vector3 DisplacementFromTarget{};
};

} // namespace Orvane
