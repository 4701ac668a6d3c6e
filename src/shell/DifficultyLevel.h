// The difficulty a player can choose; the settings record keeps its position (0, 1 or 2).
#pragma once
#include <span>

namespace Orvane {

enum class DifficultyName { Easy = 0, Normal = 1, Hard = 2 };

inline std::span<const char* const> EnumNames(DifficultyName) {
    static constexpr const char* names[] = {"Easy", "Normal", "Hard"};
    return names;
}

} // namespace Orvane
