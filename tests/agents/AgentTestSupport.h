// Shared pieces of the agent tests: an enemy-side agent, an event recorder, and a fresh world per test.
#pragma once
#include "agents/AgentCollidable.h"
#include "core/ProjectConstants.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace AgentTests {

// The enemy side of the damage model: enemy factors and layers; munition hits are only recorded.
class TestEnemy : public Orvane::AgentCollidable {
    ENGINE_COMPONENT(TestEnemy)
public:
    float VitalsMultiplier() const override;
    int OpposingFactionMunitionLayer() const override { return Orvane::ProjectLayers::PlayerMunition; }
    int OpposingFactionLayer() const override { return Orvane::ProjectLayers::Player; }
    float CollisionDamage() const override;

    std::vector<std::string> munitionHits;

protected:
    void HitByOpposingFactionMunition(Engine::Collider2D& collider) override;
};

// Records the agent events it listens to, in order: "ShieldDamage h10 s0" for vitals events, else the name.
class EventRecorder {
public:
    void Listen(Orvane::Agent& agent, std::initializer_list<Orvane::AgentEvent> events);
    std::vector<std::string> TakeLines();
    std::vector<std::string> lines;
};

class AgentTest : public Testing::WorldTest {
protected:
    // Builds the objects into a fresh scene and returns the first one.
    Engine::GameObject* Build(const nlohmann::json& objects);
    Engine::GameObject* Find(const std::string& path);
    void RunSeconds(float seconds);
};

} // namespace AgentTests
