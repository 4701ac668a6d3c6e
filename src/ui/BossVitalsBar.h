// The boss's bar on the level display: how much of the whole fight is left, over all its phases, and
// which phase is open. A warning sequence plays as each boss appears; the bar hides when no boss is in
// play.
#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace Engine {
class FeedbackSequence;
class Slider;
class Text;
class UIRect;
} // namespace Engine

namespace Orvane {

class Boss;

class BossVitalsBar : public Engine::Component {
    ENGINE_COMPONENT(BossVitalsBar)
public:
    void Reflect(Engine::Fields& f) override;
    void Start() override;
    void LateUpdate() override;

private:
    // The full-screen frame of the bar and the warning, narrowed with the level's forced aspect.
    Engine::Ref<Engine::UIRect> frame;
    Engine::Ref<Engine::GameObject> barRoot;
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Text> phaseText;
    Engine::Ref<Engine::FeedbackSequence> warningFeedback;
    Engine::Ref<Boss> shownBoss;
    int shownPhase = -1;
    std::string phaseLine;
};

} // namespace Orvane
