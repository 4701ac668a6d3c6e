/*
 * Keeps pooled scenery objects for each layer and sends them across the play field on timers.
 * Awake builds one clone and one queue per template, keyed by layer name plus prefab name, and
 * registers the start of spawning for a later start-up stage. That stage first tops up the queues
 * from the distance, speed and wait of each layer, then starts one routine per layer. SpawnLayer
 * chooses a key and waits between rounds, while SpawnObject takes a copy and sets its place,
 * speed, spin and scale. The key lists built in Pool are what the later steps work from.
 */
#include "backgrounds/BackgroundObjectsSpawner.h"

#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "core/StringTools.h"
#include "movement/MoverRotator.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "space/DespawningField.h"
#include "space/PlayField.h"
#include "spawning/SpawnSides.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(BackgroundObjectsSpawner);

void BackgroundObjectsSpawner::Reflect(Engine::Fields& f) {
    f.Field("RandomObjectsLayers", layers);
}

void BackgroundObjectsSpawner::Awake() {
    instance = this;
    growsByBlock = true; // scenery is placed when it is spawned
    // Pooling comes before the registration below, so the keys and queues exist when the start-up
    // stage calls SpawnBackgroundObjectsLayers.
    Pool();
    Initializer::Register<&BackgroundObjectsSpawner::SpawnBackgroundObjectsLayers>(this,
                                                                                   StartupStage::Systems);
}

int BackgroundObjectsSpawner::Layer() const {
    return ProjectLayers::BackgroundObjects;
}

void BackgroundObjectsSpawner::CreateHierarchy() {
    MakePoolHierarchy(HierarchyName);
}

std::string BackgroundObjectsSpawner::LayerName(std::size_t index) {
    return StringTools::CombineNameAndNumber("Layer", static_cast<int>(index));
}

// Half the pool limit, rounded up: 1 gives 1, 4 gives 2 and 5 gives 3. HoldBackForCrossings counts
// these copies too, so both must use this method.
int BackgroundObjectsSpawner::HeldBackAtFill(const BackgroundObjectsLayer& layer) {
    return (layer.PoolLimit + 1) / 2;
}

void BackgroundObjectsSpawner::Pool() {
    CreateHierarchy();
    // One list per layer, even for a layer without templates, because later code uses the layer's
    // index here.
    keysByLayer.assign(layers.size(), {});
    for (std::size_t i = 0; i < layers.size(); ++i) {
        BackgroundObjectsLayer& layer = layers[i];
        const std::string layerName = LayerName(i);
        Engine::GameObject* hierarchy = Engine::GameObject::Create(layerName, PoolHierarchy());
        layer.BackgroundObjectsHeirarchy = hierarchy;
        // Must be stored before the templates are cloned, since CreateClone looks up the parent in
        // this map.
        layerHierarchyByName[layerName] = hierarchy;
        for (const Engine::PrefabRef& prefab : layer.Templates) {
            if (!prefab) {
                Engine::Log::Write("BackgroundObjectsSpawner: " + layerName + " has an empty template slot.");
                continue;
            }
            const std::string key = layerName + prefab.Name();
            // Added even when the key is already known: templates A, A, B give A two turns in
            // three, while both entries share one queue.
            keysByLayer[i].push_back(key);
            if (HasGoClone(key))
                Engine::Log::Write(
                    "BackgroundObjectsSpawner: You seem to have added the same object in a "
                    "background objects spawner layer twice, double check your prefabs list in "
                    "your background objects spawner layers.");
            else
                CreateAndIndexClone(key, *prefab.Get());
            if (HasGoQueue(key))
                Engine::Log::Write(
                    "BackgroundObjectsSpawner: You seem to have added the same object in a "
                    "background objects spawner layer twice, double check your prefabs list and "
                    "their names in your background objects spawner layers.");
            else if (CreateAndIndexGoQueue(key, *prefab.Get(), layer.PoolLimit))
                ReserveCopies(key, HeldBackAtFill(layer));
        }
    }
}

