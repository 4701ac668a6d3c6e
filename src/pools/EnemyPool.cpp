/*
 * Counts how many copies of each adversary a level may need, then builds them before play. Awake
 * only resets state and registers Pool, which does the work in a fixed order: count the
 * hand-placed objects and the waves by name, make one master per name, fill the queues and
 * reserves, then leave placeholders and destroy the originals. The name is the key throughout,
 * tying the counts, the masters and the index of enemies together. In play, Spawn and Despawn keep
 * the number of active enemies, and reaching zero raises OnAllEnemiesDespawned.
 */
#include "pools/EnemyPool.h"
#include "core/Saturating.h"

#include "agents/Boss.h"
#include "agents/BossSubPhase.h"
#include "agents/Enemy.h"
#include "backgrounds/Treadmill.h"
#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "pools/InGamePoolManager.h"
#include "spawning/InfiniteSpawner.h"
#include "spawning/SpawnerBase.h"
#include "spawning/Wave.h"
#include "spawning/WaveData.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(EnemyPool);

namespace {
// Looks at root objects only, scene by scene, and returns the first match or null.
Engine::GameObject* FindRootNamed(std::string_view name) {
    for (const auto& scene : Engine::World::LoadedScenes())
        for (const auto& root : scene->Roots())
            if (root->Name() == name) return root.get();
    return nullptr;
}

// "Tank (3)" and "Tank" are one pool key.
void StripNumbering(Engine::GameObject& object) {
    const std::string& name = object.Name();
    // A name that does not end in a closing bracket, or has no blank, is already a key and stays
    // as it is.
    if (name.empty() || name.back() != ')') return;
    std::size_t blank = name.rfind(' ');
    if (blank == std::string::npos) return;
    object.SetName(name.substr(0, blank));
}
} // namespace

void EnemyPool::Reflect(Engine::Fields& f) {
    f.Field("poolLimit", poolLimit, 0, 10000);
    // A loaded limit of zero or less would leave every queue empty, so it falls back to 10.
    if (f.Loading() && poolLimit <= 0) poolLimit = 10;
}

void EnemyPool::Awake() {
    instance = this;
    // The spawners hook the end of the level here as their last waves start.
    OnAllEnemiesDespawned.Reserve(4);
    Boss::ResetDefeatedCount();
    Level::SetIsFinishedLoading(false);
    // Pool is not run here but handed to the Initializer for the Creation stage.
    Initializer::Register<&EnemyPool::Pool>(this, StartupStage::Creation);
}

int EnemyPool::Layer() const {
    return ProjectLayers::Enemies;
}

bool EnemyPool::IsEnemyOrBoss(const Engine::GameObject& object) {
    return object.GetComponent<Enemy>() != nullptr || object.GetComponent<Boss>() != nullptr;
}

Engine::GameObject* EnemyPool::PlaceholdersOnTreadmillHierarchy() {
    return Treadmill::Instance() ? FindRootNamed(PlaceholdersHierarchyName) : nullptr;
}

Engine::GameObject* EnemyPool::GroundEnemiesOnTreadmillHierarchy() {
    return Treadmill::Instance() ? FindRootNamed(GroundEnemiesHierarchyName) : nullptr;
}

bool EnemyPool::CanFindPlaceholdersTreadmillHierarchy() const {
    // The hierarchy lookup returns null for a missing treadmill as well, so the treadmill is
    // tested first to log the right reason.
    if (!Treadmill::Instance()) {
        Engine::Log::Write("EnemyPool: Was unable to find scrolling background instance, ground enemies "
                           "placeholders were not created.");
        return false;
    }
    if (!PlaceholdersOnTreadmillHierarchy()) {
        Engine::Log::Write("EnemyPool: Was unable to find placeholders treadmill heirarchy, ground enemies "
                           "placeholders were not created.");
        return false;
    }
    return true;
}

