/*
 * Compares the tag of whatever the bullet touches and picks one of two feedbacks, played on the
 * touched object rather than on the bullet. Other tags are ignored.
 */
#include "extras/BulletFeedbacks.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tag.h"
#include "pools/MunitionPoolPlayer.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(BulletFeedbacks);

void BulletFeedbacks::Reflect(Engine::Fields& f) {
    f.Field("canBeDestroyedFeedback", canBeDestroyedFeedback);
    f.Field("canNotBeDestroyedFeedback", canNotBeDestroyedFeedback);
}

void BulletFeedbacks::OnTriggerEnter2D(Engine::Collider2D& other) {
    const Engine::GameObject& touched = other.gameObject();
    if (Engine::Tag::CompareTag(touched, CantBeDestroyTag)) {
        PlayFeedbacks(canNotBeDestroyedFeedback, &other.gameObject());
        // Only this branch gives the bullet back, and it comes after the feedback has been
        // started. When there is no pool instance, the bullet stays in the scene.
        if (Orvane::MunitionPoolPlayer* pool = Orvane::MunitionPoolPlayer::Instance())
            pool->Despawn(&gameObject());
    } else if (Engine::Tag::CompareTag(touched, PlayerCanDestroyTag)) {
        PlayFeedbacks(canBeDestroyedFeedback, &other.gameObject());
    }
}

} // namespace Quillon
