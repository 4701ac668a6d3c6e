// How a boss flies: it enters from its wave's side to a station near the top of the play field, then
// weaves about that station (side to side, with a slower bob) for as long as it is in play.
//
// The entrance is a tween, so it eases in and pauses with the game. Positions are fractions of the play
// field, so the same boss holds the same place on every screen.
#pragma once
#include "platform/scene/Component.h"
#include "spawning/ISideSpawnable.h"

namespace Orvane {

class BossMover : public Engine::Component, public ISideSpawnable {
    ENGINE_COMPONENT(BossMover)
public:
    void Reflect(Engine::Fields& f) override;
    void OnEnable() override;
    void Update() override;

    FourDirection InitialDirection() const override { return initialDirection; }
    void SetInitialDirection(FourDirection direction) override { initialDirection = direction; }
    Engine::GameObject& SideSpawnableGameObject() const override { return gameObject(); }
    const std::string& SideSpawnableName() const override;

    bool HasEntered() const { return hasEntered; }
    // The station's world position in the play field now in force.
    Engine::Vector3 Station() const;

private:
    Engine::Routine Enter();

    float stationX = 0.5f;
    float stationY = 0.74f;
    float entranceTime = 3.5f;
    float swayWidth = 0.28f;
    float swayPeriod = 7;
    float bobHeight = 0.04f;
    FourDirection initialDirection = FourDirection::Down;
    bool hasEntered = false;
    float weaveTime = 0;
};

} // namespace Orvane
