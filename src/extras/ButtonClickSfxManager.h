// Gives every interface button press its feedback: the back feedback for buttons that lead back (named in
// `backButtonNames`), the click feedback for all others. Played on the pressed button, so a scale punch
// punches that button.
#pragma once
#include "extras/FeedbackRef.h"
#include "platform/scene/Component.h"
#include "platform/ui/ListenerList.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
}

namespace Quilla {

class ButtonClickSfxManager : public Engine::Component {
    ENGINE_COMPONENT(ButtonClickSfxManager)
public:
    void Reflect(Engine::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    void PlayClickSound(Engine::GameObject* button = nullptr);
    void PlayBackSound(Engine::GameObject* button = nullptr);
    void OnButtonPressed(Engine::Button& button);

private:
    Quillon::FeedbackRef clickSoundFeedbacks;
    Quillon::FeedbackRef backSoundFeedbacks;
    std::vector<std::string> backButtonNames;
    Engine::ListenerList<Engine::Button&>::ListenerId listener = 0;
};

} // namespace Quilla
