// An effect eliminator for animated effects: each activation waits `startDelayTime` hidden, then shows the
// sprite and plays its animation, and removes the effect (back to the pool, or destroyed) once the clip
// has played, or after `waitTime` when `isUsingWaitTimeInsteadOfClipTime` is set and `waitTime` > 0.
// Without an animator or a renderer it logs once at creation and removes the effect after `waitTime`
// like a plain eliminator, so a broken effect never lingers.
#pragma once
#include "effects/FXEliminator.h"

namespace Engine {
class SpriteAnimator;
class SpriteRenderer;
} // namespace Engine

namespace Orvane {

class AnimatedFXEliminator : public FXEliminator {
    ENGINE_COMPONENT(AnimatedFXEliminator)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    float PlayTime() const { return playTime; }
    float FindPlayTime() const;
    float GetClipLength() const;

    bool isUsingWaitTimeInsteadOfClipTime = false;
    float startDelayTime = 0;

protected:
    Engine::Routine DespawnAfterPlay() override;
    void DestroyAfterPlay() override;
    virtual Engine::Routine PlayClip(float delay);
    void Activate();
    void Deactivate();

private:
    float playTime = 0;
    Engine::Ref<Engine::SpriteAnimator> animator;
    Engine::Ref<Engine::SpriteRenderer> targetRenderer;
};

} // namespace Orvane
