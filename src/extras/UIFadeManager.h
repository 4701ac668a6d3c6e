// Shows the level's title and the music's title through their feedback sequences when the level starts,
// and the boss music's credit line when the boss's entrance sequence starts.
#pragma once
#include "platform/scene/Component.h"

namespace Engine {
class FeedbackSequence;
class Text;
} // namespace Engine

namespace Quillon {

class UIFadeManager : public Engine::Component {
    ENGINE_COMPONENT(UIFadeManager)
public:
    static constexpr const char* BossEntranceSequence = "Level01BOSSAIMover";
    static constexpr const char* BossMusicCredit = "Music: Overdrive (boss theme)";

    void Reflect(Engine::Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // A world reset runs no disable hooks, only destroy hooks.
    void OnDestroy() override;

    void PlayLevelTextFeedback();
    void PlayMusicTextFeedback();

private:
    static void OnFeedbackPlay(void* self, Engine::FeedbackSequence& sequence);

    Engine::Ref<Engine::FeedbackSequence> levelTextFeedback;
    Engine::Ref<Engine::FeedbackSequence> musicTextFeedback;
    Engine::Ref<Engine::Text> musicText;
};

} // namespace Quillon
