// Remembers the scene the player was last in, in the preferences store, and takes the player back there.
#pragma once
#include "extras/SingletonBase.h"

namespace Quillon {

class GameSaveManager : public SingletonBase<GameSaveManager> {
    ENGINE_COMPONENT(GameSaveManager)
public:
    static constexpr const char* LastSceneKey = "lastSceneIndex";

    // Records the current scene's build index.
    void SaveGame();
    // Loads the recorded scene at once; scene 0 when none was recorded, or when the one recorded is no
    // longer in the build list.
    void LoadGame();
};

} // namespace Quillon
