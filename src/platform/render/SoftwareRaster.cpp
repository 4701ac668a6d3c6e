#include "platform/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Engine::Render::Raster {
namespace {

std::int64_t Area(Box b) {
    return static_cast<std::int64_t>(b.x1 - b.x0) * (b.y1 - b.y0);
}

Box Intersect(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The blend of SDL's surface blitter for per-pixel alpha with no colour or alpha modulation: 8-bit
// products shifted down, the alpha channel weighted by 255. Only for alphas 1 to 254 (0 leaves the target
// alone, 255 copies).
inline void BlendPlain(Rgba8& d, Rgba8 s) {
    const unsigned a = s.a, na = 255 - a;
    d.r = static_cast<std::uint8_t>(((s.r * a) >> 8) + ((d.r * na) >> 8));
    d.g = static_cast<std::uint8_t>(((s.g * a) >> 8) + ((d.g * na) >> 8));
    d.b = static_cast<std::uint8_t>(((s.b * a) >> 8) + ((d.b * na) >> 8));
    d.a = static_cast<std::uint8_t>(((a * 255) >> 8) + ((d.a * na) >> 8));
}

// BlendPlain over a run of pixels of alphas 1 to 254 (s may be one colour repeated: step 0).
inline void BlendPlainRun(Rgba8* d, const Rgba8* s, int n, int step) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); // the alpha of each pixel's four
    const __m128i full = _mm_and_si128(alphaLanes, _mm_set1_epi16(255));
    for (; i + 4 <= n; i += 4) {
        std::uint32_t p[4];
        for (int k = 0; k < 4; ++k)
            std::memcpy(&p[k], s + (i + k) * step, 4);
        const __m128i src = _mm_set_epi32(static_cast<int>(p[3]), static_cast<int>(p[2]),
                                          static_cast<int>(p[1]), static_cast<int>(p[0]));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        // Each pixel's alpha in all four of its 16-bit lanes.
        __m128i a = _mm_srli_epi32(src, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i aLo = _mm_shuffle_epi32(a, _MM_SHUFFLE(1, 1, 0, 0));
        const __m128i aHi = _mm_shuffle_epi32(a, _MM_SHUFFLE(3, 3, 2, 2));
        const __m128i n255 = _mm_set1_epi16(255);
        // The source is weighted by its alpha, its own alpha lane by 255; the target by 255 - alpha.
        const __m128i wLo = _mm_or_si128(_mm_andnot_si128(alphaLanes, aLo), full);
        const __m128i wHi = _mm_or_si128(_mm_andnot_si128(alphaLanes, aHi), full);
        const __m128i sLo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), wLo), 8);
        const __m128i sHi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), wHi), 8);
        const __m128i dLo =
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(n255, aLo)), 8);
        const __m128i dHi =
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(n255, aHi)), 8);
        const __m128i out = _mm_packus_epi16(_mm_add_epi16(sLo, dLo), _mm_add_epi16(sHi, dHi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
#endif
    for (; i < n; ++i)
        BlendPlain(d[i], s[i * step]);
}

// SDL's general blend: modulation, alpha premultiplied with divisions by 255, then over or added.
struct Modulation {
    unsigned r = 255, g = 255, b = 255, a = 255;
    bool color = false, alpha = false;
    explicit Modulation(Rgba8 c)
        : r(c.r), g(c.g), b(c.b), a(c.a), color(c.r != 255 || c.g != 255 || c.b != 255), alpha(c.a != 255) {}
};

template <Blend mode>
inline void BlendGeneral(Rgba8& d, Rgba8 s, const Modulation& m) {
    unsigned sr = s.r, sg = s.g, sb = s.b, sa = s.a;
    if (m.color) {
        sr = sr * m.r / 255;
        sg = sg * m.g / 255;
        sb = sb * m.b / 255;
    }
    if (m.alpha) sa = sa * m.a / 255;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    if constexpr (mode == Blend::Alpha) {
        const unsigned na = 255 - sa;
        d.r = static_cast<std::uint8_t>(sr + na * d.r / 255);
        d.g = static_cast<std::uint8_t>(sg + na * d.g / 255);
        d.b = static_cast<std::uint8_t>(sb + na * d.b / 255);
        d.a = static_cast<std::uint8_t>(sa + na * d.a / 255);
    } else {
        d.r = static_cast<std::uint8_t>(std::min(255u, sr + d.r));
        d.g = static_cast<std::uint8_t>(std::min(255u, sg + d.g));
        d.b = static_cast<std::uint8_t>(std::min(255u, sb + d.b));
    }
}

// The general blend of an untinted texel, from its premultiplied form p (colour times alpha over 255,
// alpha kept): over, the target times what alpha leaves plus p; added, p added with saturation.
inline void OverPremultiplied(Rgba8& d, Rgba8 p) {
    const unsigned na = 255 - p.a;
#if defined(__SSE2__)
    std::uint32_t dv, pv;
    std::memcpy(&dv, &d, 4);
    std::memcpy(&pv, &p, 4);
    const __m128i zero = _mm_setzero_si128();
    __m128i x = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dv)), zero),
                                _mm_set1_epi16(static_cast<short>(na)));
    // x / 255 for x up to 255 * 255, exactly.
    x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
    x = _mm_add_epi8(_mm_packus_epi16(x, zero), _mm_cvtsi32_si128(static_cast<int>(pv)));
    dv = static_cast<std::uint32_t>(_mm_cvtsi128_si32(x));
    std::memcpy(static_cast<void*>(&d), &dv, 4);
