// The visible shield of a boss part: drawn while the part cannot be damaged yet (its phase is not open),
// gone the moment it can be, so the player sees at a glance what to shoot first.
#pragma once
#include "platform/scene/Component.h"

namespace Engine {
class SpriteRenderer;
}

namespace Orvane {

class Agent;

class BossPartShield : public Engine::Component {
    ENGINE_COMPONENT(BossPartShield)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::Ref<Agent> part;
    Engine::Ref<Engine::SpriteRenderer> sprite;
    float pulse = 0;
};

} // namespace Orvane
