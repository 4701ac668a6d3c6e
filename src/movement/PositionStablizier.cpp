/*
 * Works from two captured positions: the one from Awake is restored on disabling, the other is
 * taken anew after each enabling and written back every later frame.
 */
#include "movement/PositionStablizier.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(PositionStablizier);

void PositionStablizier::Awake() {
    startingPosition = transform().position();
}

void PositionStablizier::OnEnable() {
    isStablized = false;
}

void PositionStablizier::LateUpdate() {
    if (!isStablized) {
        // Captured here and not in OnEnable, so a position set between enabling and the first
        // LateUpdate is the one held.
        positionBeforeStabilization = transform().position();
        isStablized = true;
        return;
    }
    transform().SetPosition(positionBeforeStabilization);
}

void PositionStablizier::OnDisable() {
    transform().SetPosition(startingPosition);
    isStablized = false;
}

} // namespace Orvane
