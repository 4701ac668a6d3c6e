/*
 * Runs timed presentation effects on one scene component and undoes them again. Play records a
 * playback and starts the effects due at once; LateUpdate advances the clocks and moves effects
 * through Begin and Finish; ApplyFrame then works out the picture from what is running. Tints,
 * scales and rectangles are saved in Begin and written back in Finish, while shake, screen flash
 * and time scale are shared results that ApplyFrame settles. Code that removes a running playback
 * must therefore use StopAt and then ApplyFrame, or clean up itself as OnDestroy does.
 */
#include "platform/fx/FeedbackEffects.h"

#include "platform/audio/AudioSourceComponent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

ENGINE_REGISTER_COMPONENT(FeedbackPlayer);
ENGINE_REGISTER_DATA(FeedbackEffects);

std::span<const char* const> EnumNames(FeedbackKind) {
    static constexpr const char* names[] = {"CameraShake", "ScreenFlash", "SpriteFlash", "ScalePunch",
                                            "Sound",       "Rumble",      "TimeSlow"};
    return names;
}

void FeedbackEffect::Reflect(Fields& f) {
    f.Field("kind", kind);
    f.Field("at", at);
    f.Field("duration", duration);
    f.Field("amplitude", amplitude);
    f.Field("frequency", frequency);
    f.Field("direction", direction);
    f.Field("color", color);
    f.Field("amount", amount);
    AudioSourceComponent::ClipField(f, "clip", clipPath, clip);
    f.Field("volume", volume);
    f.Field("lowFrequency", lowFrequency);
    f.Field("highFrequency", highFrequency);
    f.Field("timeScale", timeScale);
    if (f.Loading()) {
        if (at < 0) f.Fail("at: an effect cannot start before its list");
        if (duration < 0) f.Fail("duration: cannot be negative");
        // A scale of 0 would count as a pause: LateUpdate would stop advancing an ordinary list,
        // and its slow-down could not reach its end. In slowTimeScale, 0 also stands for no
        // slow-down. The negated test rejects a NaN too.
        if (kind == FeedbackKind::TimeSlow && !(timeScale > 0 && timeScale <= 1))
            f.Fail("timeScale: a slow-down keeps time running, between 0 (excluded) and 1");
        lowFrequency = std::clamp(lowFrequency, 0.0f, 1.0f);
        highFrequency = std::clamp(highFrequency, 0.0f, 1.0f);
    }
}

void FeedbackEffects::Reflect(Fields& f) {
    f.Field("effects", effects);
    // Playback::state has MaxEffects entries and is indexed by an effect's place in the list, so a
    // longer list would run past it. Code that fills effects without loading has to keep to the
    // limit itself.
    if (f.Loading() && effects.size() > MaxEffects)
        f.Fail("effects: at most " + std::to_string(MaxEffects) + " effects in one list");
}

float FeedbackEffects::TotalDuration() const {
    float end = 0;
    for (const FeedbackEffect& e : effects)
        end = std::max(end, e.at + e.duration);
    return end;
}

namespace {

// 0 at the start of an effect, 1 at its end.
float Progress(const FeedbackEffect& e, float elapsed) {
    // A zero duration counts as finished, which also avoids dividing by zero. With at 0.05 and
    // duration 0.15, an elapsed time of 0.125 gives 0.5.
    return e.duration > 0 ? std::clamp((elapsed - e.at) / e.duration, 0.0f, 1.0f) : 1.0f;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

SpriteRenderer* SpriteOf(GameObject* target) {
    return target ? target->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
}
Image* ImageOf(GameObject* target) {
    return target ? target->GetComponent<Image>() : nullptr;
}
UIRect* RectOf(GameObject* target) {
    return target ? target->GetComponent<UIRect>() : nullptr;
}
// The tint a flash works on: the sprite's, or for an interface element its image's.
Color* TintOf(GameObject* target) {
    // A sprite wins over an image. The pointer leads into the component itself, so callers fetch
    // it anew for each use and do not store it.
    if (SpriteRenderer* sprite = SpriteOf(target)) return &sprite->color;
    if (Image* image = ImageOf(target)) return &image->color;
    return nullptr;
}

void Rumble(float low, float high, float seconds) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    // Needs a strength within 0..1, which Reflect ensures on load by clamping; the cast drops the
    // fraction, so 0.5 becomes 32767.
    const auto lowMotor = static_cast<Uint16>(low * 0xFFFF);
    const auto highMotor = static_cast<Uint16>(high * 0xFFFF);
    const auto ms = static_cast<Uint32>(std::max(0.0f, seconds) * 1000.0f);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Only pads the input layer already opened; opening one here would leak it.
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
            SDL_GameControllerRumble(pad, lowMotor, highMotor, ms);
    }
}

} // namespace

