/*
 * Gathers what a direction swapper needs before it may change images. Awake looks for the mover,
 * the renderer and the idle image in that order; the first one missing is logged and leaves
 * canSwapSprite false, the flag derived classes check before swapping.
 */
#include "movement/SpriteSwapperByDirection.h"

#include "movement/Mover.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"

namespace Orvane {

void SpriteSwapperByDirection::Reflect(Engine::Fields& f) {
    f.Field("mover", mover);
    f.Field("spriteRenderer", spriteRenderer);
}

void SpriteSwapperByDirection::Awake() {
    // A mover assigned through the fields wins; the object's own is only the fallback.
    if (!mover) mover = gameObject().GetComponent<Mover>();
    if (!mover) {
        Engine::Log::Write("SpriteSwapperByDirection: Trying to find a mover but can't find any.");
        return;
    }
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<Engine::SpriteRenderer>();
    if (!spriteRenderer) {
        Engine::Log::Write("SpriteSwapperByDirection: " + gameObject().Name() +
                           "Cannot find a sprite renderer.");
        return;
    }
    // Set before the caching call, which may switch it off again; the other order would turn
    // swapping on without an idle image.
    canSwapSprite = true;
    CacheIdleSprite();
}

// Virtual, so a derived class can also wrap the cached image in its own form.
void SpriteSwapperByDirection::CacheIdleSprite() {
    const Engine::Render::Sprite* shown = spriteRenderer ? spriteRenderer->GetSprite() : nullptr;
    if (!shown) {
        Engine::Log::Write(
            "SpriteSwapperByDirection: " + gameObject().Name() +
            " Unable to find the idle sprite of the sprite renderer. Make sure to add an actual "
            "sprite to your sprite renderer.");
        canSwapSprite = false;
        return;
    }
    idleSprite = shown;
}

} // namespace Orvane
