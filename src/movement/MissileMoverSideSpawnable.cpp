/*
 * Ties the missile's starting heading to the side it is launched from: both loading and the wave
 * set the direction through one setter, which also writes currentVector.
 */
#include "movement/MissileMoverSideSpawnable.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MissileMoverSideSpawnable);

void MissileMoverSideSpawnable::Reflect(Engine::Fields& f) {
    MissileMover::Reflect(f);
    FourDirection loaded = initialDirection;
    f.Field("initialDirection", loaded);
    // Only a load goes through the setter; another pass must not overwrite a heading that has
    // already bent.
    if (f.Loading()) SetInitialDirection(loaded);
}

void MissileMoverSideSpawnable::SetInitialDirection(FourDirection direction) {
    initialDirection = direction;
    currentVector = Directions::FourDirectionToVector2(direction);
}

const std::string& MissileMoverSideSpawnable::SideSpawnableName() const {
    return gameObject().Name();
}

} // namespace Orvane
