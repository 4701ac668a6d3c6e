/*
 * Feeds SimpleMover::BentDirection a fixed direction and an offset that starts at diagonal and
 * changes by bend per second.
 */
#include "movement/DirectionalMover.h"

#include "movement/SimpleMover.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/time/Time.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(DirectionalMover);

void DirectionalMover::Reflect(Engine::Fields& f) {
    MoverRotatableOnZ::Reflect(f);
    f.Field("initialDirection", initialDirection);
    f.Field("diagonal", diagonal);
    f.Field("bend", bend);
    f.Field("bendAmount", bendAmount);
}

void DirectionalMover::OnDisable() {
    MoverRotatableOnZ::OnDisable();
    // The bend accumulates while the object flies, so without this a reused object would start
    // already bent.
    bendAmount = 0;
}

void DirectionalMover::FindCurrentDirection() {
    // With bend 0.2, three seconds add 0.6 at any frame rate.
    bendAmount += bend * Engine::Time::deltaTime();
    CurrentDirection = SimpleMover::BentDirection(initialDirection, diagonal + bendAmount);
}

} // namespace Orvane
