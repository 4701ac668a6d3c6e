// Gives the game manager's focus requests to the interface's event system.
#include "platform/ui/EventSystem.h"
#include "shell/GameManager.h"

namespace Orvane {
namespace {
[[maybe_unused]] const bool installed = [] {
    GameManager::SetEventSystemHooks({[](Engine::GameObject& managerObject) -> Engine::Component* {
                                          if (Engine::EventSystem* current = Engine::EventSystem::Current())
                                              return current;
                                          if (auto* own = managerObject.GetComponent<Engine::EventSystem>())
                                              return own;
                                          return managerObject.AddComponent<Engine::EventSystem>();
                                      },
                                      [](Engine::Component& eventSystem, Engine::GameObject* selected) {
                                          // The scene's own event system when there is one: the manager's
                                          // copy may be from another scene.
                                          Engine::EventSystem* target = Engine::EventSystem::Current();
                                          if (!target)
                                              target = static_cast<Engine::EventSystem*>(&eventSystem);
                                          target->SetSelectedGameObject(selected);
                                      }});
    return true;
}();
} // namespace
} // namespace Orvane