#else
    d.r = static_cast<std::uint8_t>(p.r + na * d.r / 255);
    d.g = static_cast<std::uint8_t>(p.g + na * d.g / 255);
    d.b = static_cast<std::uint8_t>(p.b + na * d.b / 255);
    d.a = static_cast<std::uint8_t>(p.a + na * d.a / 255);
#endif
}

inline void AddPremultiplied(Rgba8& d, Rgba8 p) {
#if defined(__SSE2__)
    std::uint32_t dv, pv;
    std::memcpy(&dv, &d, 4);
    std::memcpy(&pv, &p, 4);
    pv &= 0x00FFFFFFu; // the target's alpha stays (little-endian: alpha is the top byte)
    dv = static_cast<std::uint32_t>(_mm_cvtsi128_si32(
        _mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(dv)), _mm_cvtsi32_si128(static_cast<int>(pv)))));
    std::memcpy(static_cast<void*>(&d), &dv, 4);
    return;
#endif
    d.r = static_cast<std::uint8_t>(std::min(255u, static_cast<unsigned>(p.r) + d.r));
    d.g = static_cast<std::uint8_t>(std::min(255u, static_cast<unsigned>(p.g) + d.g));
    d.b = static_cast<std::uint8_t>(std::min(255u, static_cast<unsigned>(p.b) + d.b));
}

// A run of one colour, written as whole words (which the compiler turns into wide stores).
inline void FillPixels(Rgba8* out, std::size_t n, Rgba8 c) {
    std::uint32_t v;
    std::memcpy(&v, &c, 4);
    auto* words = reinterpret_cast<std::uint32_t*>(out);
    for (std::size_t i = 0; i < n; ++i)
        words[i] = v;
}

