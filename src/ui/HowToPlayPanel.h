// The short how-to-play card shown over the first level a player starts: how to steer and fire with
// touch and with keys or a pad, and what the pickups are. It stays until dismissed (its button, a tap on
// it, or Submit), and the settings remember it was seen so it does not come back. The level plays on
// behind it; the first waves are light. The pause, game-over and level-complete screens take its place
// (it comes back at the next start, since it was not dismissed).
#pragma once
#include "core/EventArgs.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Engine {
class Button;
}

namespace Orvane {

class HowToPlayPanel : public Engine::Component {
    ENGINE_COMPONENT(HowToPlayPanel)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsShowing() const;
    // Hides the card and records in the settings that it was seen.
    void Dismiss();

private:
    void GiveWayToScreens(const EventArgs* args);

    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Button> dismissButton;
    bool shownThisFrame = false;
};

} // namespace Orvane
