/*
 * Turns vector drawings into straight-alpha pixels on the CPU. Each shape's fill, then its stroke,
 * becomes a set of closed contours in pixel space, the contours become a coverage value per pixel,
 * and the paint is blended through that coverage onto a premultiplied float canvas. The canvas is
 * converted to 8 bits once all shapes are done. Contours are filled by the nonzero winding rule,
 * so overlapping pieces with one direction merge and an inner contour with the opposite direction
 * cuts a hole. Drawing units have y up, pixels have y down.
 */
#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace Engine::Render {
namespace {

// A contour side stored top to bottom; dir keeps its original direction, +1 for down the rows and
// -1 for up, which the winding count needs.
struct Edge {
    float x0, y0, x1, y1; // y0 < y1
    int dir;
};

// Shoelace sum. With y down, a contour running clockwise on the screen comes out positive: (0,0),
// (1,0), (1,1), (0,1) gives 1.
float SignedArea(const Rasterizer::Contour& c) {
    float a = 0;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        const Vector2& p = c[i];
        const Vector2& q = c[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

void Orient(Rasterizer::Contour& c, bool positive) {
    if ((SignedArea(c) >= 0) != positive) std::reverse(c.begin(), c.end());
}

// Enough segments that the chord strays less than a tenth of a pixel from the arc.
int ArcSegments(float radius, float sweepRadians) {
    if (radius <= 0.05f) return 1;
    // A chord over angle s strays r * (1 - cos(s / 2)) from its arc; solving that for 0.1 gives
    // the step. Radius 10 gives about 0.283 radians, so a full circle takes 23 segments. The 1e-3
    // floor below prevents division by zero when a huge radius rounds the step to 0.
    float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.1f / radius));
    int n = static_cast<int>(std::ceil(sweepRadians / std::max(step, 1e-3f)));
    return std::clamp(n, 2, 256);
}

Rasterizer::Contour Ellipse(Vector2 c, float rx, float ry) {
    Rasterizer::Contour out;
    int n = std::max(8, ArcSegments(std::max(rx, ry), 2.0f * Pi));
    // Push the corners out so the polygon's area equals the ellipse's instead of falling short of it.
    float step = 2.0f * Pi / static_cast<float>(n);
    // The polygon's area falls short by the factor sin(step) / step, and area grows with the
    // square of the radius, hence the root. At least 8 segments keep the step at or below 45
    // degrees, where the sine is positive.
    float grow = std::sqrt(step / std::sin(step));
    rx *= grow;
    ry *= grow;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        float t = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
    return out;
}

// Pixel-space rounded rectangle given by its corners (x0 < x1, y0 < y1).
Rasterizer::Contour RoundedBox(float x0, float y0, float x1, float y1, float r) {
    // A radius above half the shorter side would make opposite corner arcs overlap.
    r = std::clamp(r, 0.0f, 0.5f * std::min(x1 - x0, y1 - y0));
    Rasterizer::Contour out;
    if (r <= 0.01f) return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    int n = ArcSegments(r, 0.5f * Pi);
    // Corners run clockwise on the screen from the top right, each arc starting where the straight
    // side before it ends. Both ends of each arc are emitted, so the sides form by joining one arc
    // to the next.
    const Vector2 centers[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    const float starts[4] = {-0.5f * Pi, 0, 0.5f * Pi, Pi};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= n; ++i) {
            float t = starts[k] + 0.5f * Pi * static_cast<float>(i) / static_cast<float>(n);
            out.push_back({centers[k].x + r * std::cos(t), centers[k].y + r * std::sin(t)});
        }
    }
    return out;
}

void AddSegment(Vector2 a, Vector2 b, float half, std::vector<Rasterizer::Contour>& out) {
    Vector2 d = b - a;
    float len = d.Magnitude();
    // Two coinciding points have no direction, and the division below would fail.
    if (len < 1e-6f) return;
    Vector2 n{-d.y / len * half, d.x / len * half};
    Rasterizer::Contour q{a + n, b + n, b - n, a - n};
    Orient(q, true);
    out.push_back(std::move(q));
}

void AddDisc(Vector2 c, float r, std::vector<Rasterizer::Contour>& out) {
    Rasterizer::Contour d = Ellipse(c, r, r);
    Orient(d, true);
    out.push_back(std::move(d));
}