#if defined(__SSE2__)
// Four premultiplied texels over (or added to) four target pixels, each exactly as the one-pixel forms.
template <Blend mode>
inline void Blend4(Rgba8* out, __m128i p) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    if constexpr (mode == Blend::Alpha) {
        const __m128i zero = _mm_setzero_si128();
        // 255 - alpha of each texel, in both 16-bit halves of its word, then spread over its channels.
        __m128i na = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(p, 24));
        na = _mm_or_si128(na, _mm_slli_epi32(na, 16));
        const __m128i naLo = _mm_shuffle_epi32(na, _MM_SHUFFLE(1, 1, 0, 0));
        const __m128i naHi = _mm_shuffle_epi32(na, _MM_SHUFFLE(3, 3, 2, 2));
        const __m128i one = _mm_set1_epi16(1);
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), naLo);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), naHi);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8);
        d = _mm_add_epi8(_mm_packus_epi16(lo, hi), p);
    } else {
        d = _mm_adds_epu8(d, _mm_and_si128(p, _mm_set1_epi32(0x00FFFFFF)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), d);
}
#endif

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { // b > 0
    std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int Cross(int ax, int ay, int bx, int by, int cx, int cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

bool IsTopLeft(int ax, int ay, int bx, int by, bool clockwise) {
    if (clockwise) return (ay == by && ax < bx) || by < ay;
    return (ay == by && bx < ax) || ay < by;
}

// floor(a / b) for b > 0: a floating-point estimate, put right with exact integer tests (the estimate is
// never off by more than one for the sizes drawn here, and the tests make it exact whatever it is).
inline std::int64_t FloorDivBy(std::int64_t a, std::int64_t b, double inverse) {
    auto q = static_cast<std::int64_t>(static_cast<double>(a) * inverse); // towards zero, then corrected
    while (q * b > a)
        --q;
    while ((q + 1) * b <= a)
        ++q;
    return q;
}

// The pixels of row j (relative to the triangle's rectangle) that pass all three edge tests, [lo, hi].
struct Edges {
    double inverse[3];
    explicit Edges(const TriangleSetup& t) {
        for (int i = 0; i < 3; ++i)
            inverse[i] = t.stepX[i] != 0 ? 1.0 / std::abs(static_cast<double>(t.stepX[i])) : 0.0;
    }
    // w: the three edge values at the row's first pixel.
    bool Span(const TriangleSetup& t, int j, int width, std::int64_t (&w)[3], std::int64_t& lo,
              std::int64_t& hi) const {
        lo = 0;
        hi = width - 1;
        for (int i = 0; i < 3; ++i) {
            w[i] = static_cast<std::int64_t>(t.origin[i]) + static_cast<std::int64_t>(j) * t.stepY[i];
            const std::int64_t a = w[i] + t.bias[i];
            const std::int64_t s = t.stepX[i];
            if (s > 0)
                lo = std::max(lo, -FloorDivBy(a, s, inverse[i]));
            else if (s < 0)
                hi = std::min(hi, FloorDivBy(a, -s, inverse[i]));
            else if (a < 0)
                return false;
        }
        return lo <= hi;
    }
};

template <Blend mode, bool plain>
void TriangleRows(const Target& target, const TriangleSetup& t, int j0, int j1) {
    const Modulation m(t.color);
    const std::int64_t area = t.area;
    const double inverseArea = 1.0 / static_cast<double>(area);
    const std::int64_t stepU =
        static_cast<std::int64_t>(t.stepX[0]) * t.s2s0x + static_cast<std::int64_t>(t.stepX[1]) * t.s2s1x;
    const std::int64_t stepV =
        static_cast<std::int64_t>(t.stepX[0]) * t.s2s0y + static_cast<std::int64_t>(t.stepX[1]) * t.s2s1y;
    // Texel steps per pixel as whole texels and a remainder in units of the area.
    const std::int64_t stepUq64 = FloorDiv(stepU, area), stepVq64 = FloorDiv(stepV, area);
    const int stepUq = static_cast<int>(stepUq64), stepVq = static_cast<int>(stepVq64);
    const int stepUr = static_cast<int>(stepU - stepUq64 * area),
              stepVr = static_cast<int>(stepV - stepVq64 * area);
    const int area32 = static_cast<int>(area);
    const int width = t.rect.x1 - t.rect.x0;
    const Edges edges(t);
    // Untinted, the premultiplied texels spare the per-pixel premultiplication.
    const Rgba8* texels = plain && t.premultiplied ? t.premultiplied : t.texels;
    const bool premultiplied = plain && t.premultiplied;
    const int pitch = t.texelPitch;
    for (int j = j0; j < j1; ++j) {
        std::int64_t w[3], lo, hi;
        if (!edges.Span(t, j, width, w, lo, hi)) continue;
        const std::int64_t w0 = w[0] + lo * t.stepX[0], w1 = w[1] + lo * t.stepX[1];
        const std::int64_t u = w0 * t.s2s0x + w1 * t.s2s1x + t.s2AreaX;
        const std::int64_t v = w0 * t.s2s0y + w1 * t.s2s1y + t.s2AreaY;
        const std::int64_t uq64 = FloorDivBy(u, area, inverseArea), vq64 = FloorDivBy(v, area, inverseArea);
        int ur = static_cast<int>(u - uq64 * area), vr = static_cast<int>(v - vq64 * area);
        // The texel's index follows both coordinates: a whole step, and one texel or row more on a carry.
        std::ptrdiff_t index = static_cast<std::ptrdiff_t>(vq64) * pitch + static_cast<std::ptrdiff_t>(uq64);
        const std::ptrdiff_t stepIndex = static_cast<std::ptrdiff_t>(stepVq) * pitch + stepUq;
        Rgba8* out = target.pixels + static_cast<std::ptrdiff_t>(t.rect.y0 + j) * target.pitch + t.rect.x0;
        auto advance = [&] {
            ur += stepUr;
            vr += stepVr;
            const int carryU = ur >= area32 ? 1 : 0, carryV = vr >= area32 ? 1 : 0;
            ur -= carryU * area32;
            vr -= carryV * area32;
            index += stepIndex + carryU + carryV * static_cast<std::ptrdiff_t>(pitch);
        };
        std::int64_t x = lo;
#if defined(__SSE2__)
        if (premultiplied) {
            // Four pixels at a time: the texels gathered one by one, the blend done on all four at once.
            for (; x + 3 <= hi; x += 4) {
                std::uint32_t p[4];
                for (int k = 0; k < 4; ++k) {
                    std::memcpy(&p[k], &texels[index], 4);
                    advance();
                }
                Blend4<mode>(out + x, _mm_set_epi32(static_cast<int>(p[3]), static_cast<int>(p[2]),
                                                    static_cast<int>(p[1]), static_cast<int>(p[0])));
            }
        }
#endif
        for (; x <= hi; ++x) {
            const Rgba8 s = texels[index];
            if (premultiplied) {
                // No test per texel: a clear texel premultiplied is zero and leaves the target as it is,
                // an opaque one replaces it.
                if constexpr (mode == Blend::Alpha)
                    OverPremultiplied(out[x], s);
                else
                    AddPremultiplied(out[x], s);
            } else if (s.a == 0) {
                // a clear texel leaves the target as it is, whatever the tint
            } else {
                BlendGeneral<mode>(out[x], s, m);
            }
            advance();
        }
    }
}

// SDL fills an untextured triangle into a cleared surface of its bounding box and blends that over the
// target: covered pixels take the plain blend, the rest stay as they were.
void FillRows(const Target& target, const TriangleSetup& t, int j0, int j1) {
    const std::int64_t area = t.area;
    const int width = t.rect.x1 - t.rect.x0;
    // Each channel's numerator grows by a fixed step per pixel; quotient and remainder follow it.
    std::int64_t stepQ[4] = {}, stepR[4] = {};
    std::int64_t per[4][3];
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < 3; ++i) {
            const Rgba8 k = t.corners[i];
            per[c][i] = c == 0 ? k.r : c == 1 ? k.g : c == 2 ? k.b : k.a;
        }
        const std::int64_t step = t.stepX[0] * per[c][0] + t.stepX[1] * per[c][1] + t.stepX[2] * per[c][2];
        stepQ[c] = FloorDiv(step, area);
        stepR[c] = step - stepQ[c] * area;
    }
    const Edges edges(t);
    for (int j = j0; j < j1; ++j) {
        std::int64_t w[3], lo, hi;
        if (!edges.Span(t, j, width, w, lo, hi)) continue;
        Rgba8* out = target.pixels + static_cast<std::ptrdiff_t>(t.rect.y0 + j) * target.pitch + t.rect.x0;
        if (t.uniform) {
            const Rgba8 c = t.corners[0];
            if (c.a == 255) {
                FillPixels(out + lo, static_cast<std::size_t>(hi - lo + 1), c);
            } else if (c.a != 0) {
                BlendPlainRun(out + lo, &c, static_cast<int>(hi - lo + 1), 0);
            }
            continue;
        }
        std::int64_t q[4], r[4];
        for (int c = 0; c < 4; ++c) {
            const std::int64_t n = (w[0] + lo * t.stepX[0]) * per[c][0] +
                                   (w[1] + lo * t.stepX[1]) * per[c][1] +
                                   (w[2] + lo * t.stepX[2]) * per[c][2];
            q[c] = n / area;
            r[c] = n - q[c] * area;
        }
        for (std::int64_t x = lo; x <= hi; ++x) {
            const Rgba8 c{static_cast<std::uint8_t>(q[0]), static_cast<std::uint8_t>(q[1]),
                          static_cast<std::uint8_t>(q[2]), static_cast<std::uint8_t>(q[3])};
            if (c.a == 255)
                out[x] = c;
            else if (c.a != 0)
                BlendPlain(out[x], c);
            for (int k = 0; k < 4; ++k) {
                q[k] += stepQ[k];
                r[k] += stepR[k];
                if (r[k] >= area) {
                    r[k] -= area;
                    ++q[k];
                }
            }
        }
    }
}

} // namespace

