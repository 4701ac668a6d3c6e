// Where a level stands in the player's progress: locked, open, or completed.
#pragma once
#include <cstdint>
#include <span>

namespace Orvane {

// Ongoing also covers a completed level opened again by completing the level before it.
enum class LevelStatus : std::int32_t { NotAvailable = 0, Completed = 1, Ongoing = 2 };
std::span<const char* const> EnumNames(LevelStatus);

} // namespace Orvane
