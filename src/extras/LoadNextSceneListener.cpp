/*
 * Ties a boss's death to a scene change. The event bus calls the static OnBossDead with the
 * registered object as self, and that starts a routine on the object which waits and then loads
 * the scene NextBuildIndex gives.
 */
#include "extras/LoadNextSceneListener.h"

#include "extras/BOSSDeadEvent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/fx/EventBus.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(LoadNextSceneListener);

void LoadNextSceneListener::OnEnable() {
    Engine::EventBus<BOSSDeadEvent>::Register(this, &LoadNextSceneListener::OnBossDead);
}

void LoadNextSceneListener::OnDisable() {
    Engine::EventBus<BOSSDeadEvent>::Unregister(this, &LoadNextSceneListener::OnBossDead);
}

void LoadNextSceneListener::OnBossDead(void* self, const BOSSDeadEvent&) {
    auto* listener = static_cast<LoadNextSceneListener*>(self);
    listener->StartRoutine(listener->LoadNextSceneAfterWait());
}

int LoadNextSceneListener::NextBuildIndex(int current) {
    const int next = current + 1;
    // With five scenes, 3 gives 4, while 4 gives 5, which is out of range and so becomes 0.
    return next >= 0 && next < Engine::SceneManager::SceneCount() ? next : MainMenuBuildIndex;
}

Engine::Routine LoadNextSceneListener::LoadNextSceneAfterWait() {
    co_await Engine::WaitForSeconds(WaitBeforeLoad);
    // The active scene is read after the wait, so the step counts from the scene active then.
    Engine::SceneManager::LoadScene(NextBuildIndex(Engine::SceneManager::GetActiveScene().BuildIndex()));
}

void LoadNextSceneListener::OnDestroy() {
    Engine::EventBus<BOSSDeadEvent>::Unregister(this, &LoadNextSceneListener::OnBossDead);
}

} // namespace Quillon
