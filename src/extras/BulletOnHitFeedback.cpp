/*
 * Subscribes PlayOnHit to the munition's OnHit once, in Start, so one subscription serves all
 * later hits. On an object without a munition, the feedback plays only when PlayOnHit is called
 * directly.
 */
#include "extras/BulletOnHitFeedback.h"

#include "core/CoreDelegate.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "weapons/Munition.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(BulletOnHitFeedback);

void BulletOnHitFeedback::Reflect(Engine::Fields& f) {
    f.Field("onHitFeedbacks", onHitFeedbacks);
}

void BulletOnHitFeedback::Start() {
    Orvane::Munition* munition = GetComponent<Orvane::Munition>();
    bullet = munition;
    if (munition)
        munition->OnHit.Subscribe(Orvane::CoreDelegate::Bind<&BulletOnHitFeedback::PlayOnHit>(this));
}

} // namespace Quillon
