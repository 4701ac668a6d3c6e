#include "pools/InGamePoolManager.h"

#include <algorithm>

namespace Orvane {

std::vector<Engine::Ref<Engine::GameObject>> InGamePoolManager::inGamePool;

void InGamePoolManager::Clear() { inGamePool.clear(); }

void InGamePoolManager::AddToPool(Engine::GameObject* object) { inGamePool.emplace_back(object); }

void InGamePoolManager::RemoveFromPool(Engine::GameObject* object) {
    auto it = std::find(inGamePool.begin(), inGamePool.end(), Engine::Ref<Engine::GameObject>(object));
    if (it != inGamePool.end()) inGamePool.erase(it);
}

std::size_t InGamePoolManager::Count() { return inGamePool.size(); }

const std::vector<Engine::Ref<Engine::GameObject>>& InGamePoolManager::InGamePool() { return inGamePool; }

} // namespace Orvane
