// Shows one image per direction of travel (up, right, down, left, and the idle image when still), each
// optionally mirrored, so a drawing of one side can serve the other.
#pragma once
#include "movement/FlippableSprite.h"
#include "movement/SpriteSwapperByDirection.h"

namespace Orvane {

class SpriteSwapperByFourDirection : public SpriteSwapperByDirection {
    ENGINE_COMPONENT(SpriteSwapperByFourDirection)
public:
    void Reflect(Engine::Fields& f) override;
    void Update() override;

    const FlippableSprite& Idle() const { return idle; }

protected:
    void CacheIdleSprite() override;
    virtual void SwapSpriteByMoverDirection();
    // Shows the image with its mirroring; an empty slot is logged and the current image stays.
    void Show(const FlippableSprite& shown);

    FlippableSprite up, down, right, left, idle;
};

} // namespace Orvane