// The returned pointer leads into the vector, so it must not be kept across a call to AddToCounts,
// which may append and move the entries.
EnemyPool::AdversaryEntry* EnemyPool::FindEntry(std::string_view name) {
    for (AdversaryEntry& entry : adversaryGoCountByName)
        if (entry.name == name) return &entry;
    return nullptr;
}

// The first call for a name decides what its copies are made from; later calls only add to the
// count. Pool counts hand-placed objects first, so two placed "Tank" objects and a wave of 5 give
// one entry with a count of 7, cloned from the first placed object rather than from the wave's
// prefab.
void EnemyPool::AddToCounts(const std::string& name, const Engine::PrefabRef& prefab,
                            Engine::GameObject* object, int n) {
    if (AdversaryEntry* entry = FindEntry(name))
        entry->count = SaturatingAdd(entry->count, n);
    else
        adversaryGoCountByName.push_back({name, prefab, object, n});
}

void EnemyPool::IndexWaveTemplates(const WaveData& data, std::span<const Engine::PrefabRef> templates,
                                   const char* kind) {
    for (const Engine::PrefabRef& enemy : templates) {
        // An empty slot is logged and skipped, and the wave's other templates still count.
        if (!enemy) {
            Engine::Log::Write(std::string("EnemyPool: ") + kind + " wave named: " + data.Name() +
                               " is missing its enemies in the enemy prefabs slots.");
            continue;
        }
        // Each template is counted for the wave's whole number, not a share of it: a wave of 6
        // with two templates adds 6 to both, enough even if all six came from one of them.
        AddToCounts(enemy.Name(), enemy, nullptr, data.NumberOfEnemiesToSpawn);
    }
}

void EnemyPool::IndexWaves(std::span<const Wave> waves) {
    for (const Wave& wave : waves) {
        const WaveData* data = wave.waveData.Get();
        if (!data) continue;
        switch (data->Kind()) {
        case WaveKind::SideSpawnable:
            IndexWaveTemplates(*data, data->EnemyTemplates(), "side spawnable");
            break;
        case WaveKind::Curve:
            IndexWaveTemplates(*data, data->EnemyTemplates(), "curve");
            break;
        case WaveKind::Waypoint:
            IndexWaveTemplates(*data, data->EnemyTemplates(), "waypoint");
            break;
        }
    }
}

// Adds to the grown figure of entries that already exist and never creates one, so IndexWaves must
// have run for the spawners first. The extra applies per wave and per template: with an extra of
// 3, a template named in two waves of the stream grows by 6.
void EnemyPool::IndexGrowth(const InfiniteSpawner& spawner) {
    const std::span<const StreamWaves> streams = spawner.Streams();
    for (std::size_t s = 0; s < streams.size(); ++s) {
        const int extra = spawner.ExtraEnemiesAt(s, HeldBackForSubLevel);
        if (extra <= 0) continue;
        for (const Wave& wave : streams[s].Waves) {
            const WaveData* data = wave.waveData.Get();
            if (!data) continue;
            for (const Engine::PrefabRef& enemy : data->EnemyTemplates())
                if (AdversaryEntry* entry = enemy ? FindEntry(enemy.Name()) : nullptr)
                    entry->grown = SaturatingAdd(entry->grown, extra);
        }
    }
}

