/*
 * Copies the provider's difficulty state and the shared factors into this component's own fields.
 * The three lifecycle methods lead to one copy routine, and the chosen hook decides which of them
 * gets through: once at the start, or again on every update.
 */
#include "level/CurrentMultiplierTester.h"

#include "level/CurrentMultiplier.h"
#include "level/Multiplier.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(CurrentMultiplierTester);

namespace {
// Indexed by the enum's values, so both must keep the same order.
constexpr const char* hookNames[] = {"Awake", "Start", "Update"};
}

std::span<const char* const> EnumNames(ExecutionHook) {
    return hookNames;
}

void CurrentMultiplierTester::Reflect(Engine::Fields& f) {
    f.Field("ShowDataWhen", ShowDataWhen);
}

void CurrentMultiplierTester::Awake() {
    if (ShowDataWhen == ExecutionHook::Awake) ShowData();
}

void CurrentMultiplierTester::Start() {
    if (ShowDataWhen == ExecutionHook::Start) ShowData();
}

void CurrentMultiplierTester::Update() {
    if (ShowDataWhen == ExecutionHook::Update) ShowData();
}

void CurrentMultiplierTester::ShowData() {
    // Without a provider the two indices keep their last values, while the factors are still
    // copied.
    if (Multiplier::IsInitialized()) {
        Multiplier* provider = Multiplier::Instance();
        DifficultyLevel = provider->DifficultyLevel();
        CurrentInfiniteLevelIndex = provider->CurrentInfiniteLevelIndex();
    }
    Multipliers = CurrentMultiplier::Values();
}

} // namespace Orvane
