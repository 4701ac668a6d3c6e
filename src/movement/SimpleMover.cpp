/*
 * Registers the mover as a component and identifies it to side-spawning code by its object's name.
 */
#include "movement/SimpleMover.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SimpleMover);

const std::string& SimpleMover::SideSpawnableName() const {
    return gameObject().Name();
}

} // namespace Orvane
