// On a player bullet: what touching tagged scenery feels like. Scenery tagged "CantBeDestroy" stops the
// bullet (it goes back to its pool at once); scenery tagged "PlayerCanDestroy" only plays its feedback and
// leaves the rest to the bullet's own hit handling.
#pragma once
#include "extras/FeedbackRef.h"
#include "platform/scene/Component.h"

namespace Quillon {

class BulletFeedbacks : public Engine::Component {
    ENGINE_COMPONENT(BulletFeedbacks)
public:
    static constexpr const char* CantBeDestroyTag = "CantBeDestroy";
    static constexpr const char* PlayerCanDestroyTag = "PlayerCanDestroy";

    void Reflect(Engine::Fields& f) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    FeedbackRef canBeDestroyedFeedback;
    FeedbackRef canNotBeDestroyedFeedback;
};

} // namespace Quillon
