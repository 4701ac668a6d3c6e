// Integer sums and conversions that stop at the ends of int instead of wrapping (undefined for signed int)
// or converting an out-of-range float (undefined too): scores, coins and counts grow without bound in an
// infinite level, and a balance at its limit stays there.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace Orvane {

inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// NaN reads as 0.
inline int SaturatingInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace Orvane
