// What every feedback hook holds: an optional reference to a feedback list in content,
//     "healthDamageFeedback": { "data": "feedbacks/ShipHit" }
// played on the hook's object. A missing list is skipped.
#pragma once
#include "platform/content/Assets.h"
#include "platform/fx/FeedbackEffects.h"

namespace Quillon {

using FeedbackRef = Engine::DataRef<Engine::FeedbackEffects>;

inline void PlayFeedbacks(const FeedbackRef& feedback, Engine::GameObject* target) {
    if (feedback) Engine::FeedbackPlayer::Play(feedback.Shared(), target);
}
inline void StopFeedbacks(const FeedbackRef& feedback, Engine::GameObject* target) {
    if (feedback) Engine::FeedbackPlayer::Stop(feedback.Get(), target);
}

} // namespace Quillon