void Premultiply(const PixelBuffer& from, PixelBuffer& to) {
    to = PixelBuffer(from.Width(), from.Height());
    for (int y = 0; y < from.Height(); ++y)
        for (int x = 0; x < from.Width(); ++x) {
            const Rgba8 c = from.At(x, y);
            const unsigned a = c.a;
            to.Set(x, y,
                   a == 255 ? c
                            : Rgba8{static_cast<std::uint8_t>(c.r * a / 255),
                                    static_cast<std::uint8_t>(c.g * a / 255),
                                    static_cast<std::uint8_t>(c.b * a / 255), c.a});
        }
}

void Image::Reserve(int rows, std::size_t runs) {
    rowStart_.reserve(static_cast<std::size_t>(std::max(0, rows)) + 1);
    runs_.reserve(runs);
}

namespace {
// The runs of one row of an image: the stretches of visible texels, each wholly opaque or wholly not, as
// visit(x, end, opaque).
template <class Visit>
inline void ForEachRowRun(const Rgba8* row, int width, Visit&& visit) {
    int x = 0;
    while (x < width) {
        if (row[x].a == 0) {
            ++x;
            continue;
        }
        const bool opaque = row[x].a == 255;
        int end = x + 1;
        while (end < width && row[end].a != 0 && (row[end].a == 255) == opaque)
            ++end;
        visit(x, end, opaque);
        x = end;
    }
}
} // namespace

void Image::Assign(const Rgba8* pixels, int width, int height, int pitch) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    packedRuns_ = nullptr;
    packedRows_ = nullptr;
    // An image assigned again and again (scratch for a frame's stretched sprites) grows by half when it
    // must grow, so that it stops growing; a new one gets just the room it needs, at once.
    auto room = [](auto& v, std::size_t n) {
        if (n > v.capacity()) v.reserve(std::max(n, v.capacity() + v.capacity() / 2));
    };
    runs_.clear();
    room(rowStart_, static_cast<std::size_t>(height) + 1);
    rowStart_.assign(static_cast<std::size_t>(height) + 1, 0);
    // A new image's runs are counted first, to be given their room at once; one with room already (scratch
    // assigned every frame) is not scanned twice.
    if (runs_.capacity() == 0) {
        std::size_t count = 0;
        for (int y = 0; y < height; ++y)
            ForEachRowRun(pixels + static_cast<std::ptrdiff_t>(y) * pitch, width,
                          [&](int, int, bool) { ++count; });
        room(runs_, count);
    }
    for (int y = 0; y < height; ++y) {
        ForEachRowRun(
            pixels + static_cast<std::ptrdiff_t>(y) * pitch, width, [&](int x, int end, bool opaque) {
                runs_.push_back({static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(y) * pitch + x),
                                 static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end), opaque});
            });
        rowStart_[static_cast<std::size_t>(y) + 1] = static_cast<std::uint32_t>(runs_.size());
    }
}

namespace {
// Premultiplied texels over the target (alphas 1 to 254) or added to it, as the triangles blend them.
template <Blend mode>
inline void PremultipliedRun(Rgba8* d, const Rgba8* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4)
        Blend4<mode>(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
#endif
    for (; i < n; ++i) {
        if constexpr (mode == Blend::Alpha)
            OverPremultiplied(d[i], s[i]);
        else
            AddPremultiplied(d[i], s[i]);
    }
}

// Calls draw(d, s, n, run) for each stretch of the copy's image runs inside `box`: n target pixels from d,
// the image's texels from s.
template <class DrawRun>
void ForEachRun(const Target& target, const Copy& copy, Box box, DrawRun&& draw) {
    const Image& image = *copy.image;
    for (int y = box.y0; y < box.y1; ++y) {
        const int sy = y - copy.y;
        Rgba8* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
        for (const Image::Run* run = image.RunsBegin(sy); run != image.RunsEnd(sy); ++run) {
            const int x0 = std::max(box.x0, run->x0 + copy.x), x1 = std::min(box.x1, run->x1 + copy.x);
            if (x0 >= x1) continue;
            draw(out + x0, image.Pixels(*run) + (x0 - copy.x - run->x0), x1 - x0, *run);
        }
    }
}

void DrawPremultiplied(const Target& target, const Copy& copy, Box box) {
    ForEachRun(target, copy, box, [&copy](Rgba8* d, const Rgba8* s, int n, const Image::Run& run) {
        if (copy.blend == Blend::Add)
            PremultipliedRun<Blend::Add>(d, s, n);
        else if (run.opaque) // an opaque texel over anything is itself
            std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(Rgba8));
        else
            PremultipliedRun<Blend::Alpha>(d, s, n);
    });
}
} // namespace

std::size_t Image::PackedBytes() const {
    std::size_t pixels = 0;
    for (const Run& run : runs_)
        pixels += static_cast<std::size_t>(run.x1 - run.x0);
    return (static_cast<std::size_t>(height_) + 1) * sizeof(std::uint32_t) + runs_.size() * sizeof(Run) +
           pixels * sizeof(Rgba8);
}

