/*
 * Tracks whether the button is held and swaps its sprite to match; Start has to save the unpressed
 * sprite path before the first press, because release puts that path back.
 */
#include "input/HoldButton.h"

#include "platform/ui/UIRect.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/SpriteRenderer.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(HoldButton);

void HoldButton::Reflect(Engine::Fields& f) {
    f.Field("PressedImage", PressedImage);
    f.Field("rect", rect);
}

void HoldButton::Start() {
    image = GetComponent<Engine::SpriteRenderer>();
    if (Engine::SpriteRenderer* renderer = image.Get()) originalImage = renderer->SpritePath();
}

void HoldButton::OnPointerDown(Engine::Vector2, int) {
    isPressed = true;
    Show(PressedImage);
}

void HoldButton::OnPointerUp(Engine::Vector2, int) {
    isPressed = false;
    Show(originalImage);
}

void HoldButton::Show(const std::string& sprite) {
    if (Engine::SpriteRenderer* renderer = image.Get()) renderer->SetSprite(sprite);
}

void HoldButton::LateUpdate() {
    // The hit rectangle follows a moved or resized element; without a UIRect the value loaded
    // through Reflect stays in force.
    if (Engine::UIRect* placed = GetComponent<Engine::UIRect>()) {
        Engine::Rect screen = placed->ScreenRect();
        if (!(screen == ScreenRect())) SetScreenRect(screen);
    }
}

} // namespace Orvane
