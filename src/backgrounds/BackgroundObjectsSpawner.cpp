#include "backgrounds/BackgroundObjectsSpawner.h"

#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "core/StringTools.h"
#include "movement/MoverRotator.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/GameObject.h"
#include "spawning/SpawnSides.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(BackgroundObjectsSpawner);

void BackgroundObjectsSpawner::Reflect(Engine::Fields& f) {
    f.Field("RandomObjectsLayers", layers);
}

void BackgroundObjectsSpawner::Awake() {
    instance = this;
    growsByBlock = true; // scenery is placed when it is spawned
    Pool();
    Initializer::Register<&BackgroundObjectsSpawner::SpawnBackgroundObjectsLayers>(this, StartupStage::Systems);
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

void BackgroundObjectsSpawner::Pool() {
    CreateHierarchy();
    keysByLayer.assign(layers.size(), {});
    for (std::size_t i = 0; i < layers.size(); ++i) {
        BackgroundObjectsLayer& layer = layers[i];
        const std::string layerName = LayerName(i);
        Engine::GameObject* hierarchy = Engine::GameObject::Create(layerName, PoolHierarchy());
        layer.BackgroundObjectsHeirarchy = hierarchy;
        layerHierarchyByName[layerName] = hierarchy;
        for (const Engine::PrefabRef& prefab : layer.Templates) {
            if (!prefab) {
                Engine::Log::Write("BackgroundObjectsSpawner: " + layerName + " has an empty template slot.");
                continue;
            }
            const std::string key = layerName + prefab.Name();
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
                ReserveCopies(key, (layer.PoolLimit + 1) / 2);
        }
    }
}

Engine::GameObject* BackgroundObjectsSpawner::CreateClone(const std::string& name,
                                                          const CloneSource& source) {
    Engine::GameObject* clone =
        source.prefab ? Engine::Instantiate(*source.prefab) : Engine::Instantiate(*source.object);
    clone->SetName(name);
    clone->SetLayer(Layer());
    auto found = layerHierarchyByName.find(name.substr(0, 7));
    clone->SetParent(found != layerHierarchyByName.end() && found->second ? found->second.Get()
                                                                          : PoolHierarchy());
    if (!clone->GetComponent<MoverRotator>()) clone->AddComponent<MoverRotator>();
    clone->SetActive(false);
    return clone;
}

float BackgroundObjectsSpawner::RandomRange(float min, float max) {
    // splitmix64
    std::uint64_t z = (randomState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const float unit = static_cast<float>(z >> 40) / static_cast<float>(1ull << 24); // [0, 1)
    return min + (max - min) * unit;
}

int BackgroundObjectsSpawner::RandomIndex(int count) {
    if (count <= 1) return 0;
    const int i = static_cast<int>(RandomRange(0, static_cast<float>(count)));
    return i < count ? i : count - 1;
}

void BackgroundObjectsSpawner::SpawnBackgroundObjectsLayers() {
    for (std::size_t i = 0; i < layers.size(); ++i)
        StartRoutine(SpawnLayer(i));
}

Engine::Routine BackgroundObjectsSpawner::SpawnLayer(std::size_t layerIndex) {
    const BackgroundObjectsLayer& layer = layers[layerIndex];
    const std::vector<std::string>& keys = keysByLayer[layerIndex];
    co_await Engine::WaitForSeconds(layer.WaitTimeBeforeFirstSpawn);
    int templateIndex = -1;
    int count = 0;
    if (keys.empty()) co_return;
    while (layer.IsSpawningInfinitely || count <= layer.SpawnCount) {
        if (layer.IsSpawningInRandomOrder)
            templateIndex = RandomIndex(static_cast<int>(keys.size()));
        else
            templateIndex = (templateIndex + 1) % static_cast<int>(keys.size());
        SpawnObject(layerIndex, keys[static_cast<std::size_t>(templateIndex)]);
        ++count;
        co_await Engine::WaitForSeconds(layer.IsRandomWaitTime
                                            ? RandomRange(layer.MinRandomTime, layer.MaxRandomTime)
                                            : layer.WaitTimeBetweenSpawns);
    }
}

Engine::GameObject* BackgroundObjectsSpawner::SpawnObject(std::size_t layerIndex, const std::string& key) {
    if (layerIndex >= layers.size()) return nullptr;
    const BackgroundObjectsLayer& layer = layers[layerIndex];
    Engine::GameObject* object = Spawn(key);
    if (!object) return nullptr;
    ++spawned;
    const RectSide side = static_cast<int>(layer.spawnSide) > 3 ? static_cast<RectSide>(RandomIndex(4))
                                                                : static_cast<RectSide>(layer.spawnSide);
    const float ratio = layer.isRandomSpawnPosition
                            ? RandomRange(layer.minRandomSpawnPosition, layer.maxRandomSpawnPosition)
                            : layer.spawnPosition;
    object->transform.SetPosition(
        SpawnSides::FindSpawnPosition(layer.depthIndex, layer.spawnSideOffset, side, ratio));
    object->transform.localRotation = layer.NewRotation.z;
    MoverRotator* mover = object->GetComponent<MoverRotator>();
    if (!mover) {
        Engine::Log::Write(
            "BackgroundObjectsSpawner: Unable to find MoverRotator component for background object.");
        return object;
    }
    mover->SpawnSide = side;
    mover->Speed =
        layer.IsRandomSpeed ? RandomRange(layer.MinRandomSpeed, layer.MaxRandomSpeed) : layer.Speed;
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
        const float f = RandomRange(layer.MinRandomScale, layer.MaxRandomScale);
        object->transform.localScale = {f, f, f};
    } else {
        object->transform.localScale = layer.Scale;
    }
    return object;
}

} // namespace Orvane
