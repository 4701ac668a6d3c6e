// The pool of the visual effects that agents show.
//
// It has no template list of its own: it pools every effect the player's and the indexed enemies' effect
// spawners name, then the muzzle flashes and impacts of their weapons and munitions, each once under the
// effect's name however many agents use it. It fills at start-up
// stage 3, after the ship exists and the enemy pool has indexed its templates. Effects come back through
// Despawn, which also takes them off whatever object they were attached to while live.
#pragma once
#include "pools/PoolBase.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Orvane {

class FxSpawner;
class Weapon;
class WeaponMunitionEnemy;
class WeaponMunitionPlayer;
class WeaponParticleEnemy;
class WeaponParticlePlayer;

class FXPool : public PoolBase {
    ENGINE_COMPONENT(FXPool)
public:
    static constexpr const char* HierarchyName = "----- Pooled FX -----";
    static FXPool* Instance() { return instance.Get(); }

    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    int Layer() const override;
    void CreateHierarchy() override { MakePoolHierarchy(HierarchyName); }
    void Pool() override;
    void Despawn(Engine::GameObject& object) override;

    int PoolLimit() const { return poolLimit; }
    // Pools every effect a spawner lists; empty bindings are skipped.
    void PoolSpawnerFXs(const FxSpawner& spawner);
    void PoolFX(const Engine::PrefabRef& fx);
    void PoolFX(const Engine::PrefabRef& fx, int count);
    // Muzzle flashes and impacts come many at once (a crowd of enemies firing, a ring of shots landing, a
    // boss under fire): their keys are filled with this many times the pool limit, so that real play does
    // not grow them.
    static constexpr int ImpactPoolFactor = 6;
    int ImpactCopies() const;
    // The muzzle flash of a weapon object and the impact of a munition template (none: nothing).
    void PoolFireFX(const Weapon& weapon);
    void PoolMunitionHitFX(const Engine::PrefabRef& munition, bool playerSide);
    void PoolParticleHitFX(const Weapon& weapon);

    // The weapons found by the last pooling (working lists, made fresh each time).
    const std::vector<WeaponMunitionPlayer*>& PlayerMunitionWeapons() const { return playerMunitionWeapons; }
    const std::vector<WeaponMunitionEnemy*>& EnemyMunitionWeapons() const { return enemyMunitionWeapons; }
    const std::vector<WeaponParticlePlayer*>& PlayerParticleWeapons() const { return playerParticleWeapons; }
    const std::vector<WeaponParticleEnemy*>& EnemyParticleWeapons() const { return enemyParticleWeapons; }

private:
    void ListPlayerWeapons();
    void ListEnemyWeapons();
    // Fills impactsLanded from the listed munition weapons.
    void CountImpactsLanded();

    int poolLimit = 10;
    std::vector<WeaponMunitionPlayer*> playerMunitionWeapons;
    std::vector<WeaponMunitionEnemy*> enemyMunitionWeapons;
    std::vector<WeaponParticlePlayer*> playerParticleWeapons;
    std::vector<WeaponParticleEnemy*> enemyParticleWeapons;
    // By impact effect: the copies of the munitions that show it where they land (see PoolFX).
    std::unordered_map<std::string, std::size_t> impactsLanded;

    static inline Engine::Ref<FXPool> instance;
};

} // namespace Orvane
