#include "pools/MunitionPool.h"

#include "core/Initializer.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "weapons/Munition.h"

namespace Orvane {

void MunitionPool::Awake() {
    Initializer::Register<&MunitionPool::Pool>(this, StartupStage::Fields);
}

void MunitionPool::Pool() {
    // Checked first because ListWeapons dereferences what this test covers; on failure not even
    // the parent object is made.
    if (!CanListWeapons()) return;
    CreateHierarchy();
    ListWeapons();
    GoThroughWeaponsLists();
    // The raw weapon pointers are needed only for this pass, so none are kept beyond it.
    weaponsMunition.clear();
}

float MunitionPool::GetDamage(const std::string& munitionName) const {
    auto it = munitionDamageByName.find(munitionName);
    if (it != munitionDamageByName.end()) return it->second;
    Engine::Log::Write("MunitionPool: Unable to find munition damage key.");
    return 0;
}

void MunitionPool::CreateAndIndexMunition(const Engine::PrefabRef& munition) {
    const std::string& name = munition.Name();
    if (HasGoClone(name)) return;
    CreateAndIndexClone(name, *munition.Get());
    // The master copy stands for the template: same fields, and already on this pool's layer, which is the
    // layer its damage factor is chosen by.
    Engine::GameObject* master = FindGoClone(name);
    Munition* component = master ? master->GetComponent<Munition>() : nullptr;
    if (!component) {
        Engine::Log::Write("MunitionPool: the template " + name +
                           " has no munition component and was not pooled.");
        return;
    }
    // An infinite level's sub-levels, without end, outgrow any fill: as many again are kept back. The queue
    // still grows one copy at a time: every copy is a physics body the step walks, so a block made ahead
    // costs each frame (and its unused copies cost allocations).
    const bool made = CreateAndIndexGoQueue(name, *munition.Get(), component->PoolLimit());
    if (made && Level::IsUsingInfiniteSpawner()) ReserveCopies(name, component->PoolLimit());
    IndexDamage(name, component->Damage());
}

void MunitionPool::IndexDamage(const std::string& munitionName, float munitionDamage) {
    // emplace keeps the value already recorded for a name, so a later call cannot change it.
    munitionDamageByName.emplace(munitionName, munitionDamage);
}

} // namespace Orvane