// Builds a stroke from one quad per segment and a disc at each joint, which gives round joins. The
// pieces overlap, but all have the same direction, so the winding rule merges them and a
// translucent stroke does not darken at its joints. Open ends are cut square unless roundCaps adds
// a disc there.
void AddPolyline(const std::vector<Vector2>& pts, bool closed, bool roundCaps, float half,
                 std::vector<Rasterizer::Contour>& out) {
    std::size_t n = pts.size();
    if (n < 2 || half <= 0) return;
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i)
        AddSegment(pts[i], pts[(i + 1) % n], half, out);
    for (std::size_t i = 0; i < n; ++i) {
        bool end = !closed && (i == 0 || i == n - 1);
        if (!end || roundCaps) AddDisc(pts[i], half, out);
    }
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Evaluate(const Paint& paint, Vector2 p) {
    if (!paint.IsGradient()) return paint.colors.empty() ? Color::White() : paint.colors[0];
    // In double: points far apart (a file may place them anywhere) would overflow a float's square to
    // infinity and make t NaN, whose conversion to an index is undefined.
    const double dx = static_cast<double>(paint.to.x) - paint.from.x,
                 dy = static_cast<double>(paint.to.y) - paint.from.y;
    const double len2 = dx * dx + dy * dy;
    // Projects p onto the line between the gradient's ends: 0 at from, 1 at to. When both ends
    // coincide, t is 0 and the first colour is used.
    double t = len2 > 0 ? ((static_cast<double>(p.x) - paint.from.x) * dx +
                           (static_cast<double>(p.y) - paint.from.y) * dy) /
                              len2
                        : 0;
    t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
    float f = static_cast<float>(t) * static_cast<float>(paint.colors.size() - 1);
    // With three colours, t = 0.75 gives f = 1.5, halfway between the second and third. The min
    // matters at t = 1, where f = 2 would otherwise read past the last pair. At least two colours
    // are needed here, since the size is unsigned.
    std::size_t i = std::min(static_cast<std::size_t>(f), paint.colors.size() - 2);
    return Lerp(paint.colors[i], paint.colors[i + 1], f - static_cast<float>(i));
}

void Composite(std::vector<float>& canvas, const std::vector<float>& coverage, const Paint& paint, int width,
               int height, Vector2 scale, float canvasHeight) {
    bool gradient = paint.IsGradient();
    Color solid = Evaluate(paint, {});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * width + x;
            float cov = coverage[i];
            if (cov <= 0) continue;
            // Gradient ends are in drawing units, so the pixel's centre is mapped back, undoing
            // the flip and scale applied to the contours. At scale 2 on a canvas 100 high, pixel
            // (0, 0) is the point (0.25, 99.75).
            Color c = gradient ? Evaluate(paint, {(x + 0.5f) / scale.x, canvasHeight - (y + 0.5f) / scale.y})
                               : solid;
            float a = Clamp(c.a * cov, 0, 1);
            float* d = &canvas[i * 4];
            // Source-over blending. The canvas holds colour already multiplied by alpha, so one
            // formula serves both colour and alpha.
            d[0] = c.r * a + d[0] * (1 - a);
            d[1] = c.g * a + d[1] * (1 - a);
            d[2] = c.b * a + d[2] * (1 - a);
            d[3] = a + d[3] * (1 - a);
        }
    }
}

} // namespace