Engine::GameObject* BackgroundObjectsSpawner::CreateClone(const std::string& name,
                                                          const CloneSource& source) {
    Engine::GameObject* clone =
        source.prefab ? Engine::Instantiate(*source.prefab) : Engine::Instantiate(*source.object);
    clone->SetName(name);
    clone->SetLayer(Layer());
    // The first seven characters of the key are taken as the layer name, so only a layer name of
    // exactly that length can match. Otherwise the clone goes directly under the pool's root.
    auto found = layerHierarchyByName.find(name.substr(0, 7));
    clone->SetParent(found != layerHierarchyByName.end() && found->second ? found->second.Get()
                                                                          : PoolHierarchy());
    // SpawnObject sets speed and spin through this component, so a template that lacks one is
    // given it here.
    if (!clone->GetComponent<MoverRotator>()) clone->AddComponent<MoverRotator>();
    clone->SetActive(false);
    return clone;
}

// Scales a unit value into the range: 0.5 with 2 and 6 gives 4. Each call advances the shared
// state, so an added or removed call changes all later draws.
float BackgroundObjectsSpawner::RandomRange(float min, float max) {
    // splitmix64
    std::uint64_t z = (randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest value, 16777215 / 16777216, is not
    // rounded up to 1.
    const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24); // [0, 1)
    return min + (max - min) * unit;
}

// With four entries, a unit value of 0.6 gives 2.4 and so index 2. A count of 0 also returns 0, so
// callers must rule out an empty list first.
int BackgroundObjectsSpawner::RandomIndex(int count) {
    if (count <= 1) return 0;
    const int i = static_cast<int>(RandomRange(0, static_cast<float>(count)));
    // Keeps the index in the list whatever float rounding does at the upper end.
    return i < count ? i : count - 1;
}

namespace {
// How far an object of `reach` (its distance from its centre to its farthest point) travels from where a
// layer sends it in from `side` until it has wholly left the despawning field on the far side.
float CrossingDistance(RectSide side, Engine::Rect play, Engine::Rect despawn, float offset, float reach) {
    // For the top side, with the play field's top at 5, an offset of 1, the despawning field's
    // bottom at -7 and a reach of 2, the distance is 5 + 1 + 7 + 2 = 15. The other sides follow
    // the same pattern.
    switch (side) {
    case RectSide::Top:
        return play.yMax() + offset - despawn.yMin() + reach;
    case RectSide::Bottom:
        return despawn.yMax() + reach - (play.yMin() - offset);
    case RectSide::Left:
        return despawn.xMax() + reach - (play.xMin() - offset);
    case RectSide::Right:
        return play.xMax() + offset - despawn.xMin() + reach;
    }
    return 0;
}
// The farthest point of a copy's collider from its centre at scale 1; 0 without one.
float ColliderReach(Engine::GameObject& copy) {
    Engine::Collider2D* collider = copy.GetComponentInChildren<Engine::Collider2D>(true);
    if (!collider) return 0;
    const Engine::ShapeDef shape = collider->Shape();
    // Shapes other than circles count as boxes and use half the diagonal: a size of 6 by 8 gives
    // 5. Adding the full offset gives an upper bound that holds however the object is turned.
    const float own = shape.type == Engine::ShapeType::Circle ? shape.radius : shape.size.Magnitude() * 0.5f;
    return own + shape.offset.Magnitude();
}
} // namespace

