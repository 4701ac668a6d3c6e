// A second health bar under the ship's own that follows it half a second late, so the part just lost
// shows for a moment, and a feedback on the bar at every health hit.
//
// The delayed bar is an interface element whose width shows the fill: its right anchor is set to the
// fraction of health left (a slider given instead gets its normalised value).
#pragma once
#include "extras/FeedbackRef.h"
#include "platform/scene/Component.h"

namespace Orvane {
class Player;
class EventArgs;
class VitalsBarChangeArgs;
class PlayerSpawnArgs;
} // namespace Orvane

namespace Quillon {

class PlayerHealthBarShakeFeedback : public Engine::Component {
    ENGINE_COMPONENT(PlayerHealthBarShakeFeedback)
public:
    static constexpr float DelayTime = 0.5f;

    void Reflect(Engine::Fields& f) override;
    void Start() override;
    // A heal or a new life raises the delayed bar with the ship's own at once: it only ever lags behind a
    // loss, so the part lost to the next hit shows wherever health stood.
    void LateUpdate() override;

    void OnPlayerSpawn(const Orvane::PlayerSpawnArgs* args);
    void OnHealthDamage(const Orvane::VitalsBarChangeArgs* args);
    // The delayed bar's fill, 0 to 1 (1 without a bar).
    float DelayedFill() const;

private:
    Engine::Routine SetDelayedFill(float fill);
    void ApplyFill(float fill);
    void Follow(Orvane::Player& player);

    FeedbackRef healthDamageFeedback;
    Engine::Ref<Orvane::Player> _player;
    Engine::Ref<Engine::GameObject> delayHealthBar;
};

} // namespace Quillon
