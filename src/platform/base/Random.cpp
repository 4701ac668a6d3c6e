/*
 * Holds one global generator state that Seed fills and Next advances; the other functions draw
 * from Next. Adding, removing or reordering a draw therefore shifts every later result of a run.
 */
#include "platform/base/Random.h"

namespace Engine::Random {
namespace {
// xoshiro256**, seeded through splitmix64: small, fast and the same everywhere.
std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                      0x2545F4914F6CDD1Dull};
std::uint64_t Rotl(std::uint64_t x, int k) {
    // k must lie between 1 and 63: at 0 the right shift would be by 64, which is undefined.
    return (x << k) | (x >> (64 - k));
}
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

void Seed(std::uint64_t seed) {
    // SplitMix advances `seed` through its reference, so the words differ and even seed 0 avoids
    // the all-zero state, from which the generator never leaves.
    for (auto& word : s)
        word = SplitMix(seed);
}

std::uint64_t Next() {
    std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as INT_MIN to INT_MAX overflows an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

float Value() {
    // The top 24 bits fit a float exactly; dividing by the largest makes 1 reachable.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Range(float min, float max) {
    return min + (max - min) * Value();
}

Vector2 InsideUnitCircle() {
    // Points in the square's corners are redrawn, so the number of draws varies.
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

} // namespace Engine::Random
