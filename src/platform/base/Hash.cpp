/*
 * Folds bytes into a 64-bit running hash and prints such a hash as zero-padded text of constant
 * width.
 */
#include "platform/base/Hash.h"

#include <cstdio>

namespace Engine {

std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string HexOf(std::uint64_t hash) {
    // 16 digits plus the closing NUL.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

} // namespace Engine
