// The rectangle the player's ship flies in.
#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Orvane {

class PlayField : public Engine::Component {
    ENGINE_COMPONENT(PlayField)
public:
    static PlayField* Instance() { return instance.Get(); }

    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    // World rectangle of the field.
    Engine::Rect Boundary() const { return boundary; }
    void SetBoundary(Engine::Rect r) { boundary = r; }

private:
    static inline Engine::Ref<PlayField> instance;
    Engine::Rect boundary{};
};

} // namespace Orvane
