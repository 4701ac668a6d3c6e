// The level's background images: layers at their own depths, each playing a sequence of images placed end
// to end along the scrolling direction (upwards in vertical levels, to the right in horizontal ones).
//
// Every image is a pooled copy made at start-up; as one leaves the despawning field it goes back to its
// queue and the layer's next image is placed one main-background step beyond the layer's last one, so play
// only moves copies between a layer's pool object and its treadmill object. A copy's name is its key: the
// layer name ("Layer00") followed by the template's name, so the layer is found again from the first seven
// characters. The main background (first entry of the first layer) is measured at creation; its size fixes
// the camera's view and the step between images.
#pragma once
#include "backgrounds/BackgroundLayer.h"
#include "pools/PoolBase.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orvane {

class ScrollingBackground : public PoolBase {
    ENGINE_COMPONENT(ScrollingBackground)
public:
    static ScrollingBackground* Instance() { return instance.Get(); }

    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    int Layer() const override;
    void CreateHierarchy() override;
    // Start-up stage 2: makes every copy and places each layer's first images.
    void Pool() override;
    Engine::GameObject* Spawn(std::string_view key) override;
    void Despawn(Engine::GameObject& object) override;
    // A copy has left the despawning field: it goes back and the layer's next image takes its turn.
    void ReplaceBackground(Engine::GameObject& object);

    std::vector<BackgroundLayer>& BackgroundLayers() { return backgroundLayers; }
    const std::vector<BackgroundLayer>& BackgroundLayers() const { return backgroundLayers; }
    BackgroundLayer* FindLayer(std::string_view layerName);
    Engine::GameObject* BackgroundsOnTreadmillHeirarchy() const { return backgroundsOnTreadmill.Get(); }
    int ActiveBackgroundsLimit() const { return activeBackgroundsLimit; }
    float MainBackgroundTemplateWidth() const { return mainWidth; }
    float MainBackgroundTemplateHeight() const { return mainHeight; }
    Engine::Vector2 MainBackgroundTemplateDimensions() const { return {mainWidth, mainHeight}; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct KeyEntry {
        std::string key;
        GoCount entry;
    };

    void MeasureMainBackground();
    void ApplySequenceEndRule(BackgroundLayer& layer);
    // Spawns the layer's current sequence entry at `position`; null when nothing could be placed.
    Engine::GameObject* PlaceNext(BackgroundLayer& layer, Engine::Vector3 position);

    static inline Engine::Ref<ScrollingBackground> instance;

    int activeBackgroundsLimit = 3;
    std::vector<BackgroundLayer> backgroundLayers;
    std::vector<KeyEntry> backgroundGoCountByName; // in the order the keys were first seen
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> keyIndex;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> backgroundLayerByName;
    Engine::Ref<Engine::GameObject> backgroundsOnTreadmill;
    float mainWidth = 0;
    float mainHeight = 0;
};

} // namespace Orvane
