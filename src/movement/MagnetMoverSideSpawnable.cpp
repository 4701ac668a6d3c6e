/*
 * Replaces the drift heading of MagnetMover with a stored side direction, leaving the radius test
 * and the pull to the base class.
 */
#include "movement/MagnetMoverSideSpawnable.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MagnetMoverSideSpawnable);

void MagnetMoverSideSpawnable::Reflect(Engine::Fields& f) {
    MagnetMover::Reflect(f);
    f.Field("InitialDirection", initialDirection);
}

const std::string& MagnetMoverSideSpawnable::SideSpawnableName() const {
    return gameObject().Name();
}

Engine::Vector2 MagnetMoverSideSpawnable::DriftDirection() const {
    // Read on each call, so a new initial direction takes effect at once; None gives no drift.
    return Directions::FourDirectionToVector2(initialDirection);
}

} // namespace Orvane
