// Starts the menu music's feedback sequence half a second after the menu opens. (The engine gathers no
// usage or performance data, so there is nothing to switch off on creation.)
#pragma once
#include "platform/scene/Component.h"

namespace Engine {
class FeedbackSequence;
}

namespace Quillon {

class MainMenuBGMManager : public Engine::Component {
    ENGINE_COMPONENT(MainMenuBGMManager)
public:
    static constexpr float Delay = 0.5f;

    void Reflect(Engine::Fields& f) override;
    void Start() override;

private:
    Engine::Routine PlayAfterDelay();
    Engine::Ref<Engine::FeedbackSequence> bgmFeedbacks;
};

} // namespace Quillon
