/*
 * Allows one break per enable: contact with a player bullet sets the flag, plays the feedback and
 * starts a timed routine that takes the object out of play.
 */
#include "extras/BackgroundEnvFeedbacks.h"

#include "backgrounds/BackgroundObjectsSpawner.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tag.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(BackgroundEnvFeedbacks);

void BackgroundEnvFeedbacks::Reflect(Engine::Fields& f) {
    f.Field("brokenFeedback", brokenFeedback);
}

void BackgroundEnvFeedbacks::OnEnable() {
    // Every trip out of the pool starts whole: a copy broken last time can be broken again.
    isTakeHit = false;
}

void BackgroundEnvFeedbacks::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (isTakeHit || !Engine::Tag::CompareTag(other.gameObject(), PlayerBulletTag)) return;
    // Set before the wait, so a second bullet within the 0.6 seconds cannot start another Break
    // and despawn the object twice.
    isTakeHit = true;
    PlayFeedbacks(brokenFeedback, &gameObject());
    StartRoutine(Break());
}

Engine::Routine BackgroundEnvFeedbacks::Break() {
    co_await Engine::WaitForSeconds(BreakTime);
    // Without a spawner there is no pool to return to, so the object is destroyed instead.
    if (Orvane::BackgroundObjectsSpawner* spawner = Orvane::BackgroundObjectsSpawner::Instance())
        spawner->Despawn(gameObject());
    else
        Engine::GameObject::Destroy(&gameObject());
}

} // namespace Quillon
