// On a destructible background object (a cloud, a rock): the first player bullet that touches it breaks
// it: its feedback plays and, a moment later, it goes back to the background objects pool.
#pragma once
#include "extras/FeedbackRef.h"
#include "platform/scene/Component.h"

namespace Quillon {

class BackgroundEnvFeedbacks : public Engine::Component {
    ENGINE_COMPONENT(BackgroundEnvFeedbacks)
public:
    static constexpr const char* PlayerBulletTag = "PlayerBullet";
    static constexpr float BreakTime = 0.6f;

    void Reflect(Engine::Fields& f) override;
    void OnEnable() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    bool IsTakeHit() const { return isTakeHit; }

private:
    Engine::Routine Break();

    FeedbackRef brokenFeedback;
    bool isTakeHit = false;
};

} // namespace Quillon
