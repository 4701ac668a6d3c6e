/*
 * Supplies the player side of the munition fill that the base class runs: the ship's weapons are
 * gathered first, then the munition of every stage is pooled.
 */
#include "pools/MunitionPoolPlayer.h"

#include "agents/Player.h"
#include "core/ProjectConstants.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "weapons/WeaponMunitionPlayer.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(MunitionPoolPlayer);

MunitionPoolPlayer::MunitionPoolPlayer() : MunitionPool(ProjectLayers::PlayerMunition, HierarchyName) {}

void MunitionPoolPlayer::Awake() {
    instance = this;
    // The base call registers Pool for start-up; without it this pool would not be filled there.
    MunitionPool::Awake();
}

bool MunitionPoolPlayer::CanListWeapons() const {
    // ListWeapons dereferences both the level and its player, and relies on this test having
    // passed.
    return Level::Instance() && Level::Instance()->PlayerComp();
}

void MunitionPoolPlayer::ListWeapons() {
    player = Level::Instance()->PlayerComp();
    const auto& playerSlots = player->MunitionWeapons();
    for (std::size_t i = 0; i < playerSlots.size(); ++i) {
        if (WeaponMunition* weapon = playerSlots[i].Get())
            weaponsMunition.push_back(weapon);
        else
            Engine::Log::Write("MunitionPoolPlayer: player munition weapons slot number: " +
                               std::to_string(i) + " is empty.");
    }
}

void MunitionPoolPlayer::GoThroughWeaponsLists() {
    for (WeaponMunition* weapon : weaponsMunition) {
        auto* playerWeapon = dynamic_cast<WeaponMunitionPlayer*>(weapon);
        if (!playerWeapon) continue;
        // Stages may share a munition: three stages naming A, A and B pool two templates, because
        // CreateAndIndexMunition returns early for a name it already holds. A stage without a
        // munition is logged and the rest go on.
        for (const WeaponMunitionStage& stage : playerWeapon->Stages()) {
            if (!stage.MunitionTemplate)
                Engine::Log::Write(
                    "MunitionPool: A munition weapon doesn't seem to have a munition plugged in.");
            else
                CreateAndIndexMunition(stage.MunitionTemplate);
        }
    }
}

} // namespace Orvane
