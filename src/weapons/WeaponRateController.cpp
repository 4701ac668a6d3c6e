/*
 * Runs the timed rates as a routine that writes an entry's factor to the weapon, then waits out
 * its duration. Enabling starts it and disabling stops it; the last factor written is not taken
 * back here.
 */
#include "weapons/WeaponRateController.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "weapons/Weapon.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(WeaponRateController);

void WeaponRateController::Reflect(Engine::Fields& f) {
    f.Field("timedRates", timedRates);
    f.Field("isLooped", isLooped);
}

void WeaponRateController::Awake() {
    weapon = gameObject().GetComponent<Weapon>();
    if (!weapon) Engine::Log::Write("RateController: Rate Multiplier needs a weapon to control.");
}

void WeaponRateController::OnEnable() {
    // An empty list must not reach the routine: looped, it would spin without ever waiting.
    if (timedRates.empty()) {
        Engine::Log::Write("RateController: You have assigned a rate controller to a weapon but you forgot "
                           "to add any timed rates.");
        return;
    }
    StartRoutine(RunSchedule());
}

void WeaponRateController::OnDisable() {
    StopAllRoutines();
}

Engine::Routine WeaponRateController::RunSchedule() {
    // Entries of 2 s and 3 s, looped, come back to the first after 5 s; unlooped, the list runs
    // once.
    do {
        for (const TimedRate& entry : timedRates) {
            if (Weapon* w = weapon.Get()) w->SetRateControlMultiplier(entry.rateMultplier);
            co_await Engine::WaitForSeconds(entry.duration);
        }
    } while (isLooped);
    co_await Engine::WaitForNextFrame{};
}

} // namespace Orvane
