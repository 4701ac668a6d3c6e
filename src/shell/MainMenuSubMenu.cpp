#include "shell/MainMenuSubMenu.h"

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "shell/MainMenu.h"

namespace Orvane {

MainMenuSubMenu::~MainMenuSubMenu() = default;

void MainMenuSubMenu::Awake() {
    mainMenu = gameObject().GetComponent<MainMenu>();
    if (!mainMenu)
        Engine::Log::Write(
            "MainMenuSubMenu: was unable to find the main menu, please only apply sub menu classes "
            "to an object which contains the main menu.");
}

void MainMenuSubMenu::OpenMainMenu() {
    MainMenu* menu = mainMenu.Get();
    if (!menu) return;
    // The main canvas announces the press once more as it opens; the menu's audio expects both.
    MainMenu::RaiseOnUIEvent(MainUIEvent::ButtonPressed);
    menu->EnableMainMenuCanvas();
}

} // namespace Orvane
namespace Orvane {
MainMenu* MainMenuSubMenu::GetMainMenu() const {
    return mainMenu.Get();
}
} // namespace Orvane
