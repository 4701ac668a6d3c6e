// A designer-drawn curve: a chain of cubic Bezier segments (anchor, handle, handle, anchor, handle, ...; a
// path of k segments has 3k + 1 control points, segment s uses points 3s to 3s + 3).
//
// For play the curve is sampled once into a polyline of 20 points per segment with cumulative distances, so
// a mover can place itself by distance travelled: its speed along the path is then constant in length per
// second however the Bezier parameter is spaced. The final anchor itself is not sampled.
#pragma once
#include "movement/BezierCurvePoint.h"

#include <string>
#include <vector>

namespace Engine {
class Fields;
}

namespace Orvane {

class Path {
public:
    static constexpr float SampleStep = 0.05f;

    Path() = default;
    explicit Path(std::vector<Engine::Vector2> controlPoints) : ControlPoints(std::move(controlPoints)) {}
    // The one-segment S a level editor starts from, by the level's orientation.
    static Path NewForLevel();

    void Reflect(Engine::Fields& f);

    Engine::Vector2& operator[](int i) { return ControlPoints[static_cast<std::size_t>(i)]; }
    Engine::Vector2 operator[](int i) const { return ControlPoints[static_cast<std::size_t>(i)]; }
    int LastControlPoint() const { return static_cast<int>(ControlPoints.size()) - 1; }
    int NumOfSegments() const { return static_cast<int>(ControlPoints.size()) / 3; }
    int LastCurvePoint() const { return static_cast<int>(CurvePoints.size()) - 1; }
    // The four control points of segment s.
    void GetControlPointsInSegment(int s, Engine::Vector2 out[4]) const;

    // Why the control points cannot make a path to fly (too few, a count that is not 3k + 1, a segment of
    // zero length), or empty when they can.
    std::string Problem() const;

    // Rebuilds the sampled polyline from the control points.
    void PrepareCurvePoints();
    // The polyline's total length (the last curve point's distance), 0 without curve points.
    float Length() const { return CurvePoints.empty() ? 0.0f : CurvePoints.back().Dist; }
    // The point at distance d along the polyline; the end of the path counts as on it. Outside the
    // polyline: logged, (0, 0).
    Engine::Vector2 FindPosition(float distanceTraveled) const;
    // The path's direction at distance d, interpolated between samples; outside: logged, (0, 0).
    Engine::Vector2 FindTangent(float distanceTraveled) const;

    // Editing: appends a segment ending at pos, its first handle mirroring the previous one.
    void AddSegment(Engine::Vector2 pos);
    // Editing: drops the last segment while at least two remain.
    void RemoveLastSegment();
    // Editing: an anchor drags its handles along; a handle keeps its twin on the line through their anchor.
    void MovePoint(int i, Engine::Vector2 pos);

    std::vector<Engine::Vector2> ControlPoints;
    std::vector<BezierCurvePoint> CurvePoints;

private:
    // The interval [i, i + 1] holding d with the fraction of the way through it; false outside.
    bool FindInterval(float d, int& i, float& f) const;
};

} // namespace Orvane
