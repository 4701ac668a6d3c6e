// Gives the game manager's focus requests to the interface's event system.
#include "ui/EventSystemHooks.h"

#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "shell/GameManager.h"

namespace Orvane {
namespace {
// An event system that is enabled on an object active all the way up: live once its scene is built.
bool WillBeLive(const Engine::EventSystem& system) {
    if (!system.enabled()) return false;
    for (const Engine::GameObject* g = &system.gameObject(); g; g = g->Parent())
        if (!g->activeSelf()) return false;
    return true;
}

// The manager looks for an event system as it wakes, which is while the first scene is still being built:
// the scene's own system exists but is not enabled yet. It counts as found, so the manager never adds a
// second one beside it; the manager's object gets one only when no loaded object has one that will run.
Engine::Component* FindEventSystem(Engine::GameObject& managerObject) {
    if (Engine::EventSystem* live = Engine::EventSystem::Current()) return live;
    Engine::EventSystem* loaded = nullptr;
    Engine::World::ForEachComponent(
        [&](Engine::Component* c) {
            auto* system = dynamic_cast<Engine::EventSystem*>(c);
            if (system && WillBeLive(*system)) loaded = system;
            return loaded != nullptr;
        },
        true);
    if (loaded) return loaded;
    if (auto* own = managerObject.GetComponent<Engine::EventSystem>()) return own;
    return managerObject.AddComponent<Engine::EventSystem>();
}

// The live event system when there is one: the one the manager remembers may stand by.
void Select(Engine::Component& eventSystem, Engine::GameObject* selected) {
    Engine::EventSystem* target = Engine::EventSystem::Current();
    if (!target) target = static_cast<Engine::EventSystem*>(&eventSystem);
    target->SetSelectedGameObject(selected);
}

} // namespace

void WireEventSystemHooks() {
    GameManager::SetEventSystemHooks({&FindEventSystem, &Select});
}
} // namespace Orvane
