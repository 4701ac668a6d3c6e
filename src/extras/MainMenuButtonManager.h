// The presentation layer's main-menu buttons: start a new game through its feedback sequence, quit, and
// the click sound. The menu turns with the device between the landscape orientations only.
#pragma once
#include "platform/scene/Component.h"

namespace Engine {
class FeedbackSequence;
}

namespace Quillon {

class MainMenuButtonManager : public Engine::Component {
    ENGINE_COMPONENT(MainMenuButtonManager)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;

    void StartGame();
    void QuitGame();
    void PlayButtonClickSound();

private:
    Engine::Ref<Engine::FeedbackSequence> _loadNewGameFeedback;
    Engine::Ref<Engine::GameObject> _eventSystem;
    Engine::Ref<Engine::FeedbackSequence> buttonClockSoundFeedback;
};

} // namespace Quillon
