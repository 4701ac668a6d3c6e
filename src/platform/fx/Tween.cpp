/*
 * Evaluates easing curves and runs coroutines that write one eased value per frame. On each pass a
 * tween looks its target up again through the Ref, writes the value, returns if its clock is done,
 * and otherwise waits a frame before advancing the clock. The first write therefore uses fraction
 * 0, unless the duration is zero or negative. No pointer to the target is kept across a wait,
 * because the object may be destroyed in between.
 */
#include "platform/fx/Tween.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Engine {

// The names follow the order of the Ease enumerators. The array is static, so the returned span
// stays valid.
std::span<const char* const> EnumNames(Ease) {
    static constexpr std::array<const char*, 6> names{"Linear",    "InQuad",  "OutQuad",
                                                      "InOutQuad", "OutBack", "InOutSine"};
    return names;
}

namespace Tween {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // Two parabolas that meet at 0.5; t = 0.25 gives 0.125.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
        // The curve overshoots before it settles, reaching about 1.09 at t = 0.5. The end is
        // returned outright so that it is exactly 1.
        if (t >= 1) return 1;
        // c3 = c1 + 1 makes the curve start at 0: with u = -1 the sum is 1 - c3 + c1.
        constexpr float c1 = 1.70158f, c3 = c1 + 1;
        const float u = t - 1;
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutSine:
        return t >= 1 ? 1 : 0.5f - 0.5f * std::cos(3.14159265f * t);
    }
    return t;
}

namespace {
// Fractions of the way, one per frame, the last one exactly 1. A zero duration lands at once.
struct Clock {
    float duration;
    float elapsed = 0;
    // The duration is tested before the division, so a zero or negative one counts as done.
    float Fraction() const { return duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f; }
    bool Done() const { return Fraction() >= 1; }
    void Advance() { elapsed += Time::deltaTime(); }
};

void WriteCount(Text& text, const char* prefix, int value) {
    char buffer[48];
    // A prefix is cut at 24 bytes, which leaves 24 for the number; a 32-bit int needs at most 11
    // with its sign.
    std::size_t n = std::min<std::size_t>(std::strlen(prefix), 24);
    std::memcpy(buffer, prefix, n);
    auto [end, ec] = std::to_chars(buffer + n, buffer + sizeof buffer, value);
    (void)ec;
    text.SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}
} // namespace

Routine CountText(Ref<Text> text, int from, int to, float duration, Ease ease, const char* prefix) {
    Clock clock{duration};
    for (;;) {
        Text* target = text.Get();
        if (!target) co_return;
        const float k = Evaluate(ease, clock.Fraction());
        // The difference is taken in double, so ends that lie far apart cannot overflow int. From
        // 120 to 480, k = 0.25 shows 210.
        const double value = from + (static_cast<double>(to) - from) * k;
        WriteCount(*target, prefix ? prefix : "", clock.Done() ? to : static_cast<int>(std::lround(value)));
        if (clock.Done()) co_return;
        co_await WaitForNextFrame{};
        clock.Advance();
    }
}

// A null target also gives 1, since dynamic_cast of null yields null.
float AlphaOf(const Component* target) {
    if (auto* t = dynamic_cast<const Text*>(target)) return t->color.a;
    if (auto* i = dynamic_cast<const Image*>(target)) return i->color.a;
    if (auto* s = dynamic_cast<const SpriteRenderer*>(target)) return s->color.a;
    return 1;
}

void SetAlpha(Component* target, float alpha) {
    if (auto* t = dynamic_cast<Text*>(target))
        t->color.a = alpha;
    else if (auto* i = dynamic_cast<Image*>(target))
        i->color.a = alpha;
    else if (auto* s = dynamic_cast<SpriteRenderer*>(target))
        s->color.a = alpha;
}

// The start is the caller's `from`, not the current alpha; to continue from what is shown, read
// AlphaOf first.
Routine Fade(Ref<Component> target, float from, float to, float duration, Ease ease) {
    Clock clock{duration};
    for (;;) {
        Component* c = target.Get();
        if (!c) co_return;
        SetAlpha(c, from + (to - from) * Evaluate(ease, clock.Fraction()));
        if (clock.Done()) co_return;
        co_await WaitForNextFrame{};
        clock.Advance();
    }
}

Routine MoveTo(Ref<GameObject> target, Vector3 to, float duration, Ease ease) {
    Clock clock{duration};
    const GameObject* start = target.Get();
    if (!start) co_return;
    // Read once before the loop, so a move made by other code during the tween is overwritten by
    // the next write.
    const Vector3 from = start->transform.position();
    for (;;) {
        GameObject* o = target.Get();
        if (!o) co_return;
        const float k = Evaluate(ease, clock.Fraction());
        // The end is assigned rather than computed, because from + (to - from) can differ from
        // `to` by rounding.
        o->transform.SetPosition(clock.Done() ? to : from + (to - from) * k);
        if (clock.Done()) co_return;
        co_await WaitForNextFrame{};
        clock.Advance();
    }
}

Routine ScaleTo(Ref<GameObject> target, Vector3 to, float duration, Ease ease) {
    Clock clock{duration};
    const GameObject* start = target.Get();
    if (!start) co_return;
    const Vector3 from = start->transform.localScale;
    for (;;) {
        GameObject* o = target.Get();
        if (!o) co_return;
        const float k = Evaluate(ease, clock.Fraction());
        o->transform.localScale = clock.Done() ? to : from + (to - from) * k;
        if (clock.Done()) co_return;
        co_await WaitForNextFrame{};
        clock.Advance();
    }
}

Routine RotateBy(Ref<GameObject> target, float degrees, float duration, Ease ease) {
    Clock clock{duration};
    float applied = 0;
    for (;;) {
        GameObject* o = target.Get();
        if (!o) co_return;
        const float now = degrees * Evaluate(ease, clock.Fraction());
        // Turns by the difference from what this tween has already applied, so rotation added by
        // other code is kept. For 90 degrees, fractions 0.25 and 0.5 turn it by 22.5 each time.
        o->transform.Rotate(now - applied);
        applied = now;
        if (clock.Done()) co_return;
        co_await WaitForNextFrame{};
        clock.Advance();
    }
}

} // namespace Tween
} // namespace Engine
