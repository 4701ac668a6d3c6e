/*
 * Builds each frame's flight direction from a fixed main direction and a sideways part that grows
 * with time.
 */
#include "movement/BendingMover.h"

#include "platform/content/Fields.h"
#include "platform/time/Time.h"

namespace Orvane {

void BendingMover::Reflect(Engine::Fields& f) {
    MoverRotatableOnZ::Reflect(f);
    // The key comes from the derived class's constructor, so each mover can name its direction
    // differently in content.
    f.Field(directionField, initialDirection);
    f.Field("diagonal", diagonal);
    f.Field("bend", bend);
    f.Field("bendAmount", bendAmount);
}

void BendingMover::OnDisable() {
    MoverRotatableOnZ::OnDisable();
    bendAmount = 0;
}

Engine::Vector2 BendingMover::BentDirection(FourDirection main, float sideways) {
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
    // Normalizing keeps the tilt from lengthening the vector: Up with sideways 0.75 gives (0.75,
    // 1) / 1.25 = (0.6, 0.8).
    return raw.Normalized();
}

void BendingMover::FindCurrentDirection() {
    bendAmount += bend * Engine::Time::deltaTime();
    CurrentDirection = BentDirection(initialDirection, diagonal + bendAmount);
}

} // namespace Orvane
