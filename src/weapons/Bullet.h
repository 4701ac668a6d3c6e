// A munition that flies straight at a fixed speed: one velocity write per shot, the collision world's
// kinematic body does the rest.
#pragma once
#include "weapons/Munition.h"

namespace Engine {
class Rigidbody2D;
}

namespace Orvane {

class Bullet : public Munition {
    ENGINE_COMPONENT(Bullet)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    void Initialize(Engine::Vector3 weaponPosition, float firingRotation,
                    Engine::Vector2 emitDirection) override;
    // The speed times the difficulty factor of its side.
    float Speed() const;

private:
    float speed = 5;
    Engine::Ref<Engine::Rigidbody2D> rb2D;
};

} // namespace Orvane
