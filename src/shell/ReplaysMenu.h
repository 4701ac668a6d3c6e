// The main menu's list of saved replays (level, ship, score, date, newest first); pressing one plays it.
// The screen is made like the level list (same heading, frame, scrolling rows and back button) and opens
// from a "Replays" button under the main screen's last one, so it follows the menu's look.
#pragma once
#include "shell/MainMenuSubMenu.h"

#include <string>

namespace Engine {
class Button;
class UIRect;
} // namespace Engine

namespace Orvane {

class ReplaysMenu : public MainMenuSubMenu {
    ENGINE_COMPONENT(ReplaysMenu)
public:
    // Makes the screen and its button and adds it to the menu's canvases; false when the menu lacks the level
    // list or the quit button it is made from.
    bool Build(MainMenu& menu);
    Engine::Button* CancelButton() const override;
    int RowCount() const { return rows; }

    // "Level1 · Arrow · 21632 · 12-24 09:52"
    static std::string RowText(const std::string& level, const std::string& ship, int score,
                               const std::string& date);

private:
    Engine::Ref<Engine::Button> backButton;
    int rows = 0;
};

} // namespace Orvane
