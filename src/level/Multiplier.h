// The level's difficulty provider: one multiplier record per difficulty level and, for infinite levels,
// an increment added once more for every infinite level reached. It publishes the record that applies
// now into `CurrentMultiplier` as it is created (before any start-up stage) and at each new infinite level.
#pragma once
#include "core/Singleton.h"
#include "level/MultiplierData.h"
#include "platform/content/Assets.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Orvane {

enum class DifficultyLevelSource { ByMultiplier = 0, ByGameManager = 1 };
std::span<const char* const> EnumNames(DifficultyLevelSource);

class Multiplier : public Singleton<Multiplier> {
    ENGINE_COMPONENT(Multiplier)
public:
    static constexpr const char* DefaultMultiplierDataPath = "Multiplier/DefaultMultiplierData";
    static constexpr const char* DefaultInfiniteMultiplierDataPath =
        "Multiplier/DefaultInfiniteMultiplierData";

    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    // The difficulty level in use, kept within the record list's indices.
    int DifficultyLevel() const;
    // The record of the current difficulty level, else the default resource, else none.
    std::shared_ptr<const MultiplierData> GetUsedMultiplierData() const;
    std::shared_ptr<const MultiplierData> InfiniteIncrementMultiplierData() const;
    int CurrentInfiniteLevelIndex() const { return currentInfiniteLevelIndex; }
    // Republishes the multipliers: the difficulty record plus `index` increments.
    void SetCurrentInfiniteLevelIndex(int index);
    // What the latest infinite level published; null before the first one.
    const MultiplierData* CurrentInfiniteIncrementMultiplierData() const {
        return currentInfiniteRecord ? &*currentInfiniteRecord : nullptr;
    }

private:
    DifficultyLevelSource difficultyLevelSource = DifficultyLevelSource::ByMultiplier;
    int difficultyLevel = 0;
    std::vector<Engine::DataRef<MultiplierData>> multiplierData;
    Engine::DataRef<MultiplierData> infiniteIncrementMultiplierData;
    int currentInfiniteLevelIndex = 0;
    // Held in place, so the first sub-level change in play allocates nothing.
    std::optional<MultiplierData> currentInfiniteRecord;
    // The shipped records used when the fields name none, read once rather than at every sub-level.
    mutable std::shared_ptr<const MultiplierData> defaultData, defaultIncrementData;
};

} // namespace Orvane
