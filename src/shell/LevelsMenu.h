// The level selection: one button per level of the game, cloned from a template button and stacked down a
// scrolling area. A locked level's button cannot be pressed; each shows the level's best score.
#pragma once
#include "shell/MainMenuSubMenu.h"

namespace Engine {
class Button;
class UIRect;
} // namespace Engine

namespace Orvane {

class LevelsMenu : public MainMenuSubMenu {
    ENGINE_COMPONENT(LevelsMenu)
public:
    void Reflect(Engine::Fields& f) override;
    Engine::Button* CancelButton() const override;
    void Start() override;

private:
    // The clone's button, or null when the template has none.
    Engine::Button* CreateLevelButton(int levelNumber, int highScore, bool isOpen);
    // The button that gets focus when the menu opens: the last open level, the one most likely played next.
    void FocusLastOpenLevel(Engine::Button* button);

    Engine::Ref<Engine::UIRect> scrollViewContent;
    Engine::Ref<Engine::UIRect> levelButtonTemplate;
    Engine::Ref<Engine::Button> backButton;
    float speceBetweenSelectLevelButtons = 0;
    float levelButtonHeight = 130;
    float scrollviewMargin = 30;
};

} // namespace Orvane
