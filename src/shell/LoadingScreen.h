// The full-screen cover shown while the next scene loads: an overlay filled with a colour or a picture.
// It lives in the scene being left, so the scene change removes it.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <string>

namespace Orvane {

class LoadingScreen : public Engine::Component {
    ENGINE_COMPONENT(LoadingScreen)
public:
    void Reflect(Engine::Fields& f) override;

    const Engine::Color& FillColor() const { return color; }
    // The sprite path the image shows; empty for a plain colour.
    const std::string& Sprite() const { return sprite; }
    void Show(Engine::Color fill, std::string spritePath);

private:
    Engine::Color color = Engine::Color::Black();
    std::string sprite;
};

} // namespace Orvane