void EnemyPool::Pool() {
    CreateHierarchy();
    Engine::GameObject& self = gameObject();
    // The hand-placed objects are remembered in their own list because they are needed until the
    // very end, where they are destroyed.
    std::vector<Engine::GameObject*> grounds;
    for (const auto& child : self.Children())
        grounds.push_back(child.get());
    // Renaming comes before counting, so numbered duplicates add up under one key.
    for (Engine::GameObject* ground : grounds)
        StripNumbering(*ground);
    for (Engine::GameObject* ground : grounds)
        AddToCounts(ground->Name(), {}, ground, 1);

    // Every spawner of the level, in scene order.
    std::vector<const InfiniteSpawner*> growing;
    Engine::World::ForEachComponent(
        [this, &growing](Engine::Component* c) {
            if (auto* spawner = dynamic_cast<ISpawnerWaves*>(c)) IndexWaves(spawner->SpawnerWaves());
            if (auto* infinite = dynamic_cast<const InfiniteSpawner*>(c)) growing.push_back(infinite);
            return false;
        },
        true);
    // Growth waits until the walk is over, when the waves of all the visited spawners have their
    // entries.
    for (const InfiniteSpawner* spawner : growing)
        IndexGrowth(*spawner);

    // This first pass makes the master copy of each key, which the second pass looks up again with
    // FindGoClone.
    for (const AdversaryEntry& entry : adversaryGoCountByName) {
        if (entry.prefab)
            CreateAndIndexClone(entry.name, *entry.prefab.Get());
        else if (Engine::GameObject* object = entry.object.Get())
            CreateAndIndexClone(entry.name, *object);
        // The master copy stands for the template in the index the other pools walk.
        Engine::GameObject* master = FindGoClone(entry.name);
        // The boss itself is not entered in enemyByName, only its parts are.
        if (Boss* boss = master ? master->GetComponent<Boss>() : nullptr) {
            // A boss's parts travel inside it: indexed for their munitions and drops, never queued alone.
            for (const BossPhase& phase : boss->BossPhases())
                for (const Engine::Ref<BossSubPhase>& slot : phase.BossSubPhases)
                    if (BossSubPhase* part = slot.Get()) {
                        part->gameObject().SetLayer(ProjectLayers::Enemies);
                        // Bosses may share part names; the first part found under a name keeps it.
                        if (!FindEnemyByName(part->gameObject().Name()))
                            enemyByName.emplace_back(part->gameObject().Name(), part);
                    }
            continue;
        }
        Enemy* enemy = master ? master->GetComponent<Enemy>() : nullptr;
        if (enemy && !FindEnemyByName(entry.name)) enemyByName.emplace_back(entry.name, enemy);
    }
    for (const AdversaryEntry& entry : adversaryGoCountByName) {
        // With a limit of 10, a count of 25 queues 10 copies and a count of 4 queues 4.
        int n = std::min(poolLimit, entry.count);
        bool made = false;
        if (entry.prefab)
            made = CreateAndIndexGoQueue(entry.name, *entry.prefab.Get(), n);
        else if (Engine::GameObject* object = entry.object.Get())
            made = CreateAndIndexGoQueue(entry.name, *object, n);
        // Copies enter the queue one at a time (which copy comes out next is part of play); the ones a
        // crowded moment adds are made now and kept back, as many again, or as the grown waves bring.
        const int held = std::max(n, std::min(poolLimit, SaturatingAdd(entry.count, entry.grown)));
        // With a limit of 10, a count of 4 and growth of 3, n is 4 and held is 7. Without growth
        // held is 4, and with a count of 25 both are 10. Bosses get no reserve.
        if (made && n > 0 && !FindGoClone(entry.name)->GetComponent<Boss>()) ReserveCopies(entry.name, held);
    }
    // The first pass set the layer on the masters' parts only, so the queued copies are covered
    // here, once they exist.
    SetBossPartLayers();
    // Each copy gets spares of each particle weapon, for when it leaves play: a copy back in play and out
    // again while its last weapon still fades out takes the second.
    if (Engine::GameObject* hierarchy = PoolHierarchy())
        for (const auto& copy : hierarchy->Children())
            if (Agent* agent = IsQueued(*copy) || IsReserved(*copy) ? copy->GetComponent<Agent>() : nullptr)
                agent->PrepareSpareParticleWeapons(SparesPerParticleWeapon);
    // Every copy may be in play at once, each in the list of enemies in play.
    if (Engine::GameObject* hierarchy = PoolHierarchy())
        InGamePoolManager::ReserveFor<Enemy>(hierarchy->Children().size());
    // Placeholders take their names and positions from the hand-placed objects, so they must be
    // made before the loop below destroys those. The cloning above also needed them as sources.
    CreatePlaceholders();
    for (auto it = grounds.rbegin(); it != grounds.rend(); ++it)
        Engine::GameObject::Destroy(*it);
}

