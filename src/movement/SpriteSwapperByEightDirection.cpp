/*
 * Widens the four-way swapper to diagonals by replacing only its choice of image. The inherited
 * Update still checks canSwapSprite and calls the override here, and the inherited Show applies
 * the image with its mirroring.
 */
#include "movement/SpriteSwapperByEightDirection.h"

#include "movement/Mover.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(SpriteSwapperByEightDirection);

void SpriteSwapperByEightDirection::Reflect(Engine::Fields& f) {
    // Brings in the four straight slots, which the switch below uses beside the diagonals.
    SpriteSwapperByFourDirection::Reflect(f);
    f.Field("UpRight", UpRight);
    f.Field("UpLeft", UpLeft);
    f.Field("DownRight", DownRight);
    f.Field("DownLeft", DownLeft);
}

void SpriteSwapperByEightDirection::SwapSpriteByMoverDirection() {
    const Mover* m = mover.Get();
    if (!m) return;
    // A diagonal has no fallback to a straight image: if its slot is empty, Show logs it and the
    // previous image stays.
    switch (m->CurrentEightDirection()) {
    case EightDirection::None:
        Show(idle);
        break;
    case EightDirection::Up:
        Show(up);
        break;
    case EightDirection::UpRight:
        Show(UpRight);
        break;
    case EightDirection::Right:
        Show(right);
        break;
    case EightDirection::DownRight:
        Show(DownRight);
        break;
    case EightDirection::Down:
        Show(down);
        break;
    case EightDirection::DownLeft:
        Show(DownLeft);
        break;
    case EightDirection::Left:
        Show(left);
        break;
    case EightDirection::UpLeft:
        Show(UpLeft);
        break;
    }
}

} // namespace Orvane
