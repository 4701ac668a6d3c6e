/*
 * Start asks the shared GameSaveManager to save; the component keeps no state itself.
 */
#include "extras/SaveGame.h"

#include "extras/GameSaveManager.h"
#include "platform/content/ComponentRegistry.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(SaveGame);

void SaveGame::Start() {
    GameSaveManager::GetInstance()->SaveGame();
}

} // namespace Quillon