// Sweeps the rows from top to bottom with a list of the edges that touch the current row. Every
// row is sampled on several horizontal lines; along each line the covered length is exact, so only
// the vertical direction is approximated.
void Rasterizer::Coverage(const std::vector<Contour>& contours, int width, int height,
                          std::vector<float>& out) {
    out.assign(static_cast<std::size_t>(std::max(0, width)) * std::max(0, height), 0.0f);
    if (width <= 0 || height <= 0) return;
    std::vector<Edge> edges;
    for (const Contour& c : contours) {
        for (std::size_t i = 0, n = c.size(); n >= 3 && i < n; ++i) {
            Vector2 a = c[i], b = c[(i + 1) % n];
            // A horizontal side crosses no sample line, and would divide by zero when its x is
            // worked out.
            if (a.y == b.y) continue;
            if (a.y < b.y)
                edges.push_back({a.x, a.y, b.x, b.y, 1});
            else
                edges.push_back({b.x, b.y, a.x, a.y, -1});
        }
    }
    // Sorting by top lets next move forward only. The active list points into this vector, so
    // edges must not change from here on.
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.y0 < r.y0; });

    std::vector<const Edge*> active;
    std::vector<std::pair<float, int>> crossings;
    std::size_t next = 0;
    const float weight = 1.0f / SubScanlines;
    for (int row = 0; row < height; ++row) {
        float rowTop = static_cast<float>(row), rowBottom = rowTop + 1;
        while (next < edges.size() && edges[next].y0 < rowBottom)
            active.push_back(&edges[next++]);
        std::erase_if(active, [&](const Edge* e) { return e->y1 <= rowTop; });
        if (active.empty()) continue;
        float* acc = &out[static_cast<std::size_t>(row) * width];
        for (int s = 0; s < SubScanlines; ++s) {
            // Samples sit in the middle of equal strips; four strips, for example, would put them
            // at 0.125, 0.375, 0.625 and 0.875 of the row.
            float y = rowTop + (static_cast<float>(s) + 0.5f) * weight;
            crossings.clear();
            for (const Edge* e : active) {
                // The top end counts and the bottom end does not, so a vertex shared by two edges
                // going the same way is crossed once, not twice.
                if (y < e->y0 || y >= e->y1) continue;
                float x = e->x0 + (y - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0);
                crossings.emplace_back(x, e->dir);
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            float start = 0;
            for (const auto& [x, dir] : crossings) {
                int before = winding;
                winding += dir;
                // A span opens when the winding leaves 0 and closes when it returns there;
                // crossings in between lie inside overlapping contours and are passed over.
                if (before == 0 && winding != 0) start = x;
                if (before == 0 || winding != 0) continue;
                // Span [start, x) is inside: add its exact horizontal overlap with each pixel.
                float x0 = std::max(start, 0.0f), x1 = std::min(x, static_cast<float>(width));
                if (x1 <= x0) continue;
                int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
                if (i0 == i1) {
                    acc[i0] += (x1 - x0) * weight;
                    continue;
                }
                // A span from 1.25 to 3.5 adds 0.75 of the weight to pixel 1, all of it to pixel 2
                // and 0.5 to pixel 3.
                acc[i0] += (static_cast<float>(i0 + 1) - x0) * weight;
                for (int i = i0 + 1; i < i1; ++i)
                    acc[i] += weight;
                // A span cut at the right border has i1 equal to width, which is already outside
                // this row.
                if (i1 < width) acc[i1] += (x1 - static_cast<float>(i1)) * weight;
            }
        }
    }
    // Rounding in the sums can push a full pixel slightly above 1.
    for (float& v : out)
        v = std::min(v, 1.0f);
}

// Appends the outline of the shape's inside. Direction is left as it comes, since a single contour
// fills the same either way round.
void Rasterizer::FillContours(const VectorShape& shape, Vector2 scale, float canvasHeight,
                              std::vector<Contour>& out) {
    auto px = [&](Vector2 p) { return Vector2{p.x * scale.x, (canvasHeight - p.y) * scale.y}; };
    switch (shape.kind) {
    case ShapeKind::Polygon: {
        Contour c;
        c.reserve(shape.points.size());
        for (Vector2 p : shape.points)
            c.push_back(px(p));
        out.push_back(std::move(c));
        break;
    }
    case ShapeKind::Circle:
        out.push_back(Ellipse(px(shape.center), shape.radii.x * scale.x, shape.radii.y * scale.y));
        break;
    case ShapeKind::RoundedRect: {
        // The flip turns yMax into the smaller pixel y, so a is the top-left corner and b the
        // bottom-right, as RoundedBox requires.
        Vector2 a = px({shape.rect.x, shape.rect.yMax()}), b = px({shape.rect.xMax(), shape.rect.y});
        // The smaller scale keeps corners circular when the drawing is stretched unevenly.
        out.push_back(RoundedBox(a.x, a.y, b.x, b.y, shape.cornerRadius * std::min(scale.x, scale.y)));
        break;
    }
    case ShapeKind::Line:
        break;
    }
}