void Image::PackTo(void* storage, Image& to) const {
    static_assert(alignof(Run) <= alignof(std::uint32_t) && alignof(Rgba8) <= alignof(std::uint32_t));
    auto* rows = static_cast<std::uint32_t*>(storage);
    std::memcpy(rows, rowStart_.data(), (static_cast<std::size_t>(height_) + 1) * sizeof(std::uint32_t));
    auto* runs = reinterpret_cast<Run*>(rows + height_ + 1);
    auto* pixels = reinterpret_cast<Rgba8*>(runs + runs_.size());
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        Run run = runs_[i];
        const Rgba8* from = pixels_ + run.offset;
        const auto n = static_cast<std::uint32_t>(run.x1 - run.x0);
        std::memcpy(pixels + offset, from, n * sizeof(Rgba8));
        run.offset = offset;
        std::memcpy(runs + i, &run, sizeof(Run));
        offset += n;
    }
    to.pixels_ = pixels;
    to.width_ = width_;
    to.height_ = height_;
    to.pitch_ = 0;
    to.runs_.clear();
    to.rowStart_.clear();
    to.packedRuns_ = runs;
    to.packedRows_ = rows;
}

void Draw(const Target& target, Box clip, const Copy& copy, Box rows) {
    const Image& image = *copy.image;
    const Box placed{copy.x, copy.y, copy.x + image.Width(), copy.y + image.Height()};
    const Box box = Intersect(Intersect(placed, clip), rows);
    if (box.Empty()) return;
    if (copy.premultiplied) {
        DrawPremultiplied(target, copy, box);
        return;
    }
    const bool plain = copy.blend == Blend::Alpha && copy.color == Rgba8{255, 255, 255, 255};
    const Modulation m(copy.color);
    ForEachRun(target, copy, box, [&](Rgba8* d, const Rgba8* s, int n, const Image::Run& run) {
        if (plain) {
            if (run.opaque)
                std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(Rgba8));
            else
                BlendPlainRun(d, s, n, 1);
        } else if (copy.blend == Blend::Alpha) {
            for (int i = 0; i < n; ++i)
                BlendGeneral<Blend::Alpha>(d[i], s[i], m);
        } else {
            for (int i = 0; i < n; ++i)
                BlendGeneral<Blend::Add>(d[i], s[i], m);
        }
    });
}

namespace {
bool SetUpEdges(const Triangle& tri, Box clip, TriangleSetup& t) {
    const int* dx = tri.dx;
    const int* dy = tri.dy;
    int area = Cross(dx[0], dy[0], dx[1], dy[1], dx[2], dy[2]);
    if (area == 0) return false;
    // The bounding rectangle in whole pixels, as the fixed-point corners give it.
    const int minX = std::min({dx[0], dx[1], dx[2]}), maxX = std::max({dx[0], dx[1], dx[2]});
    const int minY = std::min({dy[0], dy[1], dy[2]}), maxY = std::max({dy[0], dy[1], dy[2]});
    const int rx = minX >> 1, ry = minY >> 1;
    const Box bounds{rx, ry, rx + ((maxX - minX) >> 1), ry + ((maxY - minY) >> 1)};
    if (bounds.Empty()) return false;
    t.rect = Intersect(bounds, clip);
    if (t.rect.Empty()) return false;
    const bool clockwise = area > 0;
    area = std::abs(area);
    t.area = area;
    t.stepX[0] = (dy[1] - dy[2]) * 2;
    t.stepX[1] = (dy[2] - dy[0]) * 2;
    t.stepX[2] = (dy[0] - dy[1]) * 2;
    t.stepY[0] = (dx[2] - dx[1]) * 2;
    t.stepY[1] = (dx[0] - dx[2]) * 2;
    t.stepY[2] = (dx[1] - dx[0]) * 2;
    const int px = t.rect.x0 * 2 + 1, py = t.rect.y0 * 2 + 1;
    t.origin[0] = Cross(dx[1], dy[1], dx[2], dy[2], px, py);
    t.origin[1] = Cross(dx[2], dy[2], dx[0], dy[0], px, py);
    t.origin[2] = Cross(dx[0], dy[0], dx[1], dy[1], px, py);
    if (!clockwise) {
        for (int i = 0; i < 3; ++i) {
            t.stepX[i] = -t.stepX[i];
            t.stepY[i] = -t.stepY[i];
            t.origin[i] = -t.origin[i];
        }
    }
    t.bias[0] = IsTopLeft(dx[1], dy[1], dx[2], dy[2], clockwise) ? 0 : -1;
    t.bias[1] = IsTopLeft(dx[2], dy[2], dx[0], dy[0], clockwise) ? 0 : -1;
    t.bias[2] = IsTopLeft(dx[0], dy[0], dx[1], dy[1], clockwise) ? 0 : -1;
    return true;
}
} // namespace

bool SetUpFill(const Triangle& tri, const Rgba8 (&colors)[3], Box clip, TriangleSetup& t) {
    if (!SetUpEdges(tri, clip, t)) return false;
    t.texels = nullptr;
    for (int i = 0; i < 3; ++i)
        t.corners[i] = colors[i];
    t.uniform = colors[0] == colors[1] && colors[1] == colors[2];
    return true;
}

