// A button's way back to the scene the player was last in.
#pragma once
#include "platform/scene/Component.h"

namespace Engine {
class Button;
}

namespace Quillon {

class LoadGame : public Engine::Component {
    ENGINE_COMPONENT(LoadGame)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;
    void LoadLastGame();

private:
    Engine::Ref<Engine::Button> button;
};

} // namespace Quillon
