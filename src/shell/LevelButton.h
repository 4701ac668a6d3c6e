// A level's button in the level menu: pressing it loads that level behind the loading screen.
#pragma once
#include "platform/scene/Component.h"

namespace Orvane {

class LevelButton : public Engine::Component {
    ENGINE_COMPONENT(LevelButton)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;

    // 0 for the first level.
    int LevelIndex = 0;

    void GoToLevel();
};

} // namespace Orvane
