/*
 * Plays both title sequences at Start and, while enabled, listens to feedback sequences as they
 * start to play. The listener is static and gets its manager through self; it logs the name of the
 * object each sequence sits on and reacts to one name alone, reusing the music title's text and
 * sequence for the boss music.
 */
#include "extras/UIFadeManager.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/fx/FeedbackSequence.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(UIFadeManager);

void UIFadeManager::Reflect(Engine::Fields& f) {
    f.Field("levelTextFeedback", levelTextFeedback);
    f.Field("musicTextFeedback", musicTextFeedback);
    f.Field("musicText", musicText);
}

void UIFadeManager::Start() {
    PlayLevelTextFeedback();
    PlayMusicTextFeedback();
}

void UIFadeManager::OnEnable() {
    Engine::FeedbackSequence::AddPlayListener(this, &UIFadeManager::OnFeedbackPlay);
}

void UIFadeManager::OnDisable() {
    Engine::FeedbackSequence::RemovePlayListener(this, &UIFadeManager::OnFeedbackPlay);
}

void UIFadeManager::PlayLevelTextFeedback() {
    if (Engine::FeedbackSequence* s = levelTextFeedback.Get()) s->PlayFeedbacks();
}

void UIFadeManager::PlayMusicTextFeedback() {
    if (Engine::FeedbackSequence* s = musicTextFeedback.Get()) s->PlayFeedbacks();
}

void UIFadeManager::OnFeedbackPlay(void* self, Engine::FeedbackSequence& sequence) {
    auto* manager = static_cast<UIFadeManager*>(self);
    const std::string& name = sequence.gameObject().Name();
    Engine::Log::Write("The feedback " + name + " just Play.");
    // The match is on the object's name, so renaming that object in the scene would end the boss
    // credit. It also keeps the music title's sequence, played below, from setting itself off
    // again, as long as its object has another name.
    if (name != BossEntranceSequence) return;
    // The text is changed before the sequence plays, so the title shows the boss credit from its
    // start.
    if (Engine::Text* text = manager->musicText.Get()) text->SetText(BossMusicCredit);
    manager->PlayMusicTextFeedback();
}

void UIFadeManager::OnDestroy() {
    Engine::FeedbackSequence::RemovePlayListener(this, &UIFadeManager::OnFeedbackPlay);
}

} // namespace Quillon
