// The score on the level display counting up to each new score over 0.6 seconds, instead of jumping,
// and never past 999999, the most its line can hold.
#pragma once
#include "platform/scene/Component.h"

namespace Engine {
class Text;
}
namespace Orvane {
class ScoreArgs;
class EventArgs;
} // namespace Orvane

namespace Quillon {

class ScoreTextRoll : public Engine::Component {
    ENGINE_COMPONENT(ScoreTextRoll)
public:
    static constexpr int MaxShownScore = 999999;
    static constexpr float RollDuration = 0.6f;

    void Reflect(Engine::Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    void QuillonUpdateScore(const Orvane::EventArgs* args);
    int ShownTarget() const { return newScore; }

private:
    Engine::Ref<Engine::Text> scoreText;
    int mOldScore = 0;
    int newScore = 0;
    Engine::RoutineId roll = 0;
};

} // namespace Quillon
