// Where an effect bound to an agent event appears, and the placing rule the spawner and the instantiator
// share.
#pragma once
#include "platform/base/Math.h"

#include <span>

namespace Engine {
class Fields;
}

namespace Orvane {

class AgentCollidable;

enum class StartPositionOption { ByAgent = 0, ByPlayField = 1, ByInput = 2 };
std::span<const char* const> EnumNames(StartPositionOption);

struct EffectPlacement {
    StartPositionOption startPositionOption = StartPositionOption::ByAgent;
    Engine::Vector3 agentPositionOffset{};
    float spawnXPositionRatio = 0.5f;
    float spawnYPositionRatio = 0.5f;
    int depthIndex = 0;
    Engine::Vector3 inputPosition{};

    // Reads and writes the placement's fields beside the binding's own, in the same JSON object.
    void Reflect(Engine::Fields& f);

    // The world position of an effect for `agent`; without a play field ByPlayField falls back to the
    // agent's own position (no offset).
    Engine::Vector3 Position(const AgentCollidable& agent) const;
};

} // namespace Orvane
