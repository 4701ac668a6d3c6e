#include "effects/FXAnimator.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FXAnimator);

void FXAnimator::Reflect(Engine::Fields& f) {
    f.Field("duration", duration);
    f.Field("startScale", startScale);
    f.Field("endScale", endScale);
    f.Field("endAlpha", endAlpha);
}

void FXAnimator::Awake() {
    target = GetComponent<Engine::SpriteRenderer>();
    if (!target) {
        Engine::Log::Write("FXAnimator: " + gameObject().Name() + " Can't find a renderer to cache.");
        return;
    }
    baseColor = target->color;
}

void FXAnimator::OnEnable() {
    elapsed = 0;
    started = false;
    if (Engine::SpriteRenderer* r = target.Get()) r->color = baseColor;
}

// Enabled child effects are reused without a spawner resetting them, so the grown scale must not stick.
void FXAnimator::OnDisable() {
    if (started) gameObject().transform.localScale = baseScale;
    started = false;
}

void FXAnimator::Update() {
    Engine::SpriteRenderer* r = target.Get();
    if (!r) return;
    if (!started) {
        // The first frame after activation, once whoever spawned the effect has scaled it.
        baseScale = gameObject().transform.localScale;
        started = true;
    } else {
        elapsed += Engine::Time::deltaTime();
    }
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    const float s = startScale + (endScale - startScale) * t;
    gameObject().transform.localScale = {baseScale.x * s, baseScale.y * s, baseScale.z};
    r->color.a = baseColor.a + (endAlpha - baseColor.a) * t;
}

} // namespace Orvane
