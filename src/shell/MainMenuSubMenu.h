// The base of the menus that open in place of the main canvas. A sub-menu sits on the same object as the
// MainMenu and goes back to the main canvas through it.
#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Engine {
class Button;
}

namespace Orvane {

class MainMenu;

class MainMenuSubMenu : public Engine::Component {
public:
    ~MainMenuSubMenu() override = 0;
    void Awake() override;

    void OpenMainMenu();
    MainMenu* GetMainMenu() const;
    // The button that leaves this sub-menu (back, or no to quitting); Cancel presses it while it is shown.
    virtual Engine::Button* CancelButton() const = 0;

protected:
    Engine::Ref<MainMenu> mainMenu;
};

} // namespace Orvane
