#include "pools/FXPool.h"

#include "agents/Agent.h"
#include "agents/Player.h"
#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "effects/FxSpawner.h"
#include "level/Level.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "pools/EnemyPool.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FXPool);

void FXPool::Reflect(Engine::Fields& f) {
    f.Field("poolLimit", poolLimit, 0, 10000);
    if (f.Loading() && poolLimit <= 0) poolLimit = 10;
}

void FXPool::Awake() {
    instance = this;
    Initializer::Register<&FXPool::Pool>(this, 3);
}

int FXPool::Layer() const {
    return ProjectLayers::FX;
}

void FXPool::Pool() {
    CreateHierarchy();
    if (Level* level = Level::Instance()) {
        if (Player* player = level->PlayerComp()) {
            if (const FxSpawner* spawner = player->GetComponent<FxSpawner>()) PoolSpawnerFXs(*spawner);
        }
    }
    if (EnemyPool* enemyPool = EnemyPool::Instance()) {
        for (const auto& [name, agent] : enemyPool->EnemyByName()) {
            if (!agent) continue;
            if (const FxSpawner* spawner = agent->GetComponent<FxSpawner>()) PoolSpawnerFXs(*spawner);
        }
    }
}

void FXPool::PoolSpawnerFXs(const FxSpawner& spawner) {
    for (std::size_t i = 0; i < spawner.FXCount(); ++i)
        PoolFX(spawner.FX(i).FxGo());
}

void FXPool::PoolFX(const Engine::PrefabRef& fx) {
    if (!fx) return;
    PoolTemplate(fx.Name(), *fx.Get(), poolLimit);
}

void FXPool::Despawn(Engine::GameObject& object) {
    PoolBase::Despawn(object);
    if (Engine::GameObject* hierarchy = PoolHierarchy())
        object.transform.SetParent(&hierarchy->transform, true);
}

} // namespace Orvane
