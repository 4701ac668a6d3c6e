/*
 * Follows the level's score changes from Start to OnDestroy and answers each with a counting tween
 * on the text. At most one roll is kept going, under the id in roll, and mOldScore carries the end
 * of one roll over as the start of the next.
 */
#include "extras/ScoreTextRoll.h"

#include "core/EventArgs.h"
#include "level/Level.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/fx/Tween.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Quillon {

ENGINE_REGISTER_COMPONENT(ScoreTextRoll);

void ScoreTextRoll::Reflect(Engine::Fields& f) {
    f.Field("scoreText", scoreText);
}

void ScoreTextRoll::Start() {
    if (Orvane::Level* level = Orvane::Level::Instance())
        level->OnScoreChange.Subscribe(Orvane::CoreDelegate::Bind<&ScoreTextRoll::QuillonUpdateScore>(this));
}

void ScoreTextRoll::OnDestroy() {
    if (Orvane::Level* level = Orvane::Level::Instance())
        level->OnScoreChange.Unsubscribe(
            Orvane::CoreDelegate::Bind<&ScoreTextRoll::QuillonUpdateScore>(this));
}

void ScoreTextRoll::QuillonUpdateScore(const Orvane::EventArgs* args) {
    // Null arguments and arguments of another kind both come out as null here and leave the
    // display as it was.
    const auto* score = dynamic_cast<const Orvane::ScoreArgs*>(args);
    if (!score || !scoreText) return;
    // From 999990, a score of 1000500 rolls to 999999, and the next roll starts from there too.
    const int target = std::min(score->CurrentScore, MaxShownScore);
    newScore = target;
    // A new score while a roll is under way carries on from the number the last roll was heading for.
    if (roll) StopRoutine(roll);
    roll = StartRoutine(Engine::Tween::CountText(scoreText, mOldScore, target, RollDuration));
    // Moved on only after the roll is started, which needs the old number as its starting point.
    mOldScore = newScore;
}

} // namespace Quillon
