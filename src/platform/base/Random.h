// The one seeded random source of a run: the same seed and input give the same run.
#pragma once
#include "platform/base/Math.h"

#include <cstdint>

namespace Engine::Random {

void Seed(std::uint64_t seed);
std::uint64_t Next();
// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A float in [min, max].
float Range(float min, float max);
float Value(); // [0, 1]
Vector2 InsideUnitCircle();

} // namespace Engine::Random
