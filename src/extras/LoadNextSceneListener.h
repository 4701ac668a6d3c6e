// While enabled, hears of a boss's death and, three seconds of game time later, loads the scene after the
// current one in the build list at once (no loading screen). After the last scene of the list there is no
// next one: the game goes back to the main menu instead of loading past the end.
#pragma once
#include "platform/scene/Component.h"

namespace Quillon {

struct BOSSDeadEvent;

class LoadNextSceneListener : public Engine::Component {
    ENGINE_COMPONENT(LoadNextSceneListener)
public:
    static constexpr float WaitBeforeLoad = 3.0f;
    static constexpr int MainMenuBuildIndex = 0;

    void OnEnable() override;
    void OnDisable() override;
    // A world reset runs no disable hooks, only destroy hooks.
    void OnDestroy() override;

    // The build index that follows `current`, or the main menu's after the last one.
    static int NextBuildIndex(int current);

private:
    static void OnBossDead(void* self, const BOSSDeadEvent& event);
    Engine::Routine LoadNextSceneAfterWait();
};

} // namespace Quillon
