// The treadmill: the camera stays put and the ground comes towards the player.
//
// Every frame it moves each background layer's treadmill object at that layer's speed, and the ground-enemy
// placeholders and live ground enemies at the main background's speed, downwards in vertical levels and to
// the left in horizontal ones; whatever is parented under them scrolls with the ground. A moving parent that
// has travelled beyond the resetting distance goes back to the origin while its children stay where they
// are, which keeps coordinates small.
#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

class ScrollingBackground;

class Treadmill : public Engine::Component {
    ENGINE_COMPONENT(Treadmill)
public:
    static Treadmill* Instance() { return instance.Get(); }

    void Awake() override;
    void Update() override;

    // Scales every speed tied to the scrolling (1 = normal).
    float SpeedMultiplier() const { return speedMultiplier; }
    void ChangeSpeedMultiplier(float newMultiplier) { speedMultiplier = newMultiplier; }
    void SetSpeedMultiplier(float value) { speedMultiplier = value; }
    float MainBackgroundSpeed() const { return mainBackgroundSpeed; }
    bool CanProcessBackgroundLayers() const { return canProcessBackgroundLayers; }

    Engine::GameObject* PlaceholdersOnTreadmillHierarchy() const { return placeholders.Get(); }
    Engine::GameObject* GroundEnemiesOnTreadmillHierarchy() const { return groundEnemies.Get(); }

    // Start-up stage 5.
    void FindIfAllLayersHaveTreadmillTransform();

private:
    // Moves one parent by `distance` along the scrolling direction and resets it past the limit.
    static void Move(Engine::GameObject& hierarchy, Engine::Vector3 direction, float distance);

    static inline Engine::Ref<Treadmill> instance;
    Engine::Ref<ScrollingBackground> scrollingBackground;
    float mainBackgroundSpeed = 1.0f;
    float speedMultiplier = 1.0f;
    bool canProcessBackgroundLayers = true;
    // Children the treadmill's hierarchies have room for from the start.
    static constexpr std::size_t HierarchyRoom = 512;
    Engine::Ref<Engine::GameObject> placeholders;
    Engine::Ref<Engine::GameObject> groundEnemies;
};

} // namespace Orvane