bool SetUp(const Triangle& tri, const Rgba8* texels, int texelPitch, Rgba8 color, Blend blend, Box clip,
           TriangleSetup& t) {
    if (!SetUpEdges(tri, clip, t)) return false;
    const int area = t.area;

    // Texel corners: the far edge is the last texel, not one past it.
    int sx[3] = {tri.sx[0], tri.sx[1], tri.sx[2]}, sy[3] = {tri.sy[0], tri.sy[1], tri.sy[2]};
    {
        const int x0 = std::min({sx[0], sx[1], sx[2]}), x1 = std::max({sx[0], sx[1], sx[2]});
        const int y0 = std::min({sy[0], sy[1], sy[2]}), y1 = std::max({sy[0], sy[1], sy[2]});
        for (int i = 0; i < 3; ++i) {
            if (x1 > x0 && sx[i] == x1) --sx[i];
            if (y1 > y0 && sy[i] == y1) --sy[i];
        }
    }

    t.s2s0x = sx[0] - sx[2];
    t.s2s1x = sx[1] - sx[2];
    t.s2s0y = sy[0] - sy[2];
    t.s2s1y = sy[1] - sy[2];
    // Kept in 32 bits, as SDL keeps them.
    t.s2AreaX =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(sx[2]) * static_cast<std::uint32_t>(area));
    t.s2AreaY =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(sy[2]) * static_cast<std::uint32_t>(area));
    t.texels = texels;
    t.texelPitch = texelPitch;
    t.color = color;
    t.blend = blend;
    return true;
}

void Draw(const Target& target, const TriangleSetup& t, Box rows) {
    const int j0 = std::max(t.rect.y0, rows.y0) - t.rect.y0, j1 = std::min(t.rect.y1, rows.y1) - t.rect.y0;
    if (j0 >= j1) return;
    const bool plain = t.color == Rgba8{255, 255, 255, 255};
    if (!t.texels)
        FillRows(target, t, j0, j1);
    else if (t.blend == Blend::Add)
        plain ? TriangleRows<Blend::Add, true>(target, t, j0, j1)
              : TriangleRows<Blend::Add, false>(target, t, j0, j1);
    else if (plain)
        TriangleRows<Blend::Alpha, true>(target, t, j0, j1);
    else
        TriangleRows<Blend::Alpha, false>(target, t, j0, j1);
}

bool StampStore::Reserve(std::size_t bytes) {
    if (memory_) return true;
    try {
        // Left uninitialised: the pages are touched only as stamps fill them.
        memory_.reset(new std::byte[bytes + 64]);
        // The scratch for the largest stamp the renderer makes (a quad of corners within 100 pixels of
        // the first spans at most 201 x 201), so that no stamp grows it.
        for (int b = 0; b < Builders; ++b)
            ScratchFor(b, 202 * 202);
        free_.assign(ClassOf(bytes, size_) + 1, nullptr);
    } catch (const std::bad_alloc&) {
        memory_.reset();
        return false;
    }
    size_ = bytes;
    top_ = 0;
    inUse_ = 0;
    return true;
}

StampStore::Scratch& StampStore::ScratchFor(int builder, std::size_t pixels) {
    Scratch& scratch = scratch_[std::clamp(builder, 0, Builders - 1)];
    for (auto* v : {&scratch.masks[0], &scratch.masks[1], &scratch.picture})
        if (v->size() < pixels) v->resize(pixels);
    return scratch;
}

std::size_t StampStore::BytesInUse() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inUse_;
}

// Blocks of 64-byte granules, rounded up to 4, 5, 6 or 7 times a power of two (or a small count as it
// is): the class is the index of the rounded size in that sequence.
std::size_t StampStore::ClassOf(std::size_t bytes, std::size_t& rounded) {
    std::size_t n = std::max<std::size_t>(1, (bytes + 63) / 64);
    if (n < 8) {
        rounded = n * 64;
        return n - 1;
    }
    int e = 0;
    while ((n >> e) >= 8)
        ++e;
    std::size_t m = (n + (std::size_t{1} << e) - 1) >> e; // 4..8
    if (m == 8) {
        m = 4;
        ++e;
    }
    rounded = (m << e) * 64;
    return 7 + static_cast<std::size_t>(e - 1) * 4 + (m - 4);
}

void* StampStore::Take(std::size_t bytes) {
    if (!memory_) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t rounded = 0;
    const std::size_t c = ClassOf(bytes, rounded);
    if (c >= free_.size()) return nullptr;
    void* block = free_[c];
    if (block) {
        std::memcpy(&free_[c], block, sizeof(void*)); // the next free block of the class
    } else {
        if (rounded > size_ - top_) return nullptr;
        // The reserved memory aligned to 64, then bumped.
        auto base = reinterpret_cast<std::uintptr_t>(memory_.get());
        base = (base + 63) & ~std::uintptr_t{63};
        block = reinterpret_cast<void*>(base + top_);
        top_ += rounded;
    }
    inUse_ += rounded;
    return block;
}

void StampStore::Give(void* block, std::size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t rounded = 0;
    const std::size_t c = ClassOf(bytes, rounded);
    std::memcpy(block, &free_[c], sizeof(void*));
    free_[c] = block;
    inUse_ -= rounded;
    if (inUse_ == 0) { // all given back: the memory is one free stretch again, for blocks of any class
        std::fill(free_.begin(), free_.end(), nullptr);
        top_ = 0;
    }
}

