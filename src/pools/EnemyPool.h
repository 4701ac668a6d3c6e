// The pool of every adversary a level can put into play: the enemies of its spawners' waves and the ground
// enemies placed by hand under the pool's object.
//
// Each template gets as many copies as the level may spawn of it (capped by the pool limit), so a level
// that stays within that never clones in play. Hand-placed ground enemies become small invisible
// placeholders that ride the treadmill until the ground-enemies spawning field turns them into live copies.
// The pool also counts the enemies in play and says when none is left.
#pragma once
#include "core/CoreDelegate.h"
#include "platform/content/Assets.h"
#include "pools/PoolBase.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Orvane {

class Agent;
class InfiniteSpawner;
class Wave;
class WaveData;

// A component that holds waves for the enemy pool to count (the level's spawners).
class ISpawnerWaves {
public:
    virtual ~ISpawnerWaves() = default;
    virtual std::span<const Wave> SpawnerWaves() const = 0;
};

class EnemyPool : public PoolBase {
    ENGINE_COMPONENT(EnemyPool)
public:
    static constexpr const char* HierarchyName = "----- Pooled Adversaries -----";
    static constexpr const char* PlaceholdersHierarchyName = "----- Placeholders On Treadmill -----";
    static constexpr const char* GroundEnemiesHierarchyName = "----- Ground Enemies On Treadmill -----";
    // Put-away copies of each particle weapon every pooled copy starts with.
    static constexpr int SparesPerParticleWeapon = 2;
    // An infinite level's waves grow each sub-level: the copies held back for a key cover its waves as they
    // are at this sub-level (a ten-minute run gets to about the twentieth).
    static constexpr int HeldBackForSubLevel = 24;
    static EnemyPool* Instance() { return instance.Get(); }

    CoreEvent OnAllEnemiesDespawned;

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    int Layer() const override;
    void CreateHierarchy() override { MakePoolHierarchy(HierarchyName); }
    void Pool() override;

    Engine::GameObject* Spawn(std::string_view name) override;
    // A copy as the base makes it, its enemies counted by the spawners' tally from the start.
    Engine::GameObject* CreateClone(const std::string& name, const CloneSource& source) override;
    // Lowers the count even when the object was not this pool's.
    void Despawn(Engine::GameObject& object) override;

    int NumberOfActiveEnemies() const { return numberOfActiveEnemies; }
    // Writing 0 announces that no enemy is left.
    void SetNumberOfActiveEnemies(int value);
    int PoolLimit() const { return poolLimit; }

    // Enemy templates by name, in indexing order (live master copies stand for the templates), with the
    // parts of every boss; every entry is an Enemy.
    const std::vector<std::pair<std::string, Engine::Ref<Agent>>>& EnemyByName() const { return enemyByName; }
    Agent* FindEnemyByName(std::string_view name) const;
    // How many copies of a template the level may need, 0 when it was never counted.
    int AdversaryCount(std::string_view name) const;

    static bool IsEnemyOrBoss(const Engine::GameObject& object);
    // The treadmill's hierarchies, or null when there is no treadmill or no such hierarchy.
    static Engine::GameObject* PlaceholdersOnTreadmillHierarchy();
    static Engine::GameObject* GroundEnemiesOnTreadmillHierarchy();

private:
    struct AdversaryEntry {
        std::string name;
        Engine::PrefabRef prefab;
        Engine::Ref<Engine::GameObject> object;
        int count = 0;
        // The enemies the key's waves add by HeldBackForSubLevel in an infinite level.
        int grown = 0;
    };
    void IndexWaves(std::span<const Wave> waves);
    void IndexGrowth(const InfiniteSpawner& spawner);
    void IndexWaveTemplates(const WaveData& data, std::span<const Engine::PrefabRef> templates,
                            const char* kind);
    void AddToCounts(const std::string& name, const Engine::PrefabRef& prefab, Engine::GameObject* object,
                     int n);
    // The entry of the enemy named `name`, or null.
    AdversaryEntry* FindEntry(std::string_view name);
    void CreatePlaceholders();
    // Every part of every pooled boss copy goes on the enemies' layer.
    void SetBossPartLayers();
    bool CanFindPlaceholdersTreadmillHierarchy() const;

    static inline Engine::Ref<EnemyPool> instance;
    int numberOfActiveEnemies = 0;
    int poolLimit = 10;
    std::vector<std::pair<std::string, Engine::Ref<Agent>>> enemyByName;
    std::vector<AdversaryEntry> adversaryGoCountByName;
};

} // namespace Orvane
