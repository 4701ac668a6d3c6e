// The four-direction swapper with the four diagonals added.
#pragma once
#include "movement/SpriteSwapperByFourDirection.h"

namespace Orvane {

class SpriteSwapperByEightDirection : public SpriteSwapperByFourDirection {
    ENGINE_COMPONENT(SpriteSwapperByEightDirection)
public:
    void Reflect(Engine::Fields& f) override;

protected:
    void SwapSpriteByMoverDirection() override;

    FlippableSprite UpRight, UpLeft, DownRight, DownLeft;
};

} // namespace Orvane
