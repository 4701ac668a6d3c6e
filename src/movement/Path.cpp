/*
 * Stores a chain of cubic Bezier segments and answers where a traveller is, and which way it
 * heads, after a given distance. PrepareCurvePoints samples the curve and records the distance at
 * each sample; FindPosition and FindTangent look the distance up through FindInterval and blend
 * two neighbouring samples. The editing methods change only the control points, so
 * PrepareCurvePoints has to run again before lookups reflect an edit.
 */
#include "movement/Path.h"

#include "core/ProjectConstants.h"
#include "level/Level.h"
#include "movement/BezierTools.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

// A one-segment S-shaped start path: top to bottom in a vertical level, left to right in a
// horizontal one, and an unscaled left to right one when the level is neither.
Path Path::NewForLevel() {
    constexpr float s = ProjectConstants::PathConstructorScale;
    if (Level::IsVertical())
        return Path({{0, 1 * s}, {-0.5f * s, 0.5f * s}, {0.5f * s, -0.5f * s}, {0, -1 * s}});
    if (Level::IsHorizontal())
        return Path({{-1 * s, 0}, {-0.5f * s, 0.5f * s}, {0.5f * s, -0.5f * s}, {1 * s, 0}});
    return Path({{-1, 0}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {1, 0}});
}

void Path::Reflect(Engine::Fields& f) {
    f.Field("ControlPoints", ControlPoints);
    if (!f.Loading()) return;
    std::string problem = Problem();
    if (!problem.empty()) f.Fail(problem);
}

// Neighbouring segments share an anchor: segment 0 takes points 0 to 3 and segment 1 takes points
// 3 to 6.
void Path::GetControlPointsInSegment(int s, Engine::Vector2 out[4]) const {
    for (int k = 0; k < 4; ++k)
        out[k] = (*this)[s * 3 + k];
}

// Returns an empty string for a usable path. The count is checked first because the loop over
// segments relies on complete groups of points.
std::string Path::Problem() const {
    const std::size_t n = ControlPoints.size();
    if (n < 4)
        return "a curve path needs at least 4 control points (anchor, handle, handle, anchor), it has " +
               std::to_string(n);
    if (n % 3 != 1)
        return "a curve path has 3 control points per segment and one more (4, 7, 10, ...), it has " +
               std::to_string(n);
    for (int s = 0; s < NumOfSegments(); ++s) {
        Engine::Vector2 p[4];
        GetControlPointsInSegment(s, p);
        for (const Engine::Vector2& v : p)
            if (!std::isfinite(v.x) || !std::isfinite(v.y))
                return "curve path segment " + std::to_string(s) +
                       " has a control point that is not a number";
        // A cubic that is constant over its samples has all four points in one place.
        if (p[0] == p[1] && p[1] == p[2] && p[2] == p[3])
            return "curve path segment " + std::to_string(s) + " has zero length (its four points coincide)";
    }
    return {};
}

void Path::PrepareCurvePoints() {
    CurvePoints.clear();
    CurvePoints.reserve(static_cast<std::size_t>(NumOfSegments()) * 20);
    for (int s = 0; s < NumOfSegments(); ++s) {
        Engine::Vector2 p[4];
        GetControlPointsInSegment(s, p);
        // Single-precision steps: twenty samples, t = 0 to 0.95; the sum passes 1 after the twentieth.
        for (float t = 0; t < 1; t += SampleStep)
            CurvePoints.emplace_back(BezierTools::EvaluateCubic(p[0], p[1], p[2], p[3], t));
    }
    // Adds up the straight steps between samples: samples at (0, 0), (3, 4) and (3, 6) get
    // distances 0, 5 and 7. Lookup by distance keeps the pace even where the samples lie unevenly.
    const int last = LastCurvePoint();
    for (int i = 1; i <= last; ++i)
        CurvePoints[static_cast<std::size_t>(i)].Dist =
            CurvePoints[static_cast<std::size_t>(i - 1)].Dist +
            (CurvePoints[static_cast<std::size_t>(i)].Pos - CurvePoints[static_cast<std::size_t>(i - 1)].Pos)
                .Magnitude();
    if (last < 1) return;
    auto at = [this](int i) -> BezierCurvePoint& { return CurvePoints[static_cast<std::size_t>(i)]; };
    // The ends keep the raw step to their neighbour, so the first turn matches the rest of the path.
    at(0).Tangent = at(1).Pos - at(0).Pos;
    at(last).Tangent = at(last).Pos - at(last - 1).Pos;
    // Inner tangents run from the previous sample to the next and have unit length, unlike the two
    // ends, so use a tangent for its direction, not its length.
    for (int i = 1; i < last; ++i)
        at(i).Tangent = (at(i + 1).Pos - at(i - 1).Pos).Normalized();
}

