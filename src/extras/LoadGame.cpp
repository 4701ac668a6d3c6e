/*
 * Start hooks the referenced button, if one is set, so that a click runs LoadLastGame, which
 * leaves the loading to the shared GameSaveManager.
 */
#include "extras/LoadGame.h"

#include "extras/GameSaveManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/ui/Button.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(LoadGame);

void LoadGame::Reflect(Engine::Fields& f) {
    f.Field("button", button);
}

void LoadGame::Start() {
    if (Engine::Button* b = button.Get()) b->AddListener([this] { LoadLastGame(); });
}

void LoadGame::LoadLastGame() {
    GameSaveManager::GetInstance()->LoadGame();
}

} // namespace Quillon
