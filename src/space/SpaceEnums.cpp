/*
 * Supplies enumerator names as text, with the overload chosen by enum type and the argument's
 * value ignored. Each array follows its enum's numeric order, so a new or moved enumerator needs
 * the same change here.
 */
#include "space/SpaceEnums.h"

namespace Orvane {

namespace {
constexpr const char* viewfieldSourceNames[] = {"BackgroundDimensions", "Input"};
constexpr const char* verticalAspectRatioNames[] = {"None", "Aspect3By4", "Aspect4By5", "Aspect9By16",
                                                    "Aspect10By16"};
constexpr const char* fieldSourceNames[] = {"Viewfield", "BackgroundDimensions", "Input"};
} // namespace

std::span<const char* const> EnumNames(ViewfieldSource) {
    return viewfieldSourceNames;
}
std::span<const char* const> EnumNames(VerticalAspectRatio) {
    return verticalAspectRatioNames;
}
std::span<const char* const> EnumNames(FieldSource) {
    return fieldSourceNames;
}

} // namespace Orvane
