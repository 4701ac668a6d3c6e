// A decorative object that slides left to an end point and jumps back to its restart point, forever.
#pragma once
#include "platform/scene/Component.h"

namespace Quilla {

class BackgroundScroll : public Engine::Component {
    ENGINE_COMPONENT(BackgroundScroll)
public:
    void Reflect(Engine::Fields& f) override;
    void Update() override;

private:
    float moveSpeed = 1;
    float endPosX = -10;
    float newPosX = 10;
};

} // namespace Quilla