void EnemyPool::SetBossPartLayers() {
    Engine::GameObject* hierarchy = PoolHierarchy();
    if (!hierarchy) return;
    for (const auto& copy : hierarchy->Children())
        if (const Boss* boss = copy->GetComponent<Boss>())
            for (const BossPhase& phase : boss->BossPhases())
                for (const Engine::Ref<BossSubPhase>& slot : phase.BossSubPhases)
                    if (BossSubPhase* part = slot.Get()) part->gameObject().SetLayer(ProjectLayers::Enemies);
}

void EnemyPool::CreatePlaceholders() {
    Engine::GameObject& self = gameObject();
    for (const auto& childPtr : self.Children()) {
        Engine::GameObject& child = *childPtr;
        if (!IsEnemyOrBoss(child)) {
            Engine::Log::Write(
                "EnemyPool: Under the enemy pool hierarchy you have a nested a game object named: " +
                child.Name() +
                " which is neither an enemy nor a boss, please only nest enemies or bosses under the "
                "enemy pool so that they can be pooled as ground adversaries.");
            continue;
        }
        // The placeholder carries the object's name, already stripped of its numbering, so it
        // matches the pool key of the enemy it stands for.
        Engine::GameObject* placeholder = Engine::GameObject::Create(child.Name());
        placeholder->transform.SetPosition(child.transform.position());
        placeholder->SetLayer(ProjectLayers::EnemyPlaceholders);
        // A trigger reports overlaps without blocking anything, and a kinematic body is not pushed
        // by gravity or contacts, so the placeholder moves only as it is told.
        placeholder->AddComponent<Engine::CircleCollider2D>()->SetTrigger(true);
        placeholder->AddComponent<Engine::Rigidbody2D>()->bodyType = Engine::RigidbodyType2D::Kinematic;
        if (!CanFindPlaceholdersTreadmillHierarchy()) return;
        placeholder->SetParent(PlaceholdersOnTreadmillHierarchy());
    }
}

Agent* EnemyPool::FindEnemyByName(std::string_view name) const {
    for (const auto& [key, agent] : enemyByName)
        if (key == name) return agent.Get();
    return nullptr;
}

// This is the full count, without the pool limit or the growth: a count of 25 is returned as 25
// even when only 10 copies were queued.
int EnemyPool::AdversaryCount(std::string_view name) const {
    for (const AdversaryEntry& entry : adversaryGoCountByName)
        if (entry.name == name) return entry.count;
    return 0;
}

void EnemyPool::SetNumberOfActiveEnemies(int value) {
    numberOfActiveEnemies = value;
    // The number is stored before the event is raised, so a listener that reads it sees 0. Writing
    // 0 again raises the event again.
    if (value == 0) OnAllEnemiesDespawned.Raise(nullptr);
}

Engine::GameObject* EnemyPool::CreateClone(const std::string& name, const CloneSource& source) {
    Engine::GameObject* copy = PoolBase::CreateClone(name, source);
    // Watching starts when the copy is made, not when it is spawned, so a copy that has never been
    // in play is covered as well.
    if (copy) SpawnerBase::WatchEnemiesIn(*copy);
    return copy;
}

Engine::GameObject* EnemyPool::Spawn(std::string_view name) {
    Engine::GameObject* copy = PoolBase::Spawn(name);
    // The count rises only when the base class delivered a copy; a null result leaves it alone.
    if (copy) SetNumberOfActiveEnemies(numberOfActiveEnemies + 1);
    return copy;
}

void EnemyPool::Despawn(Engine::GameObject& object) {
    PoolBase::Despawn(object);
    // When the last enemy goes, this raises OnAllEnemiesDespawned at once, so listeners run before
    // the object is given its parent below.
    SetNumberOfActiveEnemies(numberOfActiveEnemies - 1);
    object.SetParent(PoolHierarchy());
}

} // namespace Orvane