void Rasterizer::StrokeContours(const VectorShape& shape, Vector2 scale, float canvasHeight,
                                std::vector<Contour>& out) {
    auto px = [&](Vector2 p) { return Vector2{p.x * scale.x, (canvasHeight - p.y) * scale.y}; };
    // The stroke is centred on the outline, half its width to each side, and keeps one thickness
    // even under uneven scaling.
    float half = 0.5f * shape.strokeWidth * std::min(scale.x, scale.y);
    if (half <= 0) return;
    switch (shape.kind) {
    case ShapeKind::Polygon:
    case ShapeKind::Line: {
        std::vector<Vector2> pts;
        pts.reserve(shape.points.size());
        for (Vector2 p : shape.points)
            pts.push_back(px(p));
        AddPolyline(pts, shape.kind == ShapeKind::Polygon, shape.roundCaps, half, out);
        break;
    }
    case ShapeKind::Circle: {
        Vector2 c = px(shape.center);
        float rx = shape.radii.x * scale.x, ry = shape.radii.y * scale.y;
        Contour outer = Ellipse(c, rx + half, ry + half);
        Orient(outer, true);
        out.push_back(std::move(outer));
        // The reversed inner ellipse brings the winding back to 0 and leaves a ring. When the
        // stroke is wide enough to reach the centre there is no hole to cut.
        if (rx > half && ry > half) {
            Contour inner = Ellipse(c, rx - half, ry - half);
            Orient(inner, false);
            out.push_back(std::move(inner));
        }
        break;
    }
    case ShapeKind::RoundedRect: {
        Vector2 a = px({shape.rect.x, shape.rect.yMax()}), b = px({shape.rect.xMax(), shape.rect.y});
        float r = shape.cornerRadius * std::min(scale.x, scale.y);
        // Radii shift with the offset so the band stays equally thick around corners: radius 6
        // with half 2 gives 8 outside and 4 inside.
        Contour outer = RoundedBox(a.x - half, a.y - half, b.x + half, b.y + half, r + half);
        Orient(outer, true);
        out.push_back(std::move(outer));
        if (b.x - a.x > 2 * half && b.y - a.y > 2 * half) {
            Contour inner =
                RoundedBox(a.x + half, a.y + half, b.x - half, b.y - half, std::max(0.0f, r - half));
            Orient(inner, false);
            out.push_back(std::move(inner));
        }
        break;
    }
    }
}

// Draws the shapes in list order, later ones on top. An empty target or a canvas without area
// returns clear pixels, which also keeps the scale division valid.
PixelBuffer Rasterizer::Rasterize(const VectorDrawing& drawing, int width, int height) {
    PixelBuffer result(width, height);
    if (result.Empty() || drawing.canvas.x <= 0 || drawing.canvas.y <= 0) return result;
    Vector2 scale{static_cast<float>(width) / drawing.canvas.x,
                  static_cast<float>(height) / drawing.canvas.y};
    std::vector<float> canvas(static_cast<std::size_t>(width) * height * 4, 0.0f);
    std::vector<float> coverage;
    std::vector<Contour> contours;
    for (const VectorShape& shape : drawing.shapes) {
        if (shape.hasFill && shape.kind != ShapeKind::Line) {
            contours.clear();
            FillContours(shape, scale, drawing.canvas.y, contours);
            Coverage(contours, width, height, coverage);
            Composite(canvas, coverage, shape.fill, width, height, scale, drawing.canvas.y);
        }
        // Stroked after the fill, so the inner half of the stroke covers the fill's edge.
        if (shape.hasStroke) {
            contours.clear();
            StrokeContours(shape, scale, drawing.canvas.y, contours);
            Coverage(contours, width, height, coverage);
            Composite(canvas, coverage, shape.stroke, width, height, scale, drawing.canvas.y);
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float* p = &canvas[(static_cast<std::size_t>(y) * width + x) * 4];
            float a = Clamp(p[3], 0, 1);
            Rgba8 q;
            if (a > 0) {
                auto channel = [a](float v) {
                    // Divides the alpha back out, as PixelBuffer holds straight alpha: a canvas
                    // value of 0.5 red at alpha 0.5 becomes (255, 0, 0, 128). Pixels with zero
                    // alpha skip this and stay clear black.
                    return static_cast<std::uint8_t>(std::lround(Clamp(v / a, 0, 1) * 255.0f));
                };
                q = {channel(p[0]), channel(p[1]), channel(p[2]),
                     static_cast<std::uint8_t>(std::lround(a * 255))};
            }
            result.Set(x, y, q);
        }
    }
    return result;
}

} // namespace Engine::Render
