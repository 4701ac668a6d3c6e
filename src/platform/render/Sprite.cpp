/*
 * Holds a sprite's pixels as a chain of ever smaller copies and computes its size and placement.
 * Pixels given up front become the chain in the constructor; a maker function waits until Levels()
 * runs it once and keeps the result. Bounds and PixelsPerUnit use just the stored sizes, so they
 * never trigger that work, while picking a level does.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Engine::Render {
namespace {
std::atomic<std::uint32_t> nextId{1};
}

std::uint32_t Sprite::IdsIssued() {
    return nextId.load();
}

Sprite::Sprite(std::string path, PixelBuffer pixels, Vector2 worldSize, Vector2 pivot)
    : path_(std::move(path)), id_(nextId++), width_(pixels.Width()), worldSize_(worldSize), pivot_(pivot) {
    levels_ = LevelsOf(std::move(pixels));
}

Sprite::Sprite(std::string path, int width, std::function<PixelBuffer()> make, Vector2 worldSize,
               Vector2 pivot)
    : path_(std::move(path)), id_(nextId++), width_(width),
      make_([make = std::move(make)] { return LevelsOf(make()); }), worldSize_(worldSize), pivot_(pivot) {}

Sprite::Sprite(std::string path, int width, MadeLevels make, Vector2 worldSize, Vector2 pivot)
    : path_(std::move(path)), id_(nextId++), width_(width), make_(std::move(make.make)),
      worldSize_(worldSize), pivot_(pivot) {}

const std::vector<PixelBuffer>& Sprite::Levels() const {
    if (make_)
        std::call_once(made_, [this] {
            levels_ = make_();
            // Dropping the maker frees what it captured and turns IsRasterized() true.
            make_ = nullptr;
        });
    return levels_;
}

std::vector<PixelBuffer> Sprite::LevelsOf(PixelBuffer pixels) {
    std::vector<PixelBuffer> levels;
    levels.push_back(std::move(pixels));
    // A 64x64 raster gives 64, 32, 16 and 8: the 16 still passes the test, the 8 ends the chain.
    while (static_cast<int>(levels.size()) < MaxLevels && levels.back().Width() >= 16 &&
           levels.back().Height() >= 16) {
        levels.push_back(levels.back().Downsampled());
    }
    // Bleeding waits until the chain is complete, so each copy is made from unbled pixels.
    for (PixelBuffer& level : levels)
        level.BleedIntoTransparent();
    return levels;
}

float Sprite::PixelsPerUnit() const {
    return worldSize_.x > 0 ? static_cast<float>(width_) / worldSize_.x : 0.0f;
}

Rect Sprite::LocalBounds() const {
    return {-pivot_.x * worldSize_.x, -pivot_.y * worldSize_.y, worldSize_.x, worldSize_.y};
}

Rect Sprite::WorldBounds(Vector2 position, float rotationDegrees, Vector2 scale) const {
    Rect local = LocalBounds();
    const Vector2 corners[4] = {{local.xMin(), local.yMin()},
                                {local.xMax(), local.yMin()},
                                {local.xMax(), local.yMax()},
                                {local.xMin(), local.yMax()}};
    float c = std::cos(rotationDegrees * Deg2Rad), s = std::sin(rotationDegrees * Deg2Rad);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        float x = corners[i].x * scale.x, y = corners[i].y * scale.y;
        Vector2 p{position.x + x * c - y * s, position.y + x * s + y * c};
        // The first corner seeds the extremes; starting from 0 would stretch the box to the world
        // origin. Taking min and max also copes with negative scales.
        x0 = i == 0 ? p.x : std::min(x0, p.x);
        y0 = i == 0 ? p.y : std::min(y0, p.y);
        x1 = i == 0 ? p.x : std::max(x1, p.x);
        y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

int Sprite::LevelFor(float screenWidthPixels) const {
    int level = 0;
    const auto& levels = Levels();
    // With widths 64, 32, 16 and 8, a screen width of 20 stops at level 1, since 16 would be too
    // narrow.
    while (level + 1 < LevelCount() && static_cast<float>(levels[level + 1].Width()) >= screenWidthPixels)
        ++level;
    return level;
}

} // namespace Engine::Render
