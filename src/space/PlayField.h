// The rectangle the player's ship flies in, and the reference area of spawners, movers and effects.
#pragma once
#include "space/GameField.h"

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

private:
    static inline Engine::Ref<PlayField> instance;
};

} // namespace Orvane