FeedbackPlayer* FeedbackPlayer::Ensure() {
    if (FeedbackPlayer* player = instance.Get()) return player;
    GameObject* object = GameObject::Create(HierarchyName);
    return object->AddComponent<FeedbackPlayer>();
}

void FeedbackPlayer::Awake() {
    instance = this;
    // Play stops the oldest list at MaxPlaying, so the vector stays within this reservation and
    // does not reallocate during play.
    playing.reserve(MaxPlaying);
    // The screen flash's overlay waits here, off, so that the first flash builds nothing.
    MakeFlashOverlay()->SetActive(false);
}

GameObject* FeedbackPlayer::MakeFlashOverlay() {
    GameObject* overlay = GameObject::Create("Screen Flash", &gameObject());
    Canvas* canvas = overlay->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;
    Image* image = overlay->AddComponent<Image>();
    image->raycastTarget = false;
    flashObject = overlay;
    return overlay;
}

void FeedbackPlayer::Play(const std::shared_ptr<FeedbackEffects>& effects, GameObject* target) {
    if (!effects) return;
    FeedbackPlayer* player = Ensure();
    // Stopping first puts the target's own tint and scale back, so Begin saves those and not a
    // half-played value; a restart at scale 1.1 would otherwise end at 1.1. Counting down keeps
    // the remaining indices valid while StopAt erases.
    for (std::size_t i = player->playing.size(); i-- > 0;)
        if (player->playing[i].effects == effects && player->playing[i].target.Get() == target)
            player->StopAt(i);
    if (player->playing.size() >= MaxPlaying) player->StopAt(0); // the oldest gives way
    Playback& p = player->playing.emplace_back();
    p.effects = effects;
    p.target = target;
    p.hasTarget = target != nullptr;
    p.playsWhilePaused = RectOf(target) != nullptr;
    // Effects at 0 begin at once, so a hit is felt on the frame it happens.
    for (std::size_t i = 0; i < effects->effects.size(); ++i)
        if (effects->effects[i].at <= 0) player->Begin(p, i);
    // Shows the new effects without waiting for LateUpdate, and drops the shake, flash or
    // slow-down of lists stopped above.
    player->ApplyFrame();
}

// A null target matches playbacks whatever their target. The closing ApplyFrame is needed because
// StopAt leaves the camera, the overlay and the time scale as they are.
void FeedbackPlayer::Stop(const FeedbackEffects* effects, GameObject* target) {
    FeedbackPlayer* player = instance.Get();
    if (!player || !effects) return;
    for (std::size_t i = player->playing.size(); i-- > 0;) {
        const Playback& p = player->playing[i];
        if (p.effects.get() == effects && (!target || p.target.Get() == target)) player->StopAt(i);
    }
    player->ApplyFrame();
}

bool FeedbackPlayer::IsPlaying(const FeedbackEffects* effects, const GameObject* target) {
    const FeedbackPlayer* player = instance.Get();
    if (!player || !effects) return false;
    return std::any_of(player->playing.begin(), player->playing.end(), [&](const Playback& p) {
        return p.effects.get() == effects && (!target || p.target.Get() == target);
    });
}

