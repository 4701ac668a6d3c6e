// Choices shared by the camera and the game fields: what a rectangle is fitted to, and forced aspect ratios.
#pragma once
#include <span>

namespace Orvane {

enum class ViewfieldSource { BackgroundDimensions = 0, Input = 1 };
enum class VerticalAspectRatio {
    None = 0,
    Aspect3By4 = 1,
    Aspect4By5 = 2,
    Aspect9By16 = 3,
    Aspect10By16 = 4
};
enum class FieldSource { Viewfield = 0, BackgroundDimensions = 1, Input = 2 };

std::span<const char* const> EnumNames(ViewfieldSource);
std::span<const char* const> EnumNames(VerticalAspectRatio);
std::span<const char* const> EnumNames(FieldSource);

} // namespace Orvane