const Stamp* Stamp::Build(const Triangle& first, const Triangle& second, const Rgba8* premultiplied,
                          int texelPitch, StampStore& store, int builder, Result& result) {
    result = Result::Unusable;
    // Where the two triangles reach (their vertices lie near the origin).
    constexpr int far = 1 << 13;
    const Box open{-far, -far, far, far};
    const Rgba8 white{255, 255, 255, 255};
    const Triangle* tris[2] = {&first, &second};
    Box box{far, far, -far, -far};
    for (const Triangle* tri : tris) {
        TriangleSetup t;
        if (!SetUp(*tri, premultiplied, texelPitch, white, Blend::Alpha, open, t)) continue;
        box = {std::min(box.x0, t.rect.x0), std::min(box.y0, t.rect.y0), std::max(box.x1, t.rect.x1),
               std::max(box.y1, t.rect.y1)};
    }
    if (box.Empty()) return nullptr;
    const int width = box.x1 - box.x0, height = box.y1 - box.y0;
    // Drawn by the triangle routines themselves, moved so that the box starts at (0, 0): each triangle's
    // coverage filled opaque into a mask of its own (a pixel in both masks is drawn twice, which a copy
    // cannot repeat), then both triangles' texels over clear pixels, which leaves each covered pixel its
    // premultiplied texel.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    StampStore::Scratch& scratch = store.ScratchFor(builder, count);
    for (auto* v : {&scratch.masks[0], &scratch.masks[1], &scratch.picture})
        std::fill_n(v->begin(), count, Rgba8{0, 0, 0, 0});
    const Box whole{0, 0, width, height};
    for (int i = 0; i < 2; ++i) {
        Triangle moved = *tris[i];
        for (int k = 0; k < 3; ++k) {
            moved.dx[k] -= box.x0 * 2;
            moved.dy[k] -= box.y0 * 2;
        }
        const Rgba8 corners[3] = {white, white, white};
        TriangleSetup fill, textured;
        if (SetUpFill(moved, corners, whole, fill))
            Draw({scratch.masks[i].data(), width, height, width}, fill, whole);
        if (SetUp(moved, premultiplied, texelPitch, white, Blend::Alpha, whole, textured)) {
            textured.premultiplied = premultiplied;
            Draw({scratch.picture.data(), width, height, width}, textured, whole);
        }
    }
    for (std::size_t p = 0; p < count; ++p)
        if (scratch.masks[0][p].a != 0 && scratch.masks[1][p].a != 0) return nullptr;
    scratch.runs.Assign(scratch.picture.data(), width, height, width);
    // The stamp, then its packed picture, in one block.
    constexpr std::size_t header = (sizeof(Stamp) + 7) & ~std::size_t{7};
    const std::size_t bytes = header + scratch.runs.PackedBytes();
    void* block = store.Take(bytes);
    if (!block) {
        result = Result::NoRoom;
        return nullptr;
    }
    auto* stamp = new (block) Stamp();
    scratch.runs.PackTo(static_cast<std::byte*>(block) + header, stamp->image_);
    stamp->left_ = box.x0;
    stamp->top_ = box.y0;
    stamp->bytes_ = bytes;
    result = Result::Built;
    return stamp;
}

void Stamp::Forget(const Stamp* stamp, StampStore& store) {
    if (!stamp) return;
    const std::size_t bytes = stamp->bytes_;
    void* block = const_cast<Stamp*>(stamp);
    stamp->~Stamp();
    store.Give(block, bytes);
}

// SDL's blended rectangle fill: the colour premultiplied once, the target scaled by what is left.
void Draw(const Target& target, const Fill& fill, Box rows) {
    const Box box = Intersect(fill.rect, rows);
    if (box.Empty()) return;
    const unsigned a = fill.color.a, na = 255 - a;
    if (a == 255) { // the blend gives the colour itself
        for (int y = box.y0; y < box.y1; ++y) {
            Rgba8* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
            FillPixels(out + box.x0, static_cast<std::size_t>(box.x1 - box.x0), fill.color);
        }
        return;
    }
    const unsigned r = fill.color.r * a / 255, g = fill.color.g * a / 255, b = fill.color.b * a / 255;
    for (int y = box.y0; y < box.y1; ++y) {
        Rgba8* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch;
        for (int x = box.x0; x < box.x1; ++x) {
            Rgba8& d = out[x];
            d.r = static_cast<std::uint8_t>(na * d.r / 255 + r);
            d.g = static_cast<std::uint8_t>(na * d.g / 255 + g);
            d.b = static_cast<std::uint8_t>(na * d.b / 255 + b);
            d.a = static_cast<std::uint8_t>(na * d.a / 255 + a);
        }
    }
}

BandWorkers::BandWorkers(int threads) {
    try {
        for (int i = 1; i < threads; ++i)
            threads_.emplace_back([this] { Loop(); });
    } catch (...) {
        Stop(); // the threads already started end before the error goes on
        throw;
    }
}

void BandWorkers::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        t.join();
    threads_.clear();
}

BandWorkers::~BandWorkers() {
    Stop();
}

void BandWorkers::Take() {
    for (int band = next_.fetch_add(1); band < bands_; band = next_.fetch_add(1))
        work_(context_, band);
}

void BandWorkers::Loop() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        Take();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--busy_ == 0) done_.notify_one();
        }
    }
}

void BandWorkers::Run(int bands, void (*work)(void*, int), void* context) {
    if (threads_.empty() || bands <= 1) {
        for (int band = 0; band < bands; ++band)
            work(context, band);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = work;
        context_ = context;
        bands_ = bands;
        next_.store(0);
        busy_ = static_cast<int>(threads_.size());
        ++generation_;
    }
    wake_.notify_all();
    Take();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
}

void Queue::Clear() {
    work_ = 0;
    ops_.clear();
    copies_.clear();
    copyClips_.clear();
    triangles_.clear();
    fills_.clear();
}

namespace {
// Room for `more`, doubling as push_back would: a count that creeps up does not reallocate every frame.
template <class T>
void Room(std::vector<T>& v, std::size_t more) {
    const std::size_t need = v.size() + more;
    if (need > v.capacity()) v.reserve(std::max(need, v.capacity() * 2));
}
} // namespace

