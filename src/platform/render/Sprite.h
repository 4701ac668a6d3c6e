// A sprite: pixels with a world size and a pivot. It knows its bounds without any window or renderer, so
// game code and headless tests can measure it; renderers turn its pixels into textures when first drawn.
// Pixels come with a short chain of halved copies (mip levels) so that a sprite drawn much smaller than its
// raster still looks smooth on renderers that sample the nearest texel.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/PixelBuffer.h"

namespace Engine::Render {

class Sprite {
public:
    static constexpr int MaxLevels = 5;
    // Every id issued so far is below this.
    static std::uint32_t IdsIssued();

    // worldSize in world units; pivot 0..1 from the bottom-left of the image.
    Sprite(std::string path, PixelBuffer pixels, Vector2 worldSize, Vector2 pivot);
    // A sprite whose raster (`width` pixels wide) is made the first time something asks for its pixels: a
    // run that draws nothing (headless) never pays for it.
    Sprite(std::string path, int width, std::function<PixelBuffer()> make, Vector2 worldSize, Vector2 pivot);
    // The same for a maker that returns the whole chain of levels (LevelsOf its raster), so that another
    // thread can make them while the caller goes on.
    struct MadeLevels {
        std::function<std::vector<PixelBuffer>()> make;
    };
    Sprite(std::string path, int width, MadeLevels make, Vector2 worldSize, Vector2 pivot);
    // A raster and its halved copies, as a sprite keeps them.
    static std::vector<PixelBuffer> LevelsOf(PixelBuffer pixels);

    const std::string& Path() const { return path_; }
    // Unique for the life of the program, so renderers can key textures by it.
    std::uint32_t Id() const { return id_; }

    Vector2 WorldSize() const { return worldSize_; }
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const;
    // The unrotated, unscaled rectangle in world units around the pivot (the pivot is the origin).
    Rect LocalBounds() const;
    // The axis-aligned world rectangle of the sprite placed at a position, rotated (degrees) and scaled.
    Rect WorldBounds(Vector2 position, float rotationDegrees = 0, Vector2 scale = {1, 1}) const;

    // False while a deferred raster waits for its first use.
    bool IsRasterized() const { return !make_; }
    int LevelCount() const { return static_cast<int>(Levels().size()); }
    const PixelBuffer& Pixels(int level = 0) const { return Levels()[static_cast<std::size_t>(level)]; }
    // The smallest level still at least as wide as the sprite appears on screen.
    int LevelFor(float screenWidthPixels) const;

private:
    const std::vector<PixelBuffer>& Levels() const;
    std::string path_;
    std::uint32_t id_;
    int width_ = 0; // of the full-size raster
    mutable std::vector<PixelBuffer> levels_;
    mutable std::function<std::vector<PixelBuffer>()> make_; // set while the raster is still to be made
    mutable std::once_flag made_;
    Vector2 worldSize_;
    Vector2 pivot_;
};

} // namespace Engine::Render
