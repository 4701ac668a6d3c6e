// A feedback sequence: a named timeline of presentation steps (show, hide, fade, move, scale, rotate)
// played as one, such as a title that fades in, holds and fades out.
//
// Each step starts `At` seconds after Play and runs its tween for `Duration` seconds; steps overlap freely,
// so a designer lays them out as on a timeline. The sequence's name is its object's name. Anyone may hear
// of every sequence that starts playing (the title and music banners do).
#pragma once
#include "platform/fx/Tween.h"
#include "platform/scene/Component.h"

#include <span>
#include <vector>

namespace Engine {

enum class FeedbackStepKind { Wait, SetActive, Fade, Move, MoveBy, Scale, Rotate };
std::span<const char* const> EnumNames(FeedbackStepKind);

struct FeedbackStep {
    FeedbackStepKind Kind = FeedbackStepKind::Wait;
    float At = 0;
    float Duration = 0;
    Ease Easing = Ease::Linear;
    // The object the step works on (its Text, Image or SpriteRenderer for a fade).
    Ref<GameObject> Target;
    // Fade: alphas. Rotate: degrees in To.
    float From = 0;
    float To = 1;
    // Move: world position; MoveBy: offset from where the target stands; Scale: local scale.
    Vector3 Vector{0, 0, 0};
    // SetActive: the state to set.
    bool Active = true;

    void Reflect(Fields& f);
};

class FeedbackSequence : public Component {
    ENGINE_COMPONENT(FeedbackSequence)
public:
    using PlayListener = void (*)(void* target, FeedbackSequence& sequence);

    void Reflect(Fields& f) override;
    void Start() override;

    // Starts from the top; a sequence already playing starts again.
    void PlayFeedbacks();
    void StopFeedbacks();
    bool IsPlaying() const { return isPlaying; }
    // The time from Play until the last step ends.
    float TotalDuration() const;
    std::span<const FeedbackStep> Steps() const { return steps; }
    std::vector<FeedbackStep>& EditSteps() { return steps; }

    static void AddPlayListener(void* target, PlayListener listener);
    static void RemovePlayListener(void* target, PlayListener listener);

private:
    Routine Run();
    void StartStep(const FeedbackStep& step);

    std::vector<FeedbackStep> steps;
    std::vector<std::size_t> order;
    bool playOnStart = false;
    bool isPlaying = false;
    RoutineId running = 0;
};

} // namespace Engine