// Estimates the copies of one template needed at the same time from the slowest speed and the
// shortest wait. The result is -1 when there is no bound, which makes the caller reserve nothing.
int BackgroundObjectsSpawner::MostLiveAtOnce(const BackgroundObjectsLayer& layer, float crossingDistance,
                                             int templates, bool randomOrder) {
    const float slowest = layer.IsRandomSpeed ? layer.MinRandomSpeed : layer.Speed;
    const float soonest = layer.IsRandomWaitTime ? layer.MinRandomTime : layer.WaitTimeBetweenSpawns;
    // Objects that never leave, or come without a pause, have no bound.
    if (!(slowest > 0) || !(soonest > 0) || !(crossingDistance > 0) || templates < 1) return -1;
    // One template of several taken in turn comes every `templates` spawns; in random order any may come
    // every time.
    const float apart = randomOrder ? soonest : soonest * static_cast<float>(templates);
    // A distance of 20 at speed 2 takes 10 seconds; with a wait of 3 and two templates in turn,
    // copies come 6 seconds apart, giving floor(1.67) + 1 = 2. The value stays a double until it
    // is checked against the cap, as a huge one would not fit an int.
    const double live = std::floor(crossingDistance / slowest / apart) + 1;
    // The one leaving this frame goes back only at its end.
    int most = live < MaxCopiesPerTemplate ? static_cast<int>(live) + 1 : MaxCopiesPerTemplate;
    // SpawnLayer makes at most SpawnCount + 1 attempts, so a finite layer cannot need more copies
    // than that.
    if (!layer.IsSpawningInfinitely) most = std::min(most, layer.SpawnCount + 1);
    return most;
}

void BackgroundObjectsSpawner::HoldBackForCrossings() {
    const PlayField* play = PlayField::Instance();
    const DespawningField* despawn = Engine::World::FindObjectOfType<DespawningField>();
    // Without both fields no distance can be worked out, and the queues keep the copies made in
    // Pool.
    if (!play || !despawn) return;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const BackgroundObjectsLayer& layer = layers[i];
        // Takes the largest size the layer can give. Magnitudes are used because a negative scale
        // mirrors an object without shrinking it, and z is left out because the colliders are
        // flat.
        const float scale = layer.IsRandomScale
                                ? std::max(std::fabs(layer.MinRandomScale), std::fabs(layer.MaxRandomScale))
                                : std::max(std::fabs(layer.Scale.x), std::fabs(layer.Scale.y));
        const int templates = static_cast<int>(keysByLayer[i].size());
        for (const std::string& key : keysByLayer[i]) {
            Engine::GameObject* master = HasGoClone(key) ? FindGoClone(key) : nullptr;
            if (!master) continue;
            const float reach = ColliderReach(*master) * scale;
            float distance = 0;
            // The side is random here, so the longest of the four crossings is used to cover
            // whichever is drawn.
            if (static_cast<int>(layer.spawnSide) > 3) {
                for (RectSide side : {RectSide::Top, RectSide::Bottom, RectSide::Left, RectSide::Right})
                    distance =
                        std::max(distance, CrossingDistance(side, play->Boundary(), despawn->Boundries(),
                                                            layer.spawnSideOffset, reach));
            } else {
                distance = CrossingDistance(static_cast<RectSide>(layer.spawnSide), play->Boundary(),
                                            despawn->Boundries(), layer.spawnSideOffset, reach);
            }
            const int most = MostLiveAtOnce(layer, distance, templates, layer.IsSpawningInRandomOrder);
            // Must match what Pool asked for. A limit of 4 gives 4 + 2 = 6, so a need for 9
            // reserves 3 more.
            const int made = layer.PoolLimit + HeldBackAtFill(layer);
            if (most > made) ReserveCopies(key, most - made);
        }
    }
}

void BackgroundObjectsSpawner::SpawnBackgroundObjectsLayers() {
    // The fields are laid out now: each key gets copies enough for the most of it that can be crossing at
    // once, so that a long run never meets a moment that needs another.
    HoldBackForCrossings();
    // Layers run as separate routines, so a long wait in one does not delay the others.
    for (std::size_t i = 0; i < layers.size(); ++i)
        StartRoutine(SpawnLayer(i));
}

