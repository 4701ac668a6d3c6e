/*
 * Recomputes a unit direction each frame from the launch side and a growing sideways part, so
 * bending changes the path but not the speed.
 */
#include "movement/SimpleMover.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SimpleMover);

void SimpleMover::Reflect(Engine::Fields& f) {
    MoverRotatableOnZ::Reflect(f);
    f.Field("InitialDirection", initialDirection);
    f.Field("diagonal", diagonal);
    f.Field("bend", bend);
    f.Field("bendAmount", bendAmount);
}

void SimpleMover::OnDisable() {
    MoverRotatableOnZ::OnDisable();
    // A copy back from the pool starts straight again.
    bendAmount = 0;
}

const std::string& SimpleMover::SideSpawnableName() const {
    return gameObject().Name();
}

// Sideways is along world x for Up and Down and along world y for Left and Right, whichever way
// the object travels. Down with sideways 1 gives (1, -1), normalized to about (0.71, -0.71).
Engine::Vector2 SimpleMover::BentDirection(FourDirection main, float sideways) {
    Engine::Vector2 raw{};
    switch (main) {
    case FourDirection::Up:
        raw = {sideways, 1};
        break;
    case FourDirection::Right:
        raw = {1, sideways};
        break;
    case FourDirection::Down:
        raw = {sideways, -1};
        break;
    case FourDirection::Left:
        raw = {-1, sideways};
        break;
    case FourDirection::None:
        break;
    }
    return raw.Normalized();
}

void SimpleMover::FindCurrentDirection() {
    // With diagonal 0.5 and bend 0.25, two seconds bring the sideways part to 1, which is 45
    // degrees off the main direction.
    bendAmount += bend * Engine::Time::deltaTime();
    CurrentDirection = BentDirection(initialDirection, diagonal + bendAmount);
}

} // namespace Orvane
