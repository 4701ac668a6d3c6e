/*
 * Stores an image's look, loads its sprite on first use and keeps the pointer until the path
 * changes.
 */
#include "platform/ui/Image.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/Graphics.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(Image);

void Image::Reflect(Fields& f) {
    f.Field("color", color);
    f.Field("sprite", spritePath);
    f.Field("cornerRadius", cornerRadius);
    f.Field("outlineColor", outlineColor);
    f.Field("outlineThickness", outlineThickness);
    f.Field("raycastTarget", raycastTarget);
    if (f.Loading()) {
        // Forgets the sprite of the previous path.
        resolved = false;
        if (!spritePath.empty() && !Graphics::LoadSprite(spritePath))
            f.Fail("cannot load the sprite '" + spritePath + "'");
    }
}

void Image::SetSprite(const std::string& contentPath) {
    spritePath = contentPath;
    resolved = false;
}

const Render::Sprite* Image::GetSprite() const {
    // A null result is remembered too, so a failed load is not repeated on each call.
    if (!resolved) {
        sprite = spritePath.empty() ? nullptr : Graphics::LoadSprite(spritePath);
        resolved = true;
    }
    return sprite;
}

// Multiplies channel by channel: red 0.5 under a tint of 0.8 gives 0.4.
Color Image::DrawColor() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b, color.a * stateTint.a};
}

} // namespace Engine
