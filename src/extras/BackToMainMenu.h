// A button's way back to the main menu (scene 0), at once.
#pragma once
#include "platform/scene/Component.h"

namespace Engine {
class Button;
}

namespace Quillon {

class BackToMainMenu : public Engine::Component {
    ENGINE_COMPONENT(BackToMainMenu)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;
    void BackToMainmenu();

private:
    Engine::Ref<Engine::Button> button;
};

} // namespace Quillon
