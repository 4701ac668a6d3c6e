// The base of the sprite swappers: they change the image of the object's sprite renderer by the direction
// its mover travels. Swapping stays off when the object has no mover, no renderer or no idle image.
#pragma once
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Engine::Render {
class Sprite;
}

namespace Orvane {

class Mover;

class SpriteSwapperByDirection : public Engine::Component {
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    bool CanSwapSprite() const { return canSwapSprite; }
    const Engine::Render::Sprite* IdleSprite() const { return idleSprite; }

protected:
    virtual void CacheIdleSprite();

    Engine::Ref<Mover> mover;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    const Engine::Render::Sprite* idleSprite = nullptr;
    bool canSwapSprite = false;
};

} // namespace Orvane
