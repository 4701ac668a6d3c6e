/*
 * Records the rotation at Awake and writes it back every LateUpdate, overriding turns made in
 * between.
 */
#include "movement/RotationStabilizer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(RotationStabilizer);

void RotationStabilizer::Awake() {
    startRotation = transform().rotation();
}

void RotationStabilizer::LateUpdate() {
    transform().SetRotation(startRotation);
}

} // namespace Orvane
