// Keeps its object's world rotation as it was when made, whatever its parent turns: a shadow or a light
// that must not spin with the ship it belongs to.
#pragma once
#include "platform/scene/Component.h"

namespace Orvane {

class RotationStabilizer : public Engine::Component {
    ENGINE_COMPONENT(RotationStabilizer)
public:
    void Awake() override;
    // After every Update, so the parent's turn of this frame is undone in the same frame.
    void LateUpdate() override;

private:
    float startRotation = 0;
};

} // namespace Orvane
