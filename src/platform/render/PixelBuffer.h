// An RGBA image in memory: 8 bits per channel, straight (not premultiplied) alpha, rows top to bottom.
// Sprites keep their pixels here so that bounds, tests and textures never need a window.
#pragma once
#include <cstdint>
#include <vector>

namespace Engine::Render {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height);

    // A new size in the memory already held where it is enough (pixels left as they were: for a buffer
    // whose every pixel is about to be written).
    void Reshape(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    Rgba8 At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void Set(int x, int y, Rgba8 p) { pixels_[static_cast<std::size_t>(y) * width_ + x] = p; }
    const Rgba8* Data() const { return pixels_.data(); }
    Rgba8* Data() { return pixels_.data(); }
    int PitchBytes() const { return width_ * 4; }

    // Half the size (rounded up), each pixel the alpha-weighted mean of a 2x2 block, so edges keep their
    // colour.
    PixelBuffer Downsampled() const;

    // Gives fully transparent pixels the colour of their opaque neighbours, so that linear filtering at a
    // sprite's edge blends towards the sprite's own colour instead of towards black.
    void BleedIntoTransparent(int passes = 2);

private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba8> pixels_;
};

} // namespace Engine::Render
