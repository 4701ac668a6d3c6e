// The rectangle the player's ship flies in, and the reference area of spawners, movers and effects.
//
// The ship's own area is the same rectangle kept clear of the level display: the elements named in
// `levelDisplay` that lie over the upper part of the field (the score bar) lower its top edge to their
// lower edge, measured on the screen every time, so the area follows the display at any window size.
#pragma once
#include "platform/scene/Object.h"
#include "space/GameField.h"

#include <vector>

namespace Engine {
class UIRect;
}

namespace Orvane {

class PlayField : public GameField {
    ENGINE_COMPONENT(PlayField)
public:
    static PlayField* Instance() { return instance.Get(); }

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    Engine::Color GizmosColor() const override { return {1, 0.92f, 0.016f, 1}; }
    void Initialize() override;

    // World rectangle of the field; valid from start-up stage 2 on.
    Engine::Rect Boundary() const { return boundries; }
    void SetBoundary(Engine::Rect r) { boundries = r; }
    // Where the player's ship may be: the boundaries below the level display.
    Engine::Rect PlayerArea() const;

private:
    std::vector<Engine::Ref<Engine::UIRect>> levelDisplay;
    static inline Engine::Ref<PlayField> instance;
};

} // namespace Orvane
