/*
 * Start only launches a routine, which waits out Delay and then plays the sequence. The reference
 * is looked up after the wait, so a sequence that is gone by then is skipped.
 */
#include "extras/MainMenuBGMManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/fx/FeedbackSequence.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(MainMenuBGMManager);

void MainMenuBGMManager::Reflect(Engine::Fields& f) {
    f.Field("bgmFeedbacks", bgmFeedbacks);
}

void MainMenuBGMManager::Start() {
    StartRoutine(PlayAfterDelay());
}

Engine::Routine MainMenuBGMManager::PlayAfterDelay() {
    co_await Engine::WaitForSeconds(Delay);
    if (Engine::FeedbackSequence* s = bgmFeedbacks.Get()) s->PlayFeedbacks();
}

} // namespace Quillon
