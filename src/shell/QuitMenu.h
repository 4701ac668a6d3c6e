// The quit confirmation: yes ends the application, no goes back to the main canvas.
#pragma once
#include "shell/MainMenuSubMenu.h"

namespace Engine {
class Button;
}

namespace Orvane {

class QuitMenu : public MainMenuSubMenu {
    ENGINE_COMPONENT(QuitMenu)
public:
    void Reflect(Engine::Fields& f) override;
    Engine::Button* CancelButton() const override;
    void Start() override;

    void AcceptQuit();

private:
    Engine::Ref<Engine::Button> yesButton;
    Engine::Ref<Engine::Button> noButton;
};

} // namespace Orvane
