/*
 * Holds the image operations that walk over whole pixel arrays: sizing, halving and spreading
 * colour into transparent areas. Negative sizes become zero, so the array's length matches width
 * times height after construction and after a reshape. Both filters treat a neighbour outside the
 * image as absent, not as black.
 */
#include "platform/render/PixelBuffer.h"

#include <algorithm>

namespace Engine::Render {

PixelBuffer::PixelBuffer(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_) {}

void PixelBuffer::Reshape(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Old pixels keep their index, not their x and y, so after a change of width the former
    // picture is scrambled.
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
}

PixelBuffer PixelBuffer::Downsampled() const {
    // A 5x3 image gives 3x2; the last column and row then average fewer than four pixels.
    PixelBuffer out((width_ + 1) / 2, (height_ + 1) / 2);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            unsigned r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = x * 2 + dx, sy = y * 2 + dy;
                    if (sx >= width_ || sy >= height_) continue;
                    Rgba8 p = At(sx, sy);
                    // Weighting by alpha keeps the colour of transparent pixels out of the mean.
                    // One opaque red pixel with three clear ones gives red 255 and alpha (255 + 2)
                    // / 4 = 64, not a darkened red.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                    ++n;
                }
            }
            Rgba8 q;
            if (a > 0) {
                q.r = static_cast<std::uint8_t>((r + a / 2) / a);
                q.g = static_cast<std::uint8_t>((g + a / 2) / a);
                q.b = static_cast<std::uint8_t>((b + a / 2) / a);
                q.a = static_cast<std::uint8_t>((a + n / 2) / n);
            }
            out.Set(x, y, q);
        }
    }
    return out;
}

void PixelBuffer::BleedIntoTransparent(int passes) {
    std::vector<Rgba8> next;
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass reads the old pixels and writes to the copy, so colour spreads by one pixel a
        // pass whatever the scan direction.
        next = pixels_;
        bool changed = false;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                // Transparent black counts as having no colour yet. A clear pixel that already
                // holds a colour is kept, and passes it on in the next pass.
                if (At(x, y).a != 0 || (At(x, y).r | At(x, y).g | At(x, y).b) != 0) continue;
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
                        Rgba8 p = At(sx, sy);
                        if (p.a == 0 && (p.r | p.g | p.b) == 0) continue;
                        r += p.r;
                        g += p.g;
                        b += p.b;
                        ++n;
                    }
                }
                if (n == 0) continue;
                // Alpha stays 0, so the picture looks the same when drawn unfiltered.
                next[static_cast<std::size_t>(y) * width_ + x] = {static_cast<std::uint8_t>(r / n),
                                                                  static_cast<std::uint8_t>(g / n),
                                                                  static_cast<std::uint8_t>(b / n), 0};
                changed = true;
            }
        }
        pixels_.swap(next);
        if (!changed) break;
    }
}

} // namespace Engine::Render