// Saves what the effect is about to change, or carries it out on the spot for Sound and Rumble. An
// effect marked ended here is skipped by ApplyFrame and Finish, which is how a missing target is
// handled.
void FeedbackPlayer::Begin(Playback& p, std::size_t i) {
    const FeedbackEffect& e = p.effects->effects[i];
    EffectState& s = p.state[i];
    s.started = true;
    GameObject* target = p.target.Get();
    switch (e.kind) {
    case FeedbackKind::SpriteFlash:
        if (Color* tint = TintOf(target))
            s.savedColor = *tint;
        else
            s.ended = true;
        break;
    case FeedbackKind::ScalePunch:
        if (UIRect* rect = RectOf(target)) {
            s.savedOffsetMin = rect->offsetMin;
            s.savedOffsetMax = rect->offsetMax;
            s.savedSize = rect->CanvasRect().Size();
        } else if (target) {
            s.savedScale = target->transform.localScale;
        } else {
            s.ended = true;
        }
        break;
    case FeedbackKind::Sound:
        if (e.clip) {
            AudioSource source = AudioSource::Create();
            if (source) {
                if (soundRoute) source.SetOutputGroup(soundRoute());
                source.PlayOneShot(e.clip, e.volume);
                // The voice plays on after its source handle is gone.
                source.Destroy();
            }
            ++soundsPlayed;
        }
        s.ended = true;
        break;
    case FeedbackKind::Rumble:
        lastRumble = {e.lowFrequency, e.highFrequency, e.duration, lastRumble.count + 1};
        Rumble(e.lowFrequency, e.highFrequency, e.duration);
        // SDL stops the motors itself after the given time, so Finish has nothing to do.
        s.ended = true;
        break;
    case FeedbackKind::TimeSlow:
        // Never over a pause (scale 0), never over a scale someone else set meanwhile, never faster than a
        // slow-down already held; what it slows from is given back at its end.
        if (Time::timeScale() > 0 && (slowTimeScale == 0 || Time::timeScale() == slowTimeScale)) {
            // Recorded for the first slow-down alone; a later one would take the slowed scale for
            // the normal one. From 1, a slow-down to 0.5 joined by one to 0.3 holds 0.3, while one
            // to 0.8 leaves 0.5; either way 1 is what comes back.
            if (slowTimeScale == 0) normalTimeScale = Time::timeScale();
            slowTimeScale = std::min(slowTimeScale > 0 ? slowTimeScale : normalTimeScale, e.timeScale);
            Time::SetTimeScale(slowTimeScale);
        }
        break;
    case FeedbackKind::CameraShake:
    case FeedbackKind::ScreenFlash:
        break;
    }
}

void FeedbackPlayer::Finish(Playback& p, std::size_t i) {
    const FeedbackEffect& e = p.effects->effects[i];
    EffectState& s = p.state[i];
    // An effect that has not begun has saved nothing, so its default values must not be written to
    // the target.
    if (!s.started || s.ended) {
        s.ended = true;
        return;
    }
    s.ended = true;
    GameObject* target = p.target.Get();
    switch (e.kind) {
    case FeedbackKind::SpriteFlash:
        if (Color* tint = TintOf(target)) *tint = s.savedColor;
        break;
    case FeedbackKind::ScalePunch:
        if (UIRect* rect = RectOf(target)) {
            rect->offsetMin = s.savedOffsetMin;
            rect->offsetMax = s.savedOffsetMax;
        } else if (target) {
            target->transform.localScale = s.savedScale;
        }
        break;
    // Shake, screen flash and slow-down need no undoing here: ApplyFrame stops counting them once
    // they are marked ended.
    default:
        break;
    }
}

// Ends effects that are still waiting as well, then erases the playback, which shifts later
// indices and invalidates references to it and to those after it.
void FeedbackPlayer::StopAt(std::size_t index) {
    Playback& p = playing[index];
    for (std::size_t i = 0; i < p.effects->effects.size(); ++i)
        Finish(p, i);
    playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(index));
}

void FeedbackPlayer::LateUpdate() {
    // Real seconds while the game runs, so a slow-down ends on time; nothing moves while it is paused.
    const bool paused = Time::timeScale() <= 0;
    const float dt = paused ? 0.0f : Time::unscaledDeltaTime();
    shakeClock += dt;
    for (std::size_t k = playing.size(); k-- > 0;) {
        Playback& p = playing[k];
        p.elapsed += p.playsWhilePaused ? Time::unscaledDeltaTime() : dt;
        const auto& effects = p.effects->effects;
        bool allEnded = true;
        for (std::size_t i = 0; i < effects.size(); ++i) {
            EffectState& s = p.state[i];
            // Begin comes before Finish so that one long frame can do both. For an effect at 0.05
            // lasting 0.01, a step from 0.04 to 0.08 starts and ends it in one pass: a sound still
            // plays, and a tint is restored unseen.
            if (!s.started && p.elapsed >= effects[i].at) Begin(p, i);
            if (s.started && !s.ended && p.elapsed >= effects[i].at + effects[i].duration) Finish(p, i);
            allEnded = allEnded && s.ended;
        }
        // Nothing is left to restore, so StopAt is not needed. An effect still waiting is not
        // ended and keeps the playback here; an empty list goes at its first pass.
        if (allEnded) playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(k));
    }
    ApplyFrame();
}

