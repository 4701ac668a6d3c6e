/*
 * Works out where an effect appears: at an offset from the agent, at ratios of the play field's
 * size, or at a fixed point.
 */
#include "effects/StartPositionOption.h"

#include "platform/content/Fields.h"

#include "agents/AgentCollidable.h"
#include "platform/scene/GameObject.h"
#include "space/Dimensions.h"
#include "space/PlayField.h"

namespace Orvane {

namespace {
// Listed in the order of the enum's values, 0 to 2; keep both in step.
constexpr const char* startPositionOptionNames[] = {"ByAgent", "ByPlayField", "ByInput"};
} // namespace

std::span<const char* const> EnumNames(StartPositionOption) {
    return startPositionOptionNames;
}

void EffectPlacement::Reflect(Engine::Fields& f) {
    f.Field("startPositionOption", startPositionOption);
    f.Field("agentPositionOffset", agentPositionOffset);
    f.Field("spawnXPositionRatio", spawnXPositionRatio);
    f.Field("spawnYPositionRatio", spawnYPositionRatio);
    f.Field("depthIndex", depthIndex);
    f.Field("inputPosition", inputPosition);
}

Engine::Vector3 EffectPlacement::Position(const AgentCollidable& agent) const {
    const Engine::Vector3 agentPosition = agent.gameObject().transform.position();
    switch (startPositionOption) {
    case StartPositionOption::ByAgent:
        return agentPosition + agentPositionOffset;
    case StartPositionOption::ByPlayField: {
        const PlayField* field = PlayField::Instance();
        if (!field) return agentPosition;
        const Engine::Rect r = field->Boundary();
        // Ratios count from the low edges: with xMin -4 and width 8, 0.5 gives 0 and 1 gives 4.
        // They are not clamped, so 1.5 lands outside the field.
        return {r.xMin() + r.width * spawnXPositionRatio, r.yMin() + r.height * spawnYPositionRatio,
                Dimensions::FindZPositionInPlayField(depthIndex)};
    }
    case StartPositionOption::ByInput:
        return inputPosition;
    }
    // Reached only when the option holds a value outside the enum.
    return agentPosition;
}

} // namespace Orvane
