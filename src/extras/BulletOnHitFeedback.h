// Plays a feedback each time the munition on the same object hits.
#pragma once
#include "extras/FeedbackRef.h"
#include "platform/scene/Component.h"

namespace Orvane {
class Munition;
}

namespace Quillon {

class BulletOnHitFeedback : public Engine::Component {
    ENGINE_COMPONENT(BulletOnHitFeedback)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;
    void PlayOnHit() { PlayFeedbacks(onHitFeedbacks, &gameObject()); }

private:
    FeedbackRef onHitFeedbacks;
    Engine::Ref<Orvane::Munition> bullet;
};

} // namespace Quillon
