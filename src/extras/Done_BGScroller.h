// A tiled backdrop that scrolls left with game time, wrapping every tile width so it never runs out.
#pragma once
#include "platform/scene/Component.h"

namespace Quilla {

class Done_BGScroller : public Engine::Component {
    ENGINE_COMPONENT(Done_BGScroller)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;
    void Update() override;

private:
    float scrollSpeed = 1;
    float tileWidth = 10;
    Engine::Vector3 startPosition{};
};

} // namespace Quilla
