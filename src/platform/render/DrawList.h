// One frame's drawing, filled by the game and handed to a Renderer. Clear() keeps every buffer's capacity,
// so a steady frame refills the same memory and allocates nothing.
// World sprites are placed in world units and seen through the list's camera; they are drawn farthest
// first: the camera looks along +z, so a larger depth (z) is farther, and equal depths draw in ascending
// order, then in the order they were added. Interface commands are in screen pixels of the whole target
// (origin top-left, y down), drawn after the world, in the order given. The renderer gives the camera its
// own pixel size, so a list filled for another target size still draws through the right viewport.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/CameraGeometry.h"

namespace Engine::Render {

class Sprite;

struct SpriteDraw {
    const Sprite* sprite = nullptr;
    Vector2 position{};
    float rotation = 0; // degrees, counter-clockwise
    Vector2 scale{1, 1};
    Color tint = Color::White();
    bool flipX = false;
    bool flipY = false;
    float depth = 0; // world z
    int order = 0;
    bool additive = false; // adds its light to what is below (glows) instead of covering it
};

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

enum class InterfaceKind { FillRoundedRect, OutlineRoundedRect, Image, Text, PushClip, PopClip };

// Screen rectangles here use Rect with (x, y) as the top-left corner in pixels.
struct InterfaceCommand {
    InterfaceKind kind = InterfaceKind::FillRoundedRect;
    Rect rect{};
    Color color = Color::White();
    float radius = 0;
    float thickness = 0;
    const Sprite* sprite = nullptr;
    std::uint32_t textOffset = 0, textLength = 0;
    float textSize = 0;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
};

class DrawList {
public:
    void Clear();

    void SetCamera(const CameraGeometry& camera) { camera_ = camera; }
    const CameraGeometry& Camera() const { return camera_; }
    CameraGeometry& Camera() { return camera_; }

    // The world viewport is filled with the background colour; the rest of the target (letterbox bars)
    // with the bar colour.
    void SetBackground(Color color) { background_ = color; }
    void SetBarColor(Color color) { bars_ = color; }
    Color Background() const { return background_; }
    Color BarColor() const { return bars_; }

    void Add(const SpriteDraw& draw);

    void FillRoundedRect(Rect screen, float radius, Color color);
    void OutlineRoundedRect(Rect screen, float radius, float thickness, Color color);
    // The whole sprite stretched over the rectangle, multiplied by the tint.
    void Image(const Sprite* sprite, Rect screen, Color tint = Color::White());
    // A single line of text, aligned inside the rectangle; the text is copied.
    void Text(std::string_view text, Rect screen, float pixelSize, Color color, bool bold = false,
              TextAlign align = TextAlign::Left, VerticalAlign verticalAlign = VerticalAlign::Top);
    // Interface commands between a push and its pop are cut to the rectangle (intersected with outer clips).
    void PushClip(Rect screen);
    void PopClip();

    const std::vector<SpriteDraw>& Sprites() const { return sprites_; }
    const std::vector<InterfaceCommand>& Interface() const { return interface_; }
    std::string_view TextOf(const InterfaceCommand& command) const {
        return std::string_view(text_).substr(command.textOffset, command.textLength);
    }

private:
    CameraGeometry camera_;
    Color background_ = Color::Black();
    Color bars_ = Color::Black();
    std::vector<SpriteDraw> sprites_;
    std::vector<InterfaceCommand> interface_;
    std::string text_;
};

} // namespace Engine::Render
