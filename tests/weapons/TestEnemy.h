// A plain adversary for tests: an enemy whose munition hits are ignored and whose factors are always 1.
#pragma once
#include "agents/Enemy.h"
#include "core/ProjectConstants.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/time/Time.h"

#include <vector>

namespace Orvane {

class TestEnemy : public Enemy {
    ENGINE_COMPONENT(TestEnemy)
public:
    float VitalsMultiplier() const override { return 1; }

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
