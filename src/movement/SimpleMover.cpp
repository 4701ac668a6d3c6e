#include "movement/SimpleMover.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SimpleMover);

void SimpleMover::Reflect(Engine::Fields& f) {
    MoverRotatableOnZ::Reflect(f);
    f.Field("InitialDirection", initialDirection);
}

const std::string& SimpleMover::SideSpawnableName() const {
    return gameObject().Name();
}

void SimpleMover::FindCurrentDirection() {
    CurrentDirection = Directions::FourDirectionToVector2(initialDirection);
}

} // namespace Orvane
