// Diagnostic: shows the provider's difficulty and the live multipliers in its own fields. The game never
// reads it, and it never creates a provider where there is none.
#pragma once
#include "level/MultiplierData.h"
#include "platform/scene/Component.h"

#include <span>

namespace Orvane {

enum class ExecutionHook { Awake = 0, Start = 1, Update = 2 };
std::span<const char* const> EnumNames(ExecutionHook);

class CurrentMultiplierTester : public Engine::Component {
    ENGINE_COMPONENT(CurrentMultiplierTester)
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    ExecutionHook ShowDataWhen = ExecutionHook::Awake;
    int DifficultyLevel = 0;
    int CurrentInfiniteLevelIndex = 0;
    MultiplierValues Multipliers;

private:
    void ShowData();
};

} // namespace Orvane
