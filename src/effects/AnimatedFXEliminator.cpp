#include "effects/AnimatedFXEliminator.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/fx/SpriteAnimator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "pools/FXPool.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(AnimatedFXEliminator);

void AnimatedFXEliminator::Reflect(Engine::Fields& f) {
    FXEliminator::Reflect(f);
    f.Field("isUsingWaitTimeInsteadOfClipTime", isUsingWaitTimeInsteadOfClipTime);
    f.Field("startDelayTime", startDelayTime);
}

void AnimatedFXEliminator::Awake() {
    animator = GetComponent<Engine::SpriteAnimator>();
    targetRenderer = GetComponent<Engine::SpriteRenderer>();
    if (!animator) {
        Engine::Log::Write("AnimatedFXEliminator: " + gameObject().Name() + " Can't find animator to cache.");
        return;
    }
    if (!targetRenderer) {
        Engine::Log::Write("AnimatedFXEliminator: " + gameObject().Name() +
                           " Can't find a renderer to cache.");
        return;
    }
    Deactivate();
    playTime = FindPlayTime();
}

float AnimatedFXEliminator::GetClipLength() const {
    const Engine::SpriteAnimator* a = animator.Get();
    return a ? a->ClipLength() : 0;
}

float AnimatedFXEliminator::FindPlayTime() const {
    return isUsingWaitTimeInsteadOfClipTime && waitTime > 0 ? waitTime : GetClipLength();
}

void AnimatedFXEliminator::OnEnable() {
    if (!animator || !targetRenderer) {
        FXEliminator::Eliminate();
        return;
    }
    StartRoutine(PlayClip(startDelayTime));
}

void AnimatedFXEliminator::OnDisable() {
    FXEliminator::OnDisable();
    Deactivate();
}

Engine::Routine AnimatedFXEliminator::PlayClip(float delay) {
    if (delay > 0) co_await Engine::WaitForSeconds(delay);
    Activate();
    Eliminate();
}

void AnimatedFXEliminator::Activate() {
    if (Engine::SpriteAnimator* a = animator.Get()) a->SetEnabled(true);
    if (Engine::SpriteRenderer* r = targetRenderer.Get()) r->SetEnabled(true);
}

void AnimatedFXEliminator::Deactivate() {
    if (Engine::SpriteAnimator* a = animator.Get()) a->SetEnabled(false);
    if (Engine::SpriteRenderer* r = targetRenderer.Get()) r->SetEnabled(false);
}

Engine::Routine AnimatedFXEliminator::DespawnAfterPlay() {
    // Without a working animator the plain rule's time applies.
    co_await Engine::WaitForSeconds(animator && targetRenderer ? playTime : waitTime);
    if (FXPool* pool = FXPool::Instance())
        pool->Despawn(gameObject());
    else
        Engine::GameObject::Destroy(&gameObject());
}

void AnimatedFXEliminator::DestroyAfterPlay() {
    Engine::GameObject::Destroy(&gameObject(), animator && targetRenderer ? playTime : waitTime);
}

} // namespace Orvane
