/*
 * Keeps a slider in step with one agent's health or shield. Initialize chooses the agent events to
 * follow by the bar's type, and their handlers end in UpdateSlider. Activation and damage events
 * bring the values in their arguments, while for pickups the current values are read from
 * masterAgent.
 */
#include "ui/VitalsSlider.h"

#include "agents/AgentCollidable.h"
#include "agents/Player.h"
#include "platform/content/Fields.h"
#include "platform/ui/Slider.h"

namespace Orvane {

namespace {
// Listed in the order of the enum's values, 0 and 1; a new type needs its name at the matching
// position.
constexpr const char* typeNames[] = {"HealthBar", "ShieldBar"};
} // namespace
std::span<const char* const> EnumNames(VitalsSliderType) {
    return typeNames;
}

void VitalsSlider::Reflect(Engine::Fields& f) {
    f.Field("vitalsSliderType", vitalsSliderType);
    f.Field("sliderToControl", sliderToControl);
}

void VitalsSlider::Initialize(AgentCollidable* agent) {
    if (!agent || masterAgent.Get() == agent) return;
    masterAgent = agent;
    auto* player = dynamic_cast<Player*>(agent);
    if (vitalsSliderType == VitalsSliderType::HealthBar) {
        // The delegates are bound to this object's address, which is why the record may not move
        // afterwards.
        agent->OnActivation.Subscribe(CoreDelegate::Bind<&VitalsSlider::UpdateHealthSlider>(this));
        agent->OnHealthDamage.Subscribe(CoreDelegate::Bind<&VitalsSlider::UpdateHealthSlider>(this));
        if (player) player->OnPickUp.Subscribe(CoreDelegate::Bind<&VitalsSlider::CheckForHealthPickUp>(this));
    } else if (vitalsSliderType == VitalsSliderType::ShieldBar) {
        agent->OnActivation.Subscribe(CoreDelegate::Bind<&VitalsSlider::UpdateShieldSlider>(this));
        agent->OnShieldDamage.Subscribe(CoreDelegate::Bind<&VitalsSlider::UpdateShieldSlider>(this));
        if (player) player->OnPickUp.Subscribe(CoreDelegate::Bind<&VitalsSlider::CheckForShieldPickUp>(this));
    }
}

void VitalsSlider::UpdateSlider(float currentValue, float maxValue) {
    Engine::Slider* slider = sliderToControl.Get();
    if (!slider) return;
    // The maximum goes first, so that after an upgrade from 100 to 150 a value of 150 meets the
    // new range, not the old one.
    slider->maxValue = maxValue;
    slider->SetValueWithoutNotify(currentValue);
}

void VitalsSlider::UpdateHealthSlider(const EventArgs* args) {
    if (const auto* v = dynamic_cast<const VitalsBarChangeArgs*>(args))
        UpdateSlider(v->CurrentHealthBar, v->CurrentFullHealthBar);
}

void VitalsSlider::UpdateShieldSlider(const EventArgs* args) {
    if (const auto* v = dynamic_cast<const VitalsBarChangeArgs*>(args))
        UpdateSlider(v->CurrentShieldhBar, v->CurrentFullShieldBar);
}

void VitalsSlider::CheckForHealthPickUp(const EventArgs* args) {
    const auto* pickup = dynamic_cast<const PickupArgs*>(args);
    AgentCollidable* agent = masterAgent.Get();
    if (!pickup || !agent) return;
    PickupType t = pickup->PickupType;
    // Heal concerns both bars; the shield's own pickups are left to CheckForShieldPickUp.
    if (t != PickupType::Heal && t != PickupType::Health && t != PickupType::HealthUpgrade) return;
    // Shows what the agent has now, so a pickup must be applied before its event is raised.
    Vitals v = agent->CurrentVitals();
    UpdateSlider(v.Health(), v.FullHealth());
}

void VitalsSlider::CheckForShieldPickUp(const EventArgs* args) {
    const auto* pickup = dynamic_cast<const PickupArgs*>(args);
    AgentCollidable* agent = masterAgent.Get();
    if (!pickup || !agent) return;
    PickupType t = pickup->PickupType;
    if (t != PickupType::Heal && t != PickupType::Shield && t != PickupType::ShieldUpgrade) return;
    Vitals v = agent->CurrentVitals();
    UpdateSlider(v.Shield(), v.FullShield());
}

} // namespace Orvane
