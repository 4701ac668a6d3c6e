// A plain adversary for tests: the shared damage model on the enemies' side, nothing more.
#pragma once
#include "agents/AgentCollidable.h"
#include "core/ProjectConstants.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/time/Time.h"

#include <vector>

namespace Orvane {

class TestEnemy : public AgentCollidable {
    ENGINE_COMPONENT(TestEnemy)
public:
    float VitalsMultiplier() const override { return 1; }
    int OpposingFactionMunitionLayer() const override { return ProjectLayers::PlayerMunition; }
    int OpposingFactionLayer() const override { return ProjectLayers::Player; }

protected:
    void HitByOpposingFactionMunition(Engine::Collider2D&) override {}
};

inline const bool testEnemyRegistered =
    Engine::ComponentRegistry::Register("TestEnemy", []() -> Engine::Component* { return new TestEnemy(); });

// Counts an event's raises and the game time of each.
struct RaiseCounter {
    std::vector<double> times;
    void On(const EventArgs*) { times.push_back(Engine::Time::time()); }
    int Count() const { return static_cast<int>(times.size()); }
};

} // namespace Orvane
