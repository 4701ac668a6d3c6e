// Keeps its object where it was on its first active frame, whatever its parent does, and puts it back at
// its place of creation when it is switched off (so a pooled parent's next life starts as built).
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace Orvane {

class PositionStablizier : public Engine::Component {
    ENGINE_COMPONENT(PositionStablizier)
public:
    void Awake() override;
    void OnEnable() override;
    // After every Update, so the parent's move of this frame is undone in the same frame.
    void LateUpdate() override;
    void OnDisable() override;

    bool IsStablized() const { return isStablized; }

private:
    Engine::Vector3 startingPosition{};
    Engine::Vector3 positionBeforeStabilization{};
    bool isStablized = false;
};

} // namespace Orvane
