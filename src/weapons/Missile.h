// A munition steered by its missile mover; it destroys itself when its tracker reaches the target.
#pragma once
#include "weapons/Munition.h"

namespace Orvane {

class MissileMover;

class Missile : public Munition {
    ENGINE_COMPONENT(Missile)
public:
    void Awake() override;
    void Initialize(Engine::Vector3 weaponPosition, float firingRotation,
                    Engine::Vector2 emitDirection) override;
    void SelfDestruct(const EventArgs* args);

private:
    Engine::Ref<MissileMover> missileMover;
};

} // namespace Orvane