// Finds the sample i before distance d and the fraction f of the way to sample i + 1. With
// distances 0, 5 and 7, d = 6 gives i = 1 and f = 0.5. On false, i and f are left as they were.
bool Path::FindInterval(float d, int& i, float& f) const {
    const int last = LastCurvePoint();
    // Written as a negated comparison so that a distance that is not a number is refused too.
    if (last < 1 || !(d >= 0)) return false;
    if (d > CurvePoints.back().Dist) return false;
    // The first sample beyond d; samples at one place (equal distances) are skipped, never divided by.
    auto beyond = std::upper_bound(CurvePoints.begin(), CurvePoints.end(), d,
                                   [](float value, const BezierCurvePoint& p) { return value < p.Dist; });
    if (beyond == CurvePoints.end()) {
        // d is the end of the path: the last interval's far end.
        i = last - 1;
        f = 1;
        return true;
    }
    // This sample is at or before d and the next is strictly beyond it, so the division below has
    // a positive divisor.
    i = static_cast<int>(beyond - CurvePoints.begin()) - 1;
    const BezierCurvePoint& a = CurvePoints[static_cast<std::size_t>(i)];
    const BezierCurvePoint& b = CurvePoints[static_cast<std::size_t>(i + 1)];
    f = std::clamp((d - a.Dist) / (b.Dist - a.Dist), 0.0f, 1.0f);
    return true;
}

// A distance off the path is logged and gives the zero vector, which can also be a real position.
Engine::Vector2 Path::FindPosition(float distanceTraveled) const {
    int i = 0;
    float f = 0;
    if (!FindInterval(distanceTraveled, i, f)) {
        Engine::Log::Write("Path: Could not find position on path.");
        return {};
    }
    return BezierTools::Lerp(CurvePoints[static_cast<std::size_t>(i)].Pos,
                             CurvePoints[static_cast<std::size_t>(i + 1)].Pos, f);
}

Engine::Vector2 Path::FindTangent(float distanceTraveled) const {
    int i = 0;
    float f = 0;
    if (!FindInterval(distanceTraveled, i, f)) {
        Engine::Log::Write("Path: Could not find tangent on path.");
        return {};
    }
    return BezierTools::Lerp(CurvePoints[static_cast<std::size_t>(i)].Tangent,
                             CurvePoints[static_cast<std::size_t>(i + 1)].Tangent, f);
}

// Adds three points, which keeps the count valid. The first handle mirrors the old last handle
// through the shared anchor, so the join has no kink: handle (3, 1) and anchor (4, 0) give (5,
// -1).
void Path::AddSegment(Engine::Vector2 pos) {
    if (ControlPoints.size() < 2) return;
    Engine::Vector2 last = ControlPoints.back();
    Engine::Vector2 secondToLast = ControlPoints[ControlPoints.size() - 2];
    Engine::Vector2 mirrored = last * 2.0f - secondToLast;
    ControlPoints.push_back(mirrored);
    ControlPoints.push_back((mirrored + pos) * 0.5f);
    ControlPoints.push_back(pos);
}

void Path::RemoveLastSegment() {
    // Keeps at least one whole segment: 7 points shrink to 4, and 4 stay as they are.
    if (ControlPoints.size() <= 6) return;
    ControlPoints.resize(ControlPoints.size() - 3);
}

void Path::MovePoint(int i, Engine::Vector2 pos) {
    const int last = LastControlPoint();
    if (i < 0 || i > last) return;
    // Taken before the point is overwritten, or the neighbouring handles would not move along.
    Engine::Vector2 offset = pos - (*this)[i];
    (*this)[i] = pos;
    // An anchor carries its handles with it, which preserves the shape of the curve around it.
    if (i % 3 == 0) {
        if (i > 0) (*this)[i - 1] += offset;
        if (i < last) (*this)[i + 1] += offset;
        return;
    }
    // A handle: its anchor is the nearer multiple of 3, its twin lies on the other side of that anchor.
    const bool anchorAfter = (i + 1) % 3 == 0;
    const int anchor = anchorAfter ? i + 1 : i - 1;
    const int twin = anchorAfter ? i + 2 : i - 2;
    // The first and last handles have no twin across their anchor, so nothing needs aligning.
    if (twin <= 0 || twin >= last || anchor < 0 || anchor > last) return;
    Engine::Vector2 a = (*this)[anchor];
    // The twin keeps its own distance from the anchor and only turns to stay opposite: with the
    // anchor at (0, 0) and the twin at (-2, 0), moving the handle to (0, 3) puts the twin at (0,
    // -2).
    float keep = ((*this)[twin] - a).Magnitude();
    Engine::Vector2 away = (a - pos).Normalized();
    (*this)[twin] = a + away * keep;
}

} // namespace Orvane
