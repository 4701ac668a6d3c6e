// The look of every interface screen, in one place: a dark translucent panel language with one accent
// colour, type sizes that stay readable on a phone held at arm's length, and touch targets no smaller
// than a fingertip. Sizes are pixels at the canvases' reference resolution (1080 x 1920).
#pragma once
#include "platform/base/Math.h"

#include <cstdint>

namespace Engine::UI::Theme {

constexpr Color Hex(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xff) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xff) / 255.0f, static_cast<float>((rgba >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgba & 0xff) / 255.0f};
}

// Palette.
constexpr Color Panel = Hex(0x0d1324d9);      // screens and dialogs over the game
constexpr Color PanelSolid = Hex(0x141b30ff); // menus with nothing behind them
constexpr Color Surface = Hex(0x222c4aff);    // buttons, slider tracks, toggle boxes at rest
constexpr Color SurfaceFocused = Hex(0x2f3d66ff);
constexpr Color SurfacePressed = Hex(0x16203aff);
constexpr Color SurfaceDisabled = Hex(0x1a1f2e99);
constexpr Color Accent = Hex(0x3ec7ffff); // focus ring, fills, the chosen state
constexpr Color AccentPressed = Hex(0x2a9fd0ff);
constexpr Color TextPrimary = Hex(0xf2f5faff);
constexpr Color TextSecondary = Hex(0x9aa6c4ff);
constexpr Color TextDisabled = Hex(0x5f6882ff);
constexpr Color Warning = Hex(0xffb347ff);

// Type sizes.
constexpr float TitleSize = 96;
constexpr float HeadingSize = 72;
constexpr float BodySize = 54;
constexpr float CaptionSize = 40;

// Shapes.
constexpr float CornerRadius = 28;
constexpr float FocusRingThickness = 6;
constexpr float MinTouchTarget = 140; // the smallest height of anything a finger presses
constexpr float SliderTrackHeight = 18;
constexpr float SliderHandleDiameter = 72;

// Reference resolution of a portrait phone screen.
constexpr float ReferenceWidth = 1080;
constexpr float ReferenceHeight = 1920;

// How long a press by Submit shows the pressed look, in real seconds (menus work while the game is paused).
constexpr float SubmitPressSeconds = 0.12f;

} // namespace Engine::UI::Theme
