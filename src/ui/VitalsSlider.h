// A bar that shows one agent's health or shield: it follows the agent's activation and damage events, and
// for the player the pickups that heal or upgrade what it shows.
#pragma once
#include "core/EventArgs.h"
#include "platform/scene/Object.h"

#include <span>

namespace Engine {
class Fields;
class Slider;
} // namespace Engine

namespace Orvane {

class AgentCollidable;

enum class VitalsSliderType { HealthBar = 0, ShieldBar = 1 };
std::span<const char* const> EnumNames(VitalsSliderType);

// A designer-set record inside the component that owns it; it must stay at one address once initialised.
class VitalsSlider {
public:
    void Reflect(Engine::Fields& f);

    // Attaches the bar to `agent`. Attaching again to the same agent does nothing, so a ship that respawns
    // does not pile up subscriptions.
    void Initialize(AgentCollidable* agent);
    void UpdateSlider(float currentValue, float maxValue);

    void UpdateHealthSlider(const EventArgs* args);
    void UpdateShieldSlider(const EventArgs* args);
    void CheckForHealthPickUp(const EventArgs* args);
    void CheckForShieldPickUp(const EventArgs* args);

    VitalsSliderType vitalsSliderType = VitalsSliderType::HealthBar;
    Engine::Ref<Engine::Slider> sliderToControl;
    Engine::Ref<AgentCollidable> masterAgent;
};

} // namespace Orvane
