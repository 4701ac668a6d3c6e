// A weapon that fires particles. Agents list theirs and hand them over when they leave play, so particles
// already in flight outlive the agent that fired them.
#pragma once
#include "platform/scene/Component.h"

namespace Orvane {

class WeaponParticle : public Engine::Component {
    ENGINE_COMPONENT(WeaponParticle)
public:
    // Lets the particles in flight finish, then removes the weapon; with none in flight that is at once.
    virtual void Decommision() { Engine::GameObject::Destroy(&gameObject()); }
};

} // namespace Orvane