void Queue::Reserve(std::size_t sprites) {
    Room(ops_, sprites * 2);
    Room(copies_, sprites);
    Room(copyClips_, sprites);
    Room(triangles_, sprites * 2);
}

Box BoundsOf(const Copy& copy, Box clip) {
    return Intersect({copy.x, copy.y, copy.x + copy.image->Width(), copy.y + copy.image->Height()}, clip);
}

void Queue::Add(const Copy& copy, Box clip) {
    Add(copy, clip, BoundsOf(copy, clip));
}

void Queue::Add(const Copy& copy, Box clip, Box bounds) {
    if (bounds.Empty()) return;
    work_ += Area(bounds);
    ops_.push_back({bounds, static_cast<std::uint32_t>(copies_.size()), Kind::Copy});
    copies_.push_back(copy);
    copyClips_.push_back(clip);
}

void Queue::Add(const TriangleSetup& triangle) {
    work_ += Area(triangle.rect) / 2;
    ops_.push_back({triangle.rect, static_cast<std::uint32_t>(triangles_.size()), Kind::Triangle});
    triangles_.push_back(triangle);
}

void Queue::Add(const Fill& fill, Box clip) {
    const Fill cut{Intersect(fill.rect, clip), fill.color};
    if (cut.rect.Empty()) return;
    work_ += Area(cut.rect);
    ops_.push_back({cut.rect, static_cast<std::uint32_t>(fills_.size()), Kind::Fill});
    fills_.push_back(cut);
}

void Queue::DrawBand(void* self, int band) {
    auto& q = *static_cast<Queue*>(self);
    const Box rows{0, band * q.bandHeight_, q.target_.width,
                   std::min(q.target_.height, (band + 1) * q.bandHeight_)};
    auto draw = [&](const Op& op) {
        switch (op.kind) {
        case Kind::Triangle:
            Draw(q.target_, q.triangles_[op.index], rows);
            break;
        case Kind::Copy:
            Draw(q.target_, q.copyClips_[op.index], q.copies_[op.index], rows);
            break;
        case Kind::Fill:
            Draw(q.target_, q.fills_[op.index], rows);
            break;
        }
    };
    if (q.bandStart_.empty()) { // not sorted into bands: each band filters every op
        for (const Op& op : q.ops_)
            if (op.bounds.y1 > rows.y0 && op.bounds.y0 < rows.y1) draw(op);
        return;
    }
    const std::uint32_t* at = q.banded_.data() + q.bandStart_[static_cast<std::size_t>(band)];
    const std::uint32_t* end = q.banded_.data() + q.bandStart_[static_cast<std::size_t>(band) + 1];
    for (; at != end; ++at)
        draw(q.ops_[*at]);
}

// Each op listed under every band its rows reach, in drawing order (a counting sort by band), so that a
// band looks only at what it draws. bandStart_[b + 1] first counts band b's ops, then (summed) is where
// band b + 1's begin.
void Queue::SortIntoBands(int bands) {
    bandStart_.assign(static_cast<std::size_t>(bands) + 1, 0);
    const int shift = bandShift_;
    auto first = [&](const Op& op) { return std::max(0, op.bounds.y0 >> shift); };
    auto last = [&](const Op& op) { return std::min(bands - 1, (op.bounds.y1 - 1) >> shift); };
    std::size_t total = 0;
    for (const Op& op : ops_)
        for (int b = first(op), e = last(op); b <= e; ++b) {
            ++bandStart_[static_cast<std::size_t>(b) + 1];
            ++total;
        }
    for (int b = 0; b < bands; ++b)
        bandStart_[static_cast<std::size_t>(b) + 1] += bandStart_[static_cast<std::size_t>(b)];
    if (banded_.size() < total) banded_.resize(std::max(total, banded_.size() * 2));
    // Each band's start moves on as its ops go in, ending at the next band's start; then shifted back.
    for (std::size_t i = 0; i < ops_.size(); ++i)
        for (int b = first(ops_[i]), e = last(ops_[i]); b <= e; ++b)
            banded_[bandStart_[static_cast<std::size_t>(b)]++] = static_cast<std::uint32_t>(i);
    for (int b = bands - 1; b > 0; --b)
        bandStart_[static_cast<std::size_t>(b)] = bandStart_[static_cast<std::size_t>(b) - 1];
    bandStart_[0] = 0;
}

void Queue::Execute(const Target& target, BandWorkers* workers) {
    if (ops_.empty()) return;
    target_ = target;
    // Waking the workers costs about as much as drawing a few tens of thousands of pixels.
    constexpr std::int64_t shared = 1 << 16;
    if (work_ < shared) workers = nullptr;
    const int threads = workers ? workers->Threads() : 1;
    // A few bands per thread even out a picture whose busy part is in a few rows.
    const int bands = threads > 1 ? std::min(target.height, threads * 4) : 1;
    // Bands a power of two of rows high (as many rows as an even split, or a few more): which band a row
    // is in is a shift. The picture is the same however the rows are banded.
    bandShift_ = 0;
    while ((1 << bandShift_) < (target.height + bands - 1) / bands)
        ++bandShift_;
    bandHeight_ = 1 << bandShift_;
    const int used = (target.height + bandHeight_ - 1) / bandHeight_;
    bandStart_.clear();
    if (workers) {
        // Sorting costs a pass over the ops on this thread; each band looking through all of them costs
        // as much on every thread, which only a crowd of ops makes worth saving.
        constexpr std::size_t sorted = 4096;
        if (ops_.size() >= sorted) SortIntoBands(used);
        workers->Run(used, &Queue::DrawBand, this);
    } else {
        DrawBand(this, 0);
    }
    Clear();
}

} // namespace Engine::Render::Raster
