// A filled rectangle: a colour with rounded corners, or a sprite stretched over the element, with an
// optional outline. Buttons and other widgets tint their image to show their state.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <string>

namespace Engine {

namespace Render {
class Sprite;
}

class Image : public Component {
    ENGINE_COMPONENT(Image)
public:
    void Reflect(Fields& f) override;

    Color color = Color::White();
    float cornerRadius = 0; // canvas units
    Color outlineColor = Color::Clear();
    float outlineThickness = 0; // canvas units
    bool raycastTarget = true;

    const std::string& SpritePath() const { return spritePath; }
    void SetSprite(const std::string& contentPath);
    const Render::Sprite* GetSprite() const;

    // Multiplied into the colour by the widget that owns this image (state looks).
    Color stateTint = Color::White();
    Color DrawColor() const;

private:
    std::string spritePath;
    mutable const Render::Sprite* sprite = nullptr;
    mutable bool resolved = false;
};

} // namespace Engine
