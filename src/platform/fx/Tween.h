// Tweens: a value carried from one end to another over game time, as timed routines.
//
//     StartRoutine(Tween::MoveTo(gameObject(), {0, 6, 0}, 1.5f, Ease::OutQuad));
//     StartRoutine(Tween::CountText(scoreText, 120, 480, 0.6f));
//
// A tween is a routine owned by the component that starts it, so it pauses with the game, stops with its
// owner and allocates nothing once the routine frames are warm. Each one writes its target every frame and
// lands exactly on the end value on its last frame; a target destroyed meanwhile simply ends the tween.
// What a tween does not do: blend with another tween of the same target (the later write wins).
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

#include <span>

namespace Engine {

class Component;
class GameObject;
class Text;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InOutSine };
std::span<const char* const> EnumNames(Ease);

namespace Tween {

// The eased fraction of the way for a linear fraction t in [0, 1] (clamped); 0 and 1 map to themselves.
float Evaluate(Ease ease, float t);

// Counts the number shown in `text` from `from` to `to`, as whole numbers without separators, after
// `prefix` (kept alive by the caller, usually a literal).
Routine CountText(Ref<Text> text, int from, int to, float duration, Ease ease = Ease::Linear,
                  const char* prefix = "");
// The alpha of a Text, an Image or a SpriteRenderer, from `from` to `to`.
Routine Fade(Ref<Component> target, float from, float to, float duration, Ease ease = Ease::Linear);
// World position from where the object stands when the tween starts.
Routine MoveTo(Ref<GameObject> target, Vector3 to, float duration, Ease ease = Ease::Linear);
// Local scale from the object's scale when the tween starts.
Routine ScaleTo(Ref<GameObject> target, Vector3 to, float duration, Ease ease = Ease::Linear);
// Adds `degrees` (counter-clockwise) to the object's rotation over the duration.
Routine RotateBy(Ref<GameObject> target, float degrees, float duration, Ease ease = Ease::Linear);

// The alpha a fade would read from `target` (1 for a component that has none).
float AlphaOf(const Component* target);
void SetAlpha(Component* target, float alpha);

} // namespace Tween
} // namespace Engine
