#include "level/Multiplier.h"

#include "level/CurrentMultiplier.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "shell/GameManager.h"

#include <algorithm>
#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Multiplier);

namespace {
// Indexed by the enum's values, in the same order.
constexpr const char* sourceNames[] = {"ByMultiplier", "ByGameManager"};

// A default record shipped in the resources, or null when it is missing, broken or of another kind.
std::shared_ptr<const MultiplierData> LoadDefault(const char* path) {
    try {
        // The cast yields null for a resource of another type, so callers have a single failure
        // value to test.
        return std::dynamic_pointer_cast<const MultiplierData>(Engine::Content::LoadData(path, "resources"));
    } catch (const Engine::ContentError&) {
        return nullptr;
    }
}
} // namespace

std::span<const char* const> EnumNames(DifficultyLevelSource) {
    return sourceNames;
}

void Multiplier::Reflect(Engine::Fields& f) {
    f.Field("difficultyLevelSource", difficultyLevelSource);
    f.Field("difficultyLevel", difficultyLevel);
    f.Field("multiplierData", multiplierData);
    f.Field("infiniteIncrementMultiplierData", infiniteIncrementMultiplierData);
}

// The temporary pointer keeps the record alive until `SetData` returns, which is long enough
// because the factors are copied.
void Multiplier::Awake() {
    Singleton<Multiplier>::Awake();
    CurrentMultiplier::SetData(GetUsedMultiplierData().get());
}

// Clamped on each call, so a level beyond the list uses its last record: with three records, level
// 5 gives 2 and -1 gives 0.
int Multiplier::DifficultyLevel() const {
    int level = difficultyLevel;
    if (difficultyLevelSource == DifficultyLevelSource::ByGameManager)
        level = GameManager::Instance()->DifficultyLevel();
    // An empty list has no index to point at; 0 keeps the level meaningful for whoever displays it.
    int last = std::max(0, static_cast<int>(multiplierData.size()) - 1);
    return std::clamp(level, 0, last);
}

std::shared_ptr<const MultiplierData> Multiplier::GetUsedMultiplierData() const {
    if (!multiplierData.empty()) {
        // An empty slot in the list counts as no record.
        if (const auto& record = multiplierData[static_cast<std::size_t>(DifficultyLevel())].Shared())
            return record;
        Engine::Log::Write("Multiplier: the multiplier data of difficulty level " +
                           std::to_string(DifficultyLevel()) + " is empty.");
        return nullptr;
    }
    if (!defaultData) defaultData = LoadDefault(DefaultMultiplierDataPath);
    auto fallback = defaultData;
    if (!fallback)
        Engine::Log::Write(
            "Multiplier: cannot find the default multuplier data inside the resources folder, have you "
            "moved it or changed its name?");
    return fallback;
}

std::shared_ptr<const MultiplierData> Multiplier::InfiniteIncrementMultiplierData() const {
    if (infiniteIncrementMultiplierData) return infiniteIncrementMultiplierData.Shared();
    if (!defaultIncrementData) defaultIncrementData = LoadDefault(DefaultInfiniteMultiplierDataPath);
    auto fallback = defaultIncrementData;
    if (!fallback)
        Engine::Log::Write("Multiplier: cannot find the default multuplier data inside the resources folder, "
                           "have you moved it?");
    return fallback;
}

void Multiplier::SetCurrentInfiniteLevelIndex(int index) {
    currentInfiniteLevelIndex = index;
    auto used = GetUsedMultiplierData();
    auto increment = InfiniteIncrementMultiplierData();
    // Either record missing has been logged; the table keeps what it holds.
    if (!used || !increment) return;
    // The table's values change in place: the record the game reads through stays the same one.
    if (!currentInfiniteRecord) currentInfiniteRecord.emplace();
    static_cast<MultiplierValues&>(*currentInfiniteRecord) = *used + *increment * index;
    CurrentMultiplier::SetData(&*currentInfiniteRecord);
}

} // namespace Orvane
