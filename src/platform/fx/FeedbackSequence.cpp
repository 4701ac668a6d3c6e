/*
 * Plays a list of timed steps as one timeline. PlayFeedbacks sorts the steps by start time into an
 * index, tells the play listeners and starts Run, a coroutine that waits for the start times and
 * hands the steps to StartStep. Tweens run as routines of their own beside Run, so steps can
 * overlap, and StopFeedbacks ends the timeline and its tweens together. The listener list is
 * shared by all sequences.
 */
#include "platform/fx/FeedbackSequence.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Engine {

ENGINE_REGISTER_COMPONENT(FeedbackSequence);

std::span<const char* const> EnumNames(FeedbackStepKind) {
    static constexpr std::array<const char*, 7> names{"Wait",   "SetActive", "Fade",  "Move",
                                                      "MoveBy", "Scale",     "Rotate"};
    return names;
}

namespace {
// A function-local static is built on first use, so listeners can register even during static
// initialisation.
std::vector<std::pair<void*, FeedbackSequence::PlayListener>>& PlayListeners() {
    static std::vector<std::pair<void*, FeedbackSequence::PlayListener>> list;
    return list;
}

// Text is preferred, then Image, then SpriteRenderer; on null the fade step does nothing.
Component* FadeTarget(GameObject& object) {
    if (auto* t = object.GetComponent<Text>()) return t;
    if (auto* i = object.GetComponent<Image>()) return i;
    return object.GetComponent<SpriteRenderer>();
}
} // namespace

void FeedbackStep::Reflect(Fields& f) {
    f.Field("Kind", Kind);
    f.Field("At", At);
    f.Field("Duration", Duration);
    f.Field("Easing", Easing);
    f.Field("Target", Target);
    f.Field("From", From);
    f.Field("To", To);
    f.Field("Vector", Vector);
    f.Field("Active", Active);
}

void FeedbackSequence::Reflect(Fields& f) {
    f.Field("steps", steps);
    f.Field("playOnStart", playOnStart);
    // The play order's room, so that the first play allocates nothing.
    if (f.Loading()) order.reserve(steps.size());
}

void FeedbackSequence::Start() {
    if (playOnStart) PlayFeedbacks();
}

float FeedbackSequence::TotalDuration() const {
    float end = 0;
    for (const FeedbackStep& step : steps)
        end = std::max(end, step.At + step.Duration);
    return end;
}

void FeedbackSequence::PlayFeedbacks() {
    StopFeedbacks();
    // The steps stay where the loader put them (their object references are filled in place); the
    // timeline walks them in time order through this index.
    // Steps at the same time keep their listed order. A sequence has a handful of steps, and an insertion
    // sort needs no scratch memory (std::stable_sort takes a buffer from the heap on every call).
    order.resize(steps.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::size_t j = i;
        // The strict comparison leaves ties in place: start times 0.5, 0, 0.5 give the order 1, 0,
        // 2.
        for (; j > 0 && steps[i].At < steps[order[j - 1]].At; --j)
            order[j] = order[j - 1];
        order[j] = i;
    }
    isPlaying = true;
    // A copy, because a listener may add or remove listeners during the loop. isPlaying is set
    // beforehand so that a listener's StopFeedbacks shows in the check below.
    const auto snapshot = PlayListeners();
    for (const auto& [target, listener] : snapshot)
        listener(target, *this);
    if (!isPlaying) return; // a listener stopped it
    running = StartRoutine(Run());
}

// Targets stay wherever their tweens had brought them; nothing is put back.
void FeedbackSequence::StopFeedbacks() {
    StopAllRoutines();
    isPlaying = false;
    running = 0;
}

Routine FeedbackSequence::Run() {
    float now = 0;
    for (std::size_t index : order) {
        if (index >= steps.size()) continue; // the list was edited while playing
        const FeedbackStep& step = steps[index];
        // The variable now holds the planned time, not a measured one. Starts at 0, 0.5, 0.5 and 2
        // wait 0.5 once, then 1.5.
        if (step.At > now) {
            co_await WaitForSeconds(step.At - now);
            now = step.At;
        }
        StartStep(step);
    }
    const float end = TotalDuration();
    // An early step may outlast the last one to start: 3 seconds from 0 and 1 second from 1 leave
    // 2 more to wait.
    if (end > now) co_await WaitForSeconds(end - now);
    isPlaying = false;
}

void FeedbackSequence::StartStep(const FeedbackStep& step) {
    GameObject* target = step.Target.Get();
    if (!target) return;
    switch (step.Kind) {
    case FeedbackStepKind::Wait:
        break;
    case FeedbackStepKind::SetActive:
        target->SetActive(step.Active);
        break;
    case FeedbackStepKind::Fade:
        if (Component* c = FadeTarget(*target))
            StartRoutine(Tween::Fade(c, step.From, step.To, step.Duration, step.Easing));
        break;
    case FeedbackStepKind::Move:
        StartRoutine(Tween::MoveTo(target, step.Vector, step.Duration, step.Easing));
        break;
    case FeedbackStepKind::MoveBy:
        // The destination is fixed as the step starts, not at Play: from (1, 0, 0), a Vector of
        // (2, 0, 0) leads to (3, 0, 0).
        StartRoutine(
            Tween::MoveTo(target, target->transform.position() + step.Vector, step.Duration, step.Easing));
        break;
    case FeedbackStepKind::Scale:
        StartRoutine(Tween::ScaleTo(target, step.Vector, step.Duration, step.Easing));
        break;
    case FeedbackStepKind::Rotate:
        StartRoutine(Tween::RotateBy(target, step.To, step.Duration, step.Easing));
        break;
    }
}

void FeedbackSequence::AddPlayListener(void* target, PlayListener listener) {
    // Drops an equal pair first, so a listener added twice is called once per play.
    RemovePlayListener(target, listener);
    PlayListeners().emplace_back(target, listener);
}

void FeedbackSequence::RemovePlayListener(void* target, PlayListener listener) {
    auto& list = PlayListeners();
    list.erase(std::remove(list.begin(), list.end(), std::pair{target, listener}), list.end());
}

} // namespace Engine
