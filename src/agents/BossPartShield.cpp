/*
 * Copies the linked part's second invincibility trigger onto this object's own sprite once per
 * frame, and makes the sprite's alpha pulse while it shows.
 */
#include "agents/BossPartShield.h"

#include "agents/Agent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <cmath>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(BossPartShield);

void BossPartShield::Reflect(Engine::Fields& f) {
    f.Field("part", part);
}

void BossPartShield::Awake() {
    sprite = gameObject().GetComponent<Engine::SpriteRenderer>();
}

void BossPartShield::LateUpdate() {
    Engine::SpriteRenderer* s = sprite.Get();
    const Agent* agent = part.Get();
    if (!s || !agent) return;
    const bool shielded = agent->IsInvincibleTrigger2();
    s->SetEnabled(shielded);
    if (!shielded) return;
    pulse += Engine::Time::deltaTime();
    // The alpha swings between 0.5 and 1, about once every 1.26 seconds; the pulse clock stands
    // still while the shield is hidden.
    s->color.a = 0.75f + 0.25f * std::sin(pulse * 5.0f);
}

} // namespace Orvane