// The references below are held across waits, so neither layers nor keysByLayer may be resized
// while a routine runs.
Engine::Routine BackgroundObjectsSpawner::SpawnLayer(std::size_t layerIndex) {
    const BackgroundObjectsLayer& layer = layers[layerIndex];
    const std::vector<std::string>& keys = keysByLayer[layerIndex];
    co_await Engine::WaitForSeconds(layer.WaitTimeBeforeFirstSpawn);
    // Starts one before the first key, so the first step in turn gives (-1 + 1) % size = 0.
    int templateIndex = -1;
    int count = 0;
    // Has to come before the loop, where the step in turn would otherwise divide by zero.
    if (keys.empty()) co_return;
    while (layer.IsSpawningInfinitely || count <= layer.SpawnCount) {
        if (layer.IsSpawningInRandomOrder)
            templateIndex = RandomIndex(static_cast<int>(keys.size()));
        else
            templateIndex = (templateIndex + 1) % static_cast<int>(keys.size());
        SpawnObject(layerIndex, keys[static_cast<std::size_t>(templateIndex)]);
        // Counts attempts, including those for which SpawnObject returned null, so a finite layer
        // still comes to an end.
        ++count;
        co_await Engine::WaitForSeconds(layer.IsRandomWaitTime
                                            ? RandomRange(layer.MinRandomTime, layer.MaxRandomTime)
                                            : layer.WaitTimeBetweenSpawns);
    }
}

// Returns null for an unknown layer or when Spawn has no object to give. Copies are reused, so the
// settings below are written on each spawn, in both branches, to replace those of the previous
// use.
Engine::GameObject* BackgroundObjectsSpawner::SpawnObject(std::size_t layerIndex, const std::string& key) {
    if (layerIndex >= layers.size()) return nullptr;
    const BackgroundObjectsLayer& layer = layers[layerIndex];
    Engine::GameObject* object = Spawn(key);
    if (!object) return nullptr;
    ++spawned;
    // The cast relies on the first four values of RectSideRandom matching those of RectSide.
    const RectSide side = static_cast<int>(layer.spawnSide) > 3 ? static_cast<RectSide>(RandomIndex(4))
                                                                : static_cast<RectSide>(layer.spawnSide);
    const float ratio = layer.isRandomSpawnPosition
                            ? RandomRange(layer.minRandomSpawnPosition, layer.maxRandomSpawnPosition)
                            : layer.spawnPosition;
    object->transform.SetPosition(
        SpawnSides::FindSpawnPosition(layer.depthIndex, layer.spawnSideOffset, side, ratio));
    object->transform.localRotation = layer.NewRotation.z;
    MoverRotator* mover = object->GetComponent<MoverRotator>();
    // CreateClone makes sure of this component, so the branch covers a copy that has since lost
    // it.
    if (!mover) {
        Engine::Log::Write(
            "BackgroundObjectsSpawner: Unable to find MoverRotator component for background object.");
        return object;
    }
    mover->SpawnSide = side;
    mover->Speed =
        layer.IsRandomSpeed ? RandomRange(layer.MinRandomSpeed, layer.MaxRandomSpeed) : layer.Speed;
    // The three axes are drawn separately, so an object can turn at a different rate about each
    // one.
    if (layer.IsRandomRotationSpeed) {
        mover->XRotationSpeed = RandomRange(layer.MinRandomRotationSpeed, layer.MaxRandomRotationSpeed);
        mover->YRotationSpeed = RandomRange(layer.MinRandomRotationSpeed, layer.MaxRandomRotationSpeed);
        mover->ZRotationSpeed = RandomRange(layer.MinRandomRotationSpeed, layer.MaxRandomRotationSpeed);
    } else {
        mover->XRotationSpeed = layer.XRotationSpeed;
        mover->YRotationSpeed = layer.YRotationSpeed;
        mover->ZRotationSpeed = layer.ZRotationSpeed;
    }
    if (layer.IsRandomScale) {
        // One draw serves all three axes, which keeps the object's proportions.
        const float f = RandomRange(layer.MinRandomScale, layer.MaxRandomScale);
        object->transform.localScale = {f, f, f};
    } else {
        object->transform.localScale = layer.Scale;
    }
    return object;
}

} // namespace Orvane
