// The pool of the objects that drift behind the play (clouds, asteroids, debris) and the routines that
// send them across, one per layer, at the layer's own random intervals, sides, speeds, sizes and spins.
//
// Each copy gets a rotator-mover that carries it away from its entry side; the despawning field returns
// it here once it has left the screen. Keys are the layer name ("Layer00") followed by the template's
// name, so a copy's layer hierarchy is found again from the first seven characters of its name.
#pragma once
#include "backgrounds/BackgroundObjectsLayer.h"
#include "platform/time/Routine.h"
#include "pools/PoolBase.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvane {

class BackgroundObjectsSpawner : public PoolBase {
    ENGINE_COMPONENT(BackgroundObjectsSpawner)
public:
    static constexpr const char* HierarchyName = "----- Pooled Background Objects -----";

    static BackgroundObjectsSpawner* Instance() { return instance.Get(); }

    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    int Layer() const override;
    void CreateHierarchy() override;
    void Pool() override;
    Engine::GameObject* CreateClone(const std::string& name, const CloneSource& source) override;

    // Start-up stage 4: one spawning routine per layer.
    void SpawnBackgroundObjectsLayers();
    // Sends one object of `key` across from the layer's side; null when the pool has no such key.
    Engine::GameObject* SpawnObject(std::size_t layerIndex, const std::string& key);

    std::vector<BackgroundObjectsLayer>& RandomObjectsLayers() { return layers; }
    static std::string LayerName(std::size_t index);
    // How many objects the routines have sent so far.
    int SpawnedCount() const { return spawned; }
    // The most copies of one of a layer's `templates` templates that can be on their way at once, when each
    // takes `crossingDistance` to leave; -1 when nothing bounds it (objects that stand still).
    static int MostLiveAtOnce(const BackgroundObjectsLayer& layer, float crossingDistance, int templates,
                              bool randomOrder);
    static constexpr int MaxCopiesPerTemplate = 64;

private:
    Engine::Routine SpawnLayer(std::size_t layerIndex);
    // Copies held back in each key for the most that can cross at once (see MostLiveAtOnce).
    void HoldBackForCrossings();
    // Copies each key holds back for growth when the pool fills, besides the layer's pool limit.
    static int HeldBackAtFill(const BackgroundObjectsLayer& layer);

    static inline Engine::Ref<BackgroundObjectsSpawner> instance;
    std::vector<BackgroundObjectsLayer> layers;
    std::unordered_map<std::string, Engine::Ref<Engine::GameObject>> layerHierarchyByName;
    // Keys per layer in template order, made once so the routines build no names while they run.
    std::vector<std::vector<std::string>> keysByLayer;
    int spawned = 0;
    // The decoration's own random stream: adding clouds to a level never changes what its waves draw from
    // the game's random source.
    std::uint64_t randomState = 0x9E3779B97F4A7C15ull;
    int RandomIndex(int count);
    float RandomRange(float min, float max);
};

} // namespace Orvane
