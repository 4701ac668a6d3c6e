#include "effects/FXEliminator.h"

#include "backgrounds/Treadmill.h"
#include "level/Level.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "pools/FXPool.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(FXEliminator);

namespace {
// Listed in the order of the enum's values, 0 and 1; keep both in step.
constexpr const char* eliminationOptionNames[] = {"Despawn", "Destroy"};
} // namespace

std::span<const char* const> EnumNames(EliminationOption) {
    return eliminationOptionNames;
}

void FXEliminator::Reflect(Engine::Fields& f) {
    f.Field("eliminationOption", eliminationOption);
    f.Field("waitTime", waitTime);
    f.Field("isParentedToTreadmill", isParentedToTreadmill);
}

void FXEliminator::OnEnable() {
    // The countdown starts before the early return below, so effects that do not ride the
    // treadmill are removed too.
    Eliminate();
    // Only a live level has a ground to ride; during start-up the pools switch copies on and off.
    if (!isParentedToTreadmill || !Level::IsFinishedLoading()) return;
    Treadmill* treadmill = Treadmill::Instance();
    Engine::GameObject* ground = treadmill ? treadmill->GroundEnemiesOnTreadmillHierarchy() : nullptr;
    if (ground) gameObject().transform.SetParent(&ground->transform, true);
}

void FXEliminator::OnDisable() {
    if (isParentedToTreadmill && Level::IsFinishedLoading()) gameObject().transform.SetPosition({0, 0, 0});
}

void FXEliminator::Eliminate() {
    if (eliminationOption == EliminationOption::Destroy || !FXPool::Instance())
        DestroyAfterPlay();
    else
        StartRoutine(DespawnAfterPlay());
}

Engine::Routine FXEliminator::DespawnAfterPlay() {
    co_await Engine::WaitForSeconds(waitTime);
    // The pool is looked up again because it may have gone during the wait.
    if (FXPool* pool = FXPool::Instance())
        pool->Despawn(gameObject());
    else
        Engine::GameObject::Destroy(&gameObject());
}

void FXEliminator::DestroyAfterPlay() {
    Engine::GameObject::Destroy(&gameObject(), waitTime);
}

} // namespace Orvane
