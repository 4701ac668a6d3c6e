// Keeps an object turning by the given turn every `rotateDuration` seconds, one tween after another, so the
// speed is the same at any frame rate. Only the turn about the view axis shows in this 2D game; turns about
// x and y are kept for the designer's records.
#pragma once
#include "platform/scene/Component.h"

namespace Quilla {

class RoateSelf : public Engine::Component {
    ENGINE_COMPONENT(RoateSelf)
public:
    void Reflect(Engine::Fields& f) override;
    void OnEnable() override;

private:
    Engine::Routine Turn();
    float xArc = 0;
    float yArc = 0;
    float zArc = 360;
    float rotateDuration = 1;
};

} // namespace Quilla
