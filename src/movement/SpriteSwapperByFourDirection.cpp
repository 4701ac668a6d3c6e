/*
 * Picks an image slot each frame from the mover's four-way direction and puts it on the sprite
 * renderer. The base's Awake resolves the references and calls CacheIdleSprite, which prepares the
 * idle slot; Update then swaps only while canSwapSprite holds.
 */
#include "movement/SpriteSwapperByFourDirection.h"

#include "movement/Mover.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SpriteSwapperByFourDirection);

void SpriteSwapperByFourDirection::Reflect(Engine::Fields& f) {
    SpriteSwapperByDirection::Reflect(f);
    f.Field("up", up);
    f.Field("down", down);
    f.Field("right", right);
    f.Field("left", left);
}

void SpriteSwapperByFourDirection::CacheIdleSprite() {
    // Must come first, since it fills idleSprite. If it finds no image, idle wraps null, but
    // swapping is off by then and Update does not show it.
    SpriteSwapperByDirection::CacheIdleSprite();
    idle = FlippableSprite(idleSprite, false, false);
}

void SpriteSwapperByFourDirection::Update() {
    if (canSwapSprite) SwapSpriteByMoverDirection();
}

void SpriteSwapperByFourDirection::SwapSpriteByMoverDirection() {
    const Mover* m = mover.Get();
    // The mover may be gone after Awake found it; the last image then stays.
    if (!m) return;
    switch (m->CurrentFourDirection()) {
    case FourDirection::None:
        Show(idle);
        break;
    case FourDirection::Up:
        Show(up);
        break;
    case FourDirection::Right:
        Show(right);
        break;
    case FourDirection::Down:
        Show(down);
        break;
    case FourDirection::Left:
        Show(left);
        break;
    }
}

void SpriteSwapperByFourDirection::Show(const FlippableSprite& shown) {
    Engine::SpriteRenderer* renderer = spriteRenderer.Get();
    if (!renderer) return;
    // Checked before the flips are touched, so an empty slot cannot mirror the image still on
    // show.
    if (!shown.SpriteImage()) {
        Engine::Log::Write(
            "SpriteSwapperByFourDirection: One of your direction sprite swap components is missing "
            "a sprite.");
        return;
    }
    // Both flips are written every time; otherwise a mirrored left image would leave the next
    // right image mirrored too.
    renderer->flipX = shown.IsFlippedHorizontally();
    renderer->flipY = shown.IsFlippedVertically();
    renderer->ShowSprite(shown.SpriteImage());
}

} // namespace Orvane
