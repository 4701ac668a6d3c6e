// The manager that lives across scenes: the chosen ship, settings and progress.
#pragma once
#include "core/Singleton.h"
#include "platform/content/Assets.h"
#include "shell/DifficultyLevel.h"

namespace Orvane {

class GameManager : public PersistentSingleton<GameManager> {
    ENGINE_COMPONENT(GameManager)
public:
    void Reflect(Engine::Fields& f) override;

    // The ship chosen in the main menu, one template per scrolling direction (empty until chosen).
    const Engine::PrefabRef& PlayerVertical() const { return playerVertical; }
    const Engine::PrefabRef& PlayerHorizontal() const { return playerHorizontal; }
    void SetPlayer(Engine::PrefabRef vertical, Engine::PrefabRef horizontal);

    // The settings' chosen difficulty as a DifficultyName position; the settings record fills it.
    int DifficultyLevel() const { return difficultyLevel; }
    void SetDifficultyLevel(int value) { difficultyLevel = value; }

private:
    int difficultyLevel = static_cast<int>(DifficultyName::Normal);
    Engine::PrefabRef playerVertical;
    Engine::PrefabRef playerHorizontal;
};

} // namespace Orvane
