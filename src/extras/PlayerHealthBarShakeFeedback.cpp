/*
 * Drives the delayed bar from two sides. A health hit on the followed ship starts a routine that
 * lowers the bar to the fill of that moment after DelayTime, while LateUpdate compares the bar
 * with the ship's present health and only ever raises it. ApplyFill writes the bar and DelayedFill
 * reads it back, so the bar itself holds the state and the two must use the same formula.
 */
#include "extras/PlayerHealthBarShakeFeedback.h"

#include "agents/Player.h"
#include "core/CoreDelegate.h"
#include "core/EventArgs.h"
#include "level/Level.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"

#include <algorithm>

namespace Quillon {

ENGINE_REGISTER_COMPONENT(PlayerHealthBarShakeFeedback);

void PlayerHealthBarShakeFeedback::Reflect(Engine::Fields& f) {
    f.Field("healthDamageFeedback", healthDamageFeedback);
    f.Field("delayHealthBar", delayHealthBar);
}

void PlayerHealthBarShakeFeedback::Start() {
    Orvane::Level* level = Orvane::Level::Instance();
    if (!level) return;
    level->OnPlayerSpawn.Subscribe(
        Orvane::CoreDelegate::Bind<&PlayerHealthBarShakeFeedback::OnPlayerSpawn>(this));
    // Started after the first announcement: the ship already in play is followed all the same.
    if (Orvane::Player* player = level->PlayerComp()) Follow(*player);
}

void PlayerHealthBarShakeFeedback::OnPlayerSpawn(const Orvane::PlayerSpawnArgs* args) {
    if (args && args->PlayerComponent) Follow(*args->PlayerComponent);
}

void PlayerHealthBarShakeFeedback::Follow(Orvane::Player& player) {
    // A respawn announces the same ship again; one subscription per ship, or every hit would count twice.
    if (_player.Get() == &player) return;
    _player = &player;
    player.Subscribe(Orvane::CoreDelegate::Bind<&PlayerHealthBarShakeFeedback::OnHealthDamage>(this),
                     Orvane::AgentEvent::HealthDamage);
}

void PlayerHealthBarShakeFeedback::OnHealthDamage(const Orvane::VitalsBarChangeArgs* args) {
    if (!args) return;
    // A bar at 30 of 120 gives 0.25; a full value of zero gives 0 instead of a division by zero.
    const float fill =
        args->CurrentFullHealthBar > 0 ? args->CurrentHealthBar / args->CurrentFullHealthBar : 0;
    // Each hit has its own routine and carries its own fill, so two hits 0.2 s apart lower the bar
    // in two steps 0.2 s apart.
    StartRoutine(SetDelayedFill(fill));
    PlayFeedbacks(healthDamageFeedback, &gameObject());
}

Engine::Routine PlayerHealthBarShakeFeedback::SetDelayedFill(float fill) {
    co_await Engine::WaitForSeconds(DelayTime);
    ApplyFill(fill);
}

void PlayerHealthBarShakeFeedback::ApplyFill(float fill) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    Engine::GameObject* bar = delayHealthBar.Get();
    if (!bar) return;
    // A slider is preferred when the object has both. For a rect, the fill is spread over the room
    // from the left anchor to 1: with anchorMin.x at 0.2, a fill of 0.5 puts anchorMax.x at 0.2 +
    // 0.8 * 0.5 = 0.6.
    if (Engine::Slider* slider = bar->GetComponent<Engine::Slider>())
        slider->SetNormalizedValue(fill);
    else if (Engine::UIRect* rect = bar->GetComponent<Engine::UIRect>())
        rect->anchorMax.x = rect->anchorMin.x + (1.0f - rect->anchorMin.x) * fill;
}

void PlayerHealthBarShakeFeedback::LateUpdate() {
    const Orvane::Player* player = _player.Get();
    if (!player || !delayHealthBar) return;
    const Orvane::Vitals vitals = player->CurrentVitals();
    const float fill = vitals.FullHealth() > 0 ? vitals.Health() / vitals.FullHealth() : 0;
    // This also mends a drop that comes due after a heal: hit down to 0.5 and healed to 0.8 within
    // the delay, the bar still falls to 0.5, and the next pass here lifts it to 0.8.
    if (fill > DelayedFill()) ApplyFill(fill);
}

float PlayerHealthBarShakeFeedback::DelayedFill() const {
    const Engine::GameObject* bar = delayHealthBar.Get();
    if (!bar) return 1;
    if (const Engine::Slider* slider = bar->GetComponent<Engine::Slider>()) return slider->normalizedValue();
    if (const Engine::UIRect* rect = bar->GetComponent<Engine::UIRect>()) {
        // The inverse of ApplyFill: anchors at 0.2 and 0.6 give 0.4 / 0.8 = 0.5. A left anchor at
        // 1 leaves no room and reads as 0.
        const float span = 1.0f - rect->anchorMin.x;
        return span > 0 ? (rect->anchorMax.x - rect->anchorMin.x) / span : 0;
    }
    // With neither a slider nor a rect the bar counts as full, so LateUpdate finds no fill up to 1
    // above it and leaves it alone.
    return 1;
}

} // namespace Quillon
