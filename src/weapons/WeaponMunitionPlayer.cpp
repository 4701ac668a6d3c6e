/*
 * Selects the munition weapon's stage from a list by index and takes the munitions from the player
 * pool. A change of index copies the new stage into the weapon first and raises OnStageChanged
 * last, so listeners find the new values in place.
 */
#include "weapons/WeaponMunitionPlayer.h"

#include "level/CurrentMultiplier.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "pools/MunitionPoolPlayer.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(WeaponMunitionPlayer);

void WeaponMunitionPlayer::Reflect(Engine::Fields& f) {
    WeaponMunition::Reflect(f);
    f.Field("stages", stages);
    f.Field("stageIndex", stageIndex);
    if (f.Loading())
        for (const WeaponMunitionStage& stage : stages)
            MakeRoomForStage(stage);
}

float WeaponMunitionPlayer::Rate() const {
    return rate * rateControlMultiplier * CurrentMultiplier::PlayerWeaponsRateMultiplier();
}

const WeaponMunitionStage* WeaponMunitionPlayer::CurrentStage() const {
    if (stages.empty()) {
        Engine::Log::Write(
            "WeaponMunitionPlayer: One of your player munition weapons does not have any stages, please "
            "double check your player munition weapons");
        return nullptr;
    }
    // A designer's starting stage beyond the list reads as the last stage rather than past the end.
    std::size_t i = stageIndex < 0 ? 0 : static_cast<std::size_t>(stageIndex);
    // With three stages an index of 7 gives min(7, 2) = 2, the last one. The subtraction cannot
    // wrap, because an empty list has returned above.
    return &stages[std::min(i, stages.size() - 1)];
}

void WeaponMunitionPlayer::SetStageIndex(int value) {
    // Out-of-range values are ignored here, not clamped as in CurrentStage; an empty list accepts
    // none.
    if (value < 0 || value >= static_cast<int>(stages.size()) || value == stageIndex) return;
    stageIndex = value;
    // CurrentStage reads stageIndex, so the index has to be stored before this call.
    SetToStage(CurrentStage());
    OnStageChanged.Raise(nullptr);
}

bool WeaponMunitionPlayer::CanFindMunitionPool() const {
    if (MunitionPoolPlayer::Instance()) return true;
    Engine::Log::Write(
        "WeaponMunitionPlayer: A weapon is trying to fire but it can't find the player munition pool "
        "instance.");
    return false;
}

Engine::GameObject* WeaponMunitionPlayer::SpawnMunition() {
    return MunitionPoolPlayer::Instance()->Spawn(munitionTemplate.Name());
}

} // namespace Orvane
