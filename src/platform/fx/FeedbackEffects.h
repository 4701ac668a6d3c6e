// Feedbacks: named lists of short presentation effects that game events play as one, so that a hit, a
// pickup or a button press can be felt as well as seen.
//
// A list is content, a data file under data/feedbacks/:
//     { "type": "FeedbackEffects", "effects": [
//         { "kind": "CameraShake", "duration": 0.25, "amplitude": 0.12 },
//         { "kind": "ScreenFlash", "at": 0.05, "duration": 0.15, "color": "#ff404050" },
//         { "kind": "Sound", "clip": "sounds/Hit.json", "volume": 0.7 } ] }
// Each effect starts `at` seconds after the list was played and lasts `duration` seconds. The one idea:
// an effect only ever changes what it restores itself (a tint, a scale, the time scale, the camera's
// presentation offset), so stopping a list at any moment leaves everything as it found it.
//
// The effects run on the scene's feedback player (made on first use), on real seconds while the game
// runs and not at all while it is paused, so a time slow-down does not slow its own ending. Lists played
// on an interface element run through a pause too: the pause menu's own buttons are pressed while paused.
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/base/Math.h"
#include "platform/content/Assets.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

enum class FeedbackKind { CameraShake, ScreenFlash, SpriteFlash, ScalePunch, Sound, Rumble, TimeSlow };
std::span<const char* const> EnumNames(FeedbackKind);

struct FeedbackEffect {
    FeedbackKind kind = FeedbackKind::CameraShake;
    float at = 0;
    float duration = 0.2f;
    // CameraShake: the largest offset in world units, fading out over the duration, along `direction`.
    float amplitude = 0.1f;
    float frequency = 28; // back-and-forth turns per second
    Vector2 direction{1, 0.5f};
    // ScreenFlash: the colour laid over the screen, fading out. SpriteFlash: the tint the target's sprites
    // take, easing back to their own.
    Color color{1, 1, 1, 0.5f};
    // ScalePunch: the target's scale (an interface element's rectangle) grows by this fraction and springs
    // back; a negative amount pinches it.
    float amount = 0.2f;
    // Sound.
    std::string clipPath;
    AudioClipRef clip;
    float volume = 1;
    // Rumble: motor strengths 0..1 of the low and high frequency motors.
    float lowFrequency = 0.5f;
    float highFrequency = 0.5f;
    // TimeSlow: the time scale held for the duration.
    float timeScale = 0.5f;

    void Reflect(Fields& f);
};

class FeedbackEffects : public DataAsset {
public:
    static constexpr std::size_t MaxEffects = 16;
    const char* TypeName() const override { return "FeedbackEffects"; }
    void Reflect(Fields& f) override;

    std::vector<FeedbackEffect> effects;
    // The time from play until the last effect ends.
    float TotalDuration() const;
};

// What a rumble asks of the gamepads, kept for tools and tests (the headless run has no pads).
struct RumbleRequest {
    float lowFrequency = 0;
    float highFrequency = 0;
    float seconds = 0;
    std::uint64_t count = 0; // requests so far
};

class FeedbackPlayer : public Component {
    ENGINE_COMPONENT(FeedbackPlayer)
public:
    static constexpr const char* HierarchyName = "----- Feedbacks -----";
    static constexpr std::size_t MaxPlaying = 48;

    // Plays `effects` on `target` (which may be null: then the effects that need one are skipped). The same
    // list already playing on the same target starts again. A null list does nothing.
    static void Play(const std::shared_ptr<FeedbackEffects>& effects, GameObject* target = nullptr);
    // Stops every playing copy of `effects` (on `target` only, when one is given), restoring what it changed.
    static void Stop(const FeedbackEffects* effects, GameObject* target = nullptr);
    static bool IsPlaying(const FeedbackEffects* effects, const GameObject* target = nullptr);
    // The scene's player, or null before the first Play (or Ensure).
    static FeedbackPlayer* Instance() { return instance.Get(); }
    // The scene's player, made now when there is none (a level makes it as it loads).
    static FeedbackPlayer* Ensure();

    // Where sounds go; the game routes them into its effects group. Without a route they go straight out.
    using SoundRoute = AudioMixerGroup (*)();
    static void SetSoundRoute(SoundRoute route) { soundRoute = route; }
    static const RumbleRequest& LastRumble() { return lastRumble; }
    // Clips started by Sound effects so far in this run.
    static std::uint64_t SoundsPlayed() { return soundsPlayed; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    std::size_t PlayingCount() const { return playing.size(); }
    // The colour laid over the screen this frame (alpha 0: none).
    Color ScreenFlashColor() const { return flashColor; }

private:
    struct EffectState {
        bool started = false;
        bool ended = false;
        Color savedColor{};
        Vector3 savedScale{};
        // Interface targets punch their rectangle (the layout ignores scale).
        Vector2 savedOffsetMin{};
        Vector2 savedOffsetMax{};
        Vector2 savedSize{};
    };
    struct Playback {
        std::shared_ptr<const FeedbackEffects> effects;
        Ref<GameObject> target;
        bool hasTarget = false;
        // Interface feedbacks (a button's punch) play through a pause: the pause menu is used while paused.
        bool playsWhilePaused = false;
        float elapsed = 0;
        EffectState state[FeedbackEffects::MaxEffects];
    };

    void Begin(Playback& p, std::size_t i);
    void Finish(Playback& p, std::size_t i);
    void StopAt(std::size_t index);
    void ApplyFrame();
    void ReleaseTimeScale();

    static inline Ref<FeedbackPlayer> instance;
    static inline SoundRoute soundRoute = nullptr;
    static inline RumbleRequest lastRumble;
    static inline std::uint64_t soundsPlayed = 0;

    std::vector<Playback> playing;
    Ref<GameObject> flashObject;
    GameObject* MakeFlashOverlay();
    Color flashColor = Color::Clear();
    float slowTimeScale = 0;   // the time scale this player set, 0 when none
    float normalTimeScale = 1; // the one it slowed from
    double shakeClock = 0;
};

} // namespace Engine
