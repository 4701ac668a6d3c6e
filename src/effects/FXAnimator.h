// Grows and fades the sprite of its effect over `duration` seconds of game time from each activation, so
// a still sprite reads as a burst. It keeps the scale the effect was given when it appeared (a spawner may
// set it just after activation) and restores the sprite's colour each time.
#pragma once
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Orvane {

class FXAnimator : public Engine::Component {
    ENGINE_COMPONENT(FXAnimator)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    float duration = 0.5f;
    float startScale = 0.4f;
    float endScale = 1.2f;
    float endAlpha = 0.0f;

private:
    Engine::Ref<Engine::SpriteRenderer> target;
    Engine::Color baseColor = Engine::Color::White();
    Engine::Vector3 baseScale{1, 1, 1};
    float elapsed = 0;
    bool started = false;
};

} // namespace Orvane
