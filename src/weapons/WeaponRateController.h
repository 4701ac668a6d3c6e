// Varies the rate of the weapon on its object over time, as a timeline of rate factors, restarted from the
// first entry on every enabling.
#pragma once
#include "platform/scene/Component.h"
#include "weapons/TimedRate.h"

#include <vector>

namespace Orvane {

class Weapon;

class WeaponRateController : public Engine::Component {
    ENGINE_COMPONENT(WeaponRateController)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine RunSchedule();

    std::vector<TimedRate> timedRates;
    bool isLooped = false;
    Engine::Ref<Weapon> weapon;
};

} // namespace Orvane