// Lays this frame's shake, flashes, tints and punches over the scene; the time scale falls back when no
// slow-down is left.
void FeedbackPlayer::ApplyFrame() {
    Vector2 shake{0, 0};
    Vector2 shakeReach{0, 0};
    Color flash = Color::Clear();
    bool slowing = false;
    for (Playback& p : playing) {
        GameObject* target = p.target.Get();
        const auto& effects = p.effects->effects;
        for (std::size_t i = 0; i < effects.size(); ++i) {
            const FeedbackEffect& e = effects[i];
            const EffectState& s = p.state[i];
            if (!s.started || s.ended) continue;
            const float t = Progress(e, p.elapsed);
            switch (e.kind) {
            case FeedbackKind::CameraShake: {
                const float fade = (1.0f - t) * e.amplitude;
                // The vertical wave below runs 1.3 times as fast and starts 1.1 radians ahead, so
                // the camera does not swing along one straight line.
                const auto phase = static_cast<float>(shakeClock * e.frequency * 2.0 * std::numbers::pi);
                shake +=
                    Vector2{e.direction.x * std::sin(phase), e.direction.y * std::sin(phase * 1.3f + 1.1f)} *
                    fade;
                // Adds the largest offset possible at this point of the fade, not the present one,
                // so the zoom does not pulse with the wave.
                shakeReach += Vector2{std::abs(e.direction.x), std::abs(e.direction.y)} * fade;
                break;
            }
            case FeedbackKind::ScreenFlash: {
                const float alpha = e.color.a * (1.0f - t);
                if (alpha > flash.a) flash = {e.color.r, e.color.g, e.color.b, alpha};
                break;
            }
            case FeedbackKind::SpriteFlash:
                // Mixed from the saved colour, not the current one, so frames do not build on each
                // other. Alpha takes part: going from 0.5 back to 1, it is 0.75 halfway.
                if (Color* tint = TintOf(target)) *tint = Mix(e.color, s.savedColor, t);
                break;
            case FeedbackKind::ScalePunch: {
                const float grow = e.amount * std::sin(t * std::numbers::pi_v<float>);
                if (UIRect* rect = RectOf(target)) {
                    // Half the growth goes to each side, so the centre stays put. With amount 0.2,
                    // a 100 by 40 rectangle has a half of (10, 4) at the peak and measures 120 by
                    // 48.
                    const Vector2 half = s.savedSize * (grow * 0.5f);
                    rect->offsetMin = s.savedOffsetMin - half;
                    rect->offsetMax = s.savedOffsetMax + half;
                } else if (target) {
                    target->transform.localScale = s.savedScale * (1.0f + grow);
                }
                break;
            }
            case FeedbackKind::TimeSlow:
                slowing = true;
                break;
            default:
                break;
            }
        }
    }
    if (Camera* camera = Camera::Main()) {
        camera->shakeOffset = shake;
        // Zoom in just enough that the shaken picture still covers the screen: no empty edge shows.
        const float halfHeight = camera->orthographicSize;
        const float halfWidth = halfHeight * camera->aspect();
        float zoom = 1;
        // An axis whose reach is not below its half extent is left out, as the divisor would be
        // zero or negative. With half extents 8 by 5 and a reach of 0.1 by 0.05, the ratios are 8
        // / 7.9 and 5 / 4.95, and the larger, about 1.013, is used.
        if (shakeReach.x > 0 && halfWidth > shakeReach.x)
            zoom = std::max(zoom, halfWidth / (halfWidth - shakeReach.x));
        if (shakeReach.y > 0 && halfHeight > shakeReach.y)
            zoom = std::max(zoom, halfHeight / (halfHeight - shakeReach.y));
        camera->shakeZoom = zoom;
    }
    flashColor = flash;
    // Made again only when something destroyed it.
    if (flash.a > 0 && !flashObject) MakeFlashOverlay();
    if (GameObject* overlay = flashObject.Get()) {
        if (Image* image = overlay->GetComponent<Image>()) image->color = flash;
        if (overlay->activeSelf() != (flash.a > 0)) overlay->SetActive(flash.a > 0);
    }
    if (!slowing) ReleaseTimeScale();
}

void FeedbackPlayer::ReleaseTimeScale() {
    // Only the scale this player set is given back: a pause taken meanwhile stays.
    if (slowTimeScale > 0 && Time::timeScale() == slowTimeScale) Time::SetTimeScale(normalTimeScale);
    // Cleared even when the scale was not given back, so the next slow-down records its normal
    // scale afresh.
    slowTimeScale = 0;
}

void FeedbackPlayer::OnDestroy() {
    // Newest playback first: where two lists tinted one target as they were played, the later one
    // saved the earlier one's tint, so the original has to be written last.
    while (!playing.empty())
        StopAt(playing.size() - 1);
    ReleaseTimeScale();
    if (Camera* camera = Camera::Main()) {
        camera->shakeOffset = {0, 0};
        camera->shakeZoom = 1;
    }
}

} // namespace Engine
