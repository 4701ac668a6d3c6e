/*
 * Supplies the status names in the order of the enum's values, so value 1 finds "Completed".
 */
#include "shell/LevelStatus.h"

namespace Orvane {

namespace {
constexpr const char* levelStatusNames[] = {"NotAvailable", "Completed", "Ongoing"};
} // namespace

std::span<const char* const> EnumNames(LevelStatus) {
    return levelStatusNames;
}

} // namespace Orvane
