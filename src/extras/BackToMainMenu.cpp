/*
 * Hooks the button set in content to an immediate load of scene 0. With no button set, no listener
 * is added, and only a direct call to BackToMainmenu loads the scene.
 */
#include "extras/BackToMainMenu.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(BackToMainMenu);

void BackToMainMenu::Reflect(Engine::Fields& f) {
    f.Field("button", button);
}

void BackToMainMenu::Start() {
    if (Engine::Button* b = button.Get()) b->AddListener([this] { BackToMainmenu(); });
}

void BackToMainMenu::BackToMainmenu() {
    Engine::SceneManager::LoadScene(0);
}

} // namespace Quillon
