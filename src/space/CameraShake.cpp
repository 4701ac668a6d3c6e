/*
 * Subscribes to one event of the agent on the same object and answers it by shaking the level
 * camera. The base class does the subscribing and the shaking; the derived classes supply the
 * event, translated from their own player or enemy enum.
 */
#include "space/CameraShake.h"

#include "agents/AgentCollidable.h"
#include "agents/AgentEventTranslator.h"
#include "core/CoreDelegate.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "space/LevelCamera.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(CameraShakePlayer);
ENGINE_REGISTER_COMPONENT(CameraShakeEnemy);

void CameraShakeAgent::Awake() {
    // Event() is read once, here, so changing the field later does not move the subscription.
    if (AgentCollidable* agent = GetComponent<AgentCollidable>())
        agent->Subscribe(CoreDelegate::Bind<&CameraShakeAgent::ShakeCamera>(this), Event());
}

void CameraShakeAgent::ShakeCamera() {
    if (LevelCamera* camera = LevelCamera::Instance()) camera->ShakeCamera();
}

void CameraShakePlayer::Reflect(Engine::Fields& f) {
    f.Field("playerEvent", playerEvent);
}

AgentEvent CameraShakePlayer::Event() const {
    return AgentEventTranslator::FromPlayerEvent(playerEvent);
}

void CameraShakeEnemy::Reflect(Engine::Fields& f) {
    f.Field("enemyEvent", enemyEvent);
}

AgentEvent CameraShakeEnemy::Event() const {
    return AgentEventTranslator::FromEnemyEvent(enemyEvent);
}

} // namespace Orvane
