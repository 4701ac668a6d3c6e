#include "shell/GameManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(GameManager);

void GameManager::Reflect(Engine::Fields&) {}

void GameManager::SetPlayer(Engine::PrefabRef vertical, Engine::PrefabRef horizontal) {
    playerVertical = std::move(vertical);
    playerHorizontal = std::move(horizontal);
}

} // namespace Orvane
