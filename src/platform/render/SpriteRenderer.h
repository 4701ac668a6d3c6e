// Draws a sprite at its object's place: tinted, flipped, sorted by depth (z, farther first) then order.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

#include <string>

namespace Engine {

namespace Render {
class Sprite;
class DrawList;
} // namespace Render

class SpriteRenderer : public Component {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer();
    ~SpriteRenderer() override;
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Content path of the sprite ("sprites/player_ship.json"); an empty path draws nothing.
    const std::string& SpritePath() const;
    void SetSprite(const std::string& contentPath);
    // Shows an already loaded sprite (null shows nothing) without touching any text: for swapping frames
    // every few frames of play. SpritePath() then names the shown sprite.
    void ShowSprite(const Render::Sprite* shown);
    const Render::Sprite* GetSprite() const;

    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;

    // The sprite's rectangle in the world (axis-aligned around a turned sprite); empty without a sprite.
    Rect Bounds() const;
    Vector2 Size() const { return Bounds().Size(); }

    // Adds every enabled sprite renderer to the frame.
    static void DrawAll(Render::DrawList& list);

private:
    std::string spritePath;
    mutable const Render::Sprite* sprite = nullptr;
    mutable bool resolved = false;
    bool isShowingLoadedSprite = false;
    int registryIndex = -1;
};

} // namespace Engine
