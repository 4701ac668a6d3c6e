// FNV-1a: a small, stable hash of bytes, for keys that name cached files and for a replay's checks. Not
// for anything an attacker chooses to collide.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

constexpr std::uint64_t Fnv1aOffset = 14695981039346656037ull;

// The hash of `bytes`, going on from `hash` (so pieces can be hashed one after another).
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = Fnv1aOffset);
// The 16 lower-case hex digits of `hash`.
std::string HexOf(std::uint64_t hash);

} // namespace Engine
