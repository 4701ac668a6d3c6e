// The registry of pooled objects that are in play (active enemies).
#pragma once
#include "platform/scene/GameObject.h"

#include <vector>

namespace Orvane {

class InGamePoolManager {
public:
    static void Clear();
    static void AddToPool(Engine::GameObject* object);
    static void RemoveFromPool(Engine::GameObject* object);
    static std::size_t Count();
    static const std::vector<Engine::Ref<Engine::GameObject>>& InGamePool();

private:
    static std::vector<Engine::Ref<Engine::GameObject>> inGamePool;
};

} // namespace Orvane
