/*
 * Connects a menu button to its level: Start adds the press listener, and GoToLevel turns the
 * level's position into a scene index for the game manager.
 */
#include "shell/LevelButton.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/GameManager.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(LevelButton);

void LevelButton::Reflect(Engine::Fields& f) {
    f.Field("LevelIndex", LevelIndex);
}

void LevelButton::Start() {
    Engine::Button* button = gameObject().GetComponent<Engine::Button>();
    if (!button) return;
    // The listener holds a reference it checks on each press, so a press after this component is
    // gone does nothing.
    Engine::Ref<LevelButton> self(this);
    button->AddListener([self] {
        if (LevelButton* levelButton = self.Get()) levelButton->GoToLevel();
    });
}

void LevelButton::GoToLevel() {
    GameManager* manager = GameManager::Instance();
    // With levels starting at scene 2, LevelIndex 1 loads scene 3. ToLevel refuses a result
    // outside the level range.
    manager->ToLevel(manager->MinLevelSceneIndex() + LevelIndex);
}

} // namespace Orvane
