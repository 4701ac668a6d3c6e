#include "extras/GameSaveManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/io/KeyValueStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(GameSaveManager);

void GameSaveManager::SaveGame() {
    Engine::KeyValueStore& store = Engine::KeyValueStore::Preferences();
    store.SetInt(LastSceneKey, Engine::SceneManager::GetActiveScene().BuildIndex());
    store.Save();
}

void GameSaveManager::LoadGame() {
    const Engine::KeyValueStore& store = Engine::KeyValueStore::Preferences();
    int index = store.HasKey(LastSceneKey) ? store.GetInt(LastSceneKey) : 0;
    // A stored index from an older build list that no longer has that scene.
    if (index < 0 || index >= Engine::SceneManager::SceneCount()) index = 0;
    Engine::SceneManager::LoadScene(index);
}

} // namespace Quillon
