/*
 * Supplies what the base particle weapon needs from the player's side: the current stage, the
 * layer and agents its particles hit, and the rate, damage and speed factors, read from
 * CurrentMultiplier at each call. Loading refuses an empty stage list. Later stage changes go
 * through SetStageIndex, which applies the stage before it tells listeners.
 */
#include "weapons/WeaponParticlePlayer.h"

#include "agents/Enemy.h"
#include "core/ProjectConstants.h"
#include "level/CurrentMultiplier.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(WeaponParticlePlayer);

void WeaponParticlePlayer::Reflect(Engine::Fields& f) {
    f.Field("Stages", stages);
    f.Field("StageIndex", stageIndex);
    if (f.Loading() && stages.empty()) f.Fail("a player particle weapon needs at least one stage");
    if (f.Loading()) MakeRoomForStages();
}

float WeaponParticlePlayer::Rate() const {
    return rate * rateControlMultiplier * CurrentMultiplier::PlayerWeaponsRateMultiplier();
}

int WeaponParticlePlayer::layerToHit() const {
    return ProjectLayers::Enemies;
}

void WeaponParticlePlayer::CopyPlayStateOf(const WeaponParticle& from) {
    if (const auto* player = dynamic_cast<const WeaponParticlePlayer*>(&from))
        stageIndex = player->stageIndex;
}

const WeaponParticleStage* WeaponParticlePlayer::CurrentStage() const {
    // Must come first: with no stages, size() - 1 below would wrap to a huge index.
    if (stages.empty()) return nullptr;
    const std::size_t i = stageIndex < 0 ? 0 : std::size_t(stageIndex);
    // Clamps a loaded or copied index: with 3 stages, 7 gives stage 2 and -1 gives stage 0.
    return &stages[std::min(i, stages.size() - 1)];
}

float WeaponParticlePlayer::DamageMultiplier() const {
    return CurrentMultiplier::PlayerMunitionDamageMultiplier();
}

float WeaponParticlePlayer::SpeedMultiplier() const {
    return CurrentMultiplier::PlayerMunitionSpeedMultiplier();
}

void WeaponParticlePlayer::SetStageIndex(int value) {
    if (value < 0 || value >= int(stages.size()) || value == stageIndex) return;
    stageIndex = value;
    // CurrentStage reads stageIndex, so the index is stored first; listeners are told last and
    // find the new stage in place.
    SetToStage(CurrentStage());
    OnStageChanged.Raise(nullptr);
}

AgentCollidable* WeaponParticlePlayer::FindHitAgent(Engine::GameObject& hit) const {
    if (Enemy* enemy = hit.GetComponent<Enemy>()) return enemy;
    Engine::Log::Write(
        "WeaponParticlePlayer: You seem to have assignd an enemy layer to a game object with no "
        "enemy componenet.");
    return nullptr;
}

} // namespace Orvane
