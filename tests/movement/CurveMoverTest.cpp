/*
 * Checks how a cubic Bezier path is sampled, looked up and edited, and how movers fly along one.
 * The path tests work on Path values directly: PrepareCurvePoints turns control points into a
 * polyline, which is then searched by distance. The mover tests build a level from JSON, run
 * frames and read back distance, position and rotation. BuildLevel has already run one frame when
 * it returns, so those tests measure from a start value or count that frame in.
 */
#include "movement/CurveMover.h"
#include "MovementScene.h"
#include "movement/BezierTools.h"
#include "movement/Math2D.h"
#include "movement/Path.h"
#include "platform/content/ContentError.h"

#include <cmath>

namespace Orvane::MovementTesting {
namespace {

using Engine::Vector2;

// The cubic written out in powers of t and 1 - t, without the engine's helpers, so a mistake in
// those cannot hide. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, which puts the arch below
// at (2, 1.5).
Vector2 AnalyticCubic(const Vector2 p[4], float t) {
    const float u = 1 - t;
    return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
}

// A straight segment with evenly spaced control points: the curve is the line at constant speed, B(t) = 3t.
Path StraightAlongX() {
    Path path({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    path.PrepareCurvePoints();
    return path;
}

// Sample i of a segment lies at t = 0.05 * i, so index 13 is compared with the curve at 0.65. The
// loop crosses itself, so its x runs back and forth.
TEST(PathSampling, PolylineMatchesTheAnalyticCurve) {
    const Vector2 arch[4] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    const Vector2 loop[4] = {{-2, 5}, {4, 1}, {-4, 1}, {2, 5}};
    struct Case {
        const Vector2* points;
        int sample;
    } cases[] = {{arch, 0}, {arch, 1}, {arch, 7},  {arch, 10}, {arch, 19},
                 {loop, 0}, {loop, 5}, {loop, 13}, {loop, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        Path path({c.points[0], c.points[1], c.points[2], c.points[3]});
        path.PrepareCurvePoints();
        ASSERT_EQ(path.CurvePoints.size(), 20u);
        Vector2 expected = AnalyticCubic(c.points, 0.05f * static_cast<float>(c.sample));
        Vector2 got = path.CurvePoints[static_cast<std::size_t>(c.sample)].Pos;
        EXPECT_NEAR(got.x, expected.x, 1e-4f);
        EXPECT_NEAR(got.y, expected.y, 1e-4f);
        // de Casteljau by the engine's helper agrees with the polynomial form.
        Vector2 viaTools = BezierTools::EvaluateCubic(c.points[0], c.points[1], c.points[2], c.points[3],
                                                      0.05f * static_cast<float>(c.sample));
        EXPECT_NEAR(viaTools.x, expected.x, 1e-4f);
        EXPECT_NEAR(viaTools.y, expected.y, 1e-4f);
    }
}

// Parameters outside 0 to 1 give the exact end points. Inside, the quadratic at 0.5 weighs its
// points 1/4, 1/2 and 1/4: x is (0 + 4 + 4) / 4 = 2.
TEST(PathSampling, BezierHelpersClampTheirParameter) {
    const Vector2 a{0, 0}, b{2, 4}, c{4, 0}, d{6, 2};
    EXPECT_EQ(BezierTools::EvaluateQuadratic(a, b, c, 0.5f), (Vector2{2, 2}));
    EXPECT_EQ(BezierTools::EvaluateQuadratic(a, b, c, -1), a);
    EXPECT_EQ(BezierTools::EvaluateQuadratic(a, b, c, 3), c);
    EXPECT_EQ(BezierTools::EvaluateCubic(a, b, c, d, 1.5f), d);
    EXPECT_EQ(BezierTools::EvaluateCubic(a, b, c, d, -0.5f), a);
}

TEST(PathSampling, TwentyPointsPerSegmentWithCumulativeDistancesAndTangents) {
    Path three({{0, 0}, {1, 1}, {2, 1}, {3, 0}});
    three.AddSegment({6, 0});
    three.AddSegment({9, 3});
    ASSERT_EQ(three.NumOfSegments(), 3);
    three.PrepareCurvePoints();
    ASSERT_EQ(three.CurvePoints.size(), 60u);
    EXPECT_FLOAT_EQ(three.CurvePoints[0].Dist, 0);
    // The loop crosses the joins too: at i = 20 it compares the first segment's last sample, t =
    // 0.95, with the anchor that starts the second, so distance must carry on there without a
    // jump.
    for (std::size_t i = 1; i < three.CurvePoints.size(); ++i) {
        const BezierCurvePoint& a = three.CurvePoints[i - 1];
        const BezierCurvePoint& b = three.CurvePoints[i];
        EXPECT_NEAR(b.Dist - a.Dist, (b.Pos - a.Pos).Magnitude(), 1e-5f) << i;
        if (i + 1 < three.CurvePoints.size()) {
            EXPECT_NEAR(b.Tangent.Magnitude(), 1, 1e-4f) << i;
        }
    }
    // The end samples keep the raw step to their neighbour: about a twentieth of the segment.
    Path straight = StraightAlongX();
    EXPECT_NEAR(straight.CurvePoints.front().Tangent.x, 0.15f, 1e-5f);
    EXPECT_NEAR(straight.CurvePoints.back().Tangent.x, 0.15f, 1e-4f);
    // The final anchor is not sampled: the polyline stops at t = 0.95.
    EXPECT_NEAR(straight.Length(), 2.85f, 1e-4f);
}

// The polyline ends after 19 steps of 0.15, at 2.85. The distance 1.234 falls between sample 8 at
// 1.2 and sample 9 at 1.35, so the answer has to be interpolated.
TEST(PathSampling, PositionAndTangentByDistanceIncludingTheEnd) {
    Path path = StraightAlongX();
    struct Case {
        float d;
        Vector2 position;
    } cases[] = {{0, {0, 0}}, {0.1f, {0.1f, 0}}, {1.234f, {1.234f, 0}}, {2.85f, {2.85f, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        Vector2 p = path.FindPosition(c.d);
        EXPECT_NEAR(p.x, c.position.x, 1e-4f);
        EXPECT_NEAR(p.y, c.position.y, 1e-4f);
        EXPECT_GT(path.FindTangent(c.d).x, 0);
    }
    // Exactly at the end the path still answers; only outside it does the path complain.
    EXPECT_EQ(Testing::CountLogLines("Path: Could not find"), 0);
    // 2.9 is within the control points' span of 3 but past the polyline's 2.85, so it counts as
    // outside. Not-a-number compares false with both limits and must be refused as well.
    for (float outside : {-0.5f, 2.9f, std::nanf("")}) {
        Vector2 p = path.FindPosition(outside);
        Vector2 t = path.FindTangent(outside);
        EXPECT_EQ(p, (Vector2{0, 0}));
        EXPECT_EQ(t, (Vector2{0, 0}));
    }
    EXPECT_EQ(Testing::CountLogLines("Path: Could not find position on path."), 3);
    EXPECT_EQ(Testing::CountLogLines("Path: Could not find tangent on path."), 3);
}

TEST(PathSampling, CoincidentSamplesNeverGiveANonNumber) {
    // Three control points in one place: the first samples crowd together, the curve still has length.
    Path path({{0, 0}, {0, 0}, {0, 0}, {3, 0}});
    ASSERT_TRUE(path.Problem().empty());
    path.PrepareCurvePoints();
    // Here x = 3t^3, so the first gap between samples is 3 * 0.05^3 = 0.000375 and the last about
    // 0.385. The walk starts in the smallest gap, where dividing by a length near zero would show
    // up as a non-number.
    for (float d = 0; d <= path.Length(); d += path.Length() / 97) {
        Vector2 p = path.FindPosition(d);
        Vector2 t = path.FindTangent(d);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(t.x) && std::isfinite(t.y))
            << d;
    }
}

// Indices 0, 3 and 6 are anchors; 2 and 4 are the twin handles of anchor 3. The steps build on
// each other, so each expected value depends on the moves before it.
TEST(PathEditing, SegmentsAndPointMoves) {
    Path path({{0, 0}, {1, 1}, {2, 1}, {3, 0}});
    path.RemoveLastSegment(); // one segment stays
    EXPECT_EQ(path.ControlPoints.size(), 4u);

    path.AddSegment({7, 0});
    ASSERT_EQ(path.ControlPoints.size(), 7u);
    EXPECT_EQ(path[4], (Vector2{4, -1})); // the previous handle mirrored about the anchor
    // The new segment's second handle lies halfway between the mirrored handle (4, -1) and the new
    // anchor (7, 0).
    EXPECT_EQ(path[5], (Vector2{5.5f, -0.5f}));
    EXPECT_EQ(path[6], (Vector2{7, 0}));

    // An anchor drags both its handles.
    path.MovePoint(3, {3, 2});
    EXPECT_EQ(path[2], (Vector2{2, 3}));
    EXPECT_EQ(path[4], (Vector2{4, 1}));
    // A handle keeps its twin on the line through the anchor, at the twin's own distance.
    const float twinDistance = (path[4] - path[3]).Magnitude();
    path.MovePoint(2, {3, 5});
    // The moved handle now stands straight above the anchor (3, 2), so its twin swings straight
    // below, still the square root of 2 away: y is about 0.586.
    EXPECT_NEAR(path[4].x, 3, 1e-5f);
    EXPECT_NEAR(path[4].y, 2 - twinDistance, 1e-5f);
    // A handle of the first anchor has no twin: nothing else moves.
    const std::vector<Vector2> before = path.ControlPoints;
    path.MovePoint(1, {-1, -1});
    for (int i = 0; i < 7; ++i) {
        if (i != 1) {
            EXPECT_EQ(path[i], before[static_cast<std::size_t>(i)]) << i;
        }
    }

    path.RemoveLastSegment();
    EXPECT_EQ(path.ControlPoints.size(), 4u);
}

class CurveMoverTest : public MovementTest {
protected:
    // A flyer on a straight path along x from the origin; its polyline is 2.85 long per 3 units of span.
    CurveMover& Flyer(float speed, float span = 3, bool following = false) {
        // Control points a third of the span apart give constant speed in t. BuildLevel runs a
        // frame before the mover is returned, so DistanceTraveled() is already one frame's move,
        // not zero.
        BuildLevel(R"({ "name": "Flyer", "components": [ { "type": "CurveMover", "speed": )" +
                   std::to_string(speed) + R"(, "isFollowingDirection": )" + (following ? "true" : "false") +
                   R"(, "CurvePath": { "ControlPoints": [[0, 0], [)" + std::to_string(span / 3) + ", 0], [" +
                   std::to_string(2 * span / 3) + ", 0], [" + std::to_string(span) + ", 0]] } } ] }");
        return *RootNamed("Flyer")->GetComponent<CurveMover>();
    }
};

// At 60 frames a second, one second at 2 adds 2, half a second at 4 adds 2, and one second at 4 *
// 1.5 = 6 adds 6: 10 in total. The polyline is 28.5 long, so the path does not run out.
TEST_F(CurveMoverTest, DistanceFollowsSpeedChangesAndTheDifficultyFactor) {
    CurveMover& mover = Flyer(2, 30);
    const float start = mover.DistanceTraveled();
    Testing::RunFrames(60);
    EXPECT_NEAR(mover.DistanceTraveled() - start, 2, 1e-3f);
    mover.SetCurrentSpeed(4);
    Testing::RunFrames(30);
    EXPECT_NEAR(mover.DistanceTraveled() - start, 4, 1e-3f);
    MultiplierData faster;
    faster.EnemiesSpeedMultiplier = 1.5f;
    CurrentMultiplier::SetData(&faster);
    Testing::RunFrames(60);
    EXPECT_NEAR(mover.DistanceTraveled() - start, 10, 2e-3f);
    // The object sits on the path at that distance.
    Engine::Vector3 p = mover.transform().position();
    EXPECT_NEAR(p.x, mover.DistanceTraveled(), 1e-3f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
}

TEST_F(CurveMoverTest, LeavesPlayOnTheFirstFrameBeyondThePathAndStartsAgainAtZero) {
    // A polyline just short of 10: 2 units per second leave it after five seconds.
    CurveMover& mover = Flyer(2, 9.99f / 0.95f);
    // The end lies clearly between two frames, 9.967 after 299 and 10 after 300, so rounding in
    // the summed steps cannot shift the count. A length of exactly 10 could go either way.
    ASSERT_NEAR(mover.CurvePath().Length(), 9.99f, 1e-3f);
    Engine::GameObject& flyer = mover.gameObject();
    int frames = 1; // the level's first frame already moved it
    while (flyer.activeSelf() && frames < 1000) {
        Testing::RunFrames(1);
        ++frames;
    }
    EXPECT_FALSE(flyer.activeSelf());
    // The frame on which 2/60 per frame first passes 9.99.
    EXPECT_EQ(frames, 300);
    // Leaving play is what clears the distance, not coming back, so the object can be switched on
    // again at once and flies from the path's start.
    EXPECT_FLOAT_EQ(mover.DistanceTraveled(), 0);
    flyer.SetActive(true);
    Testing::RunFrames(1);
    EXPECT_NEAR(mover.DistanceTraveled(), 2.0f / 60, 1e-5f);
    EXPECT_NEAR(flyer.transform.position().x, 2.0f / 60, 1e-4f);
    EXPECT_EQ(Testing::CountLogLines("Path: Could not find"), 0);
}

TEST_F(CurveMoverTest, FacesAlongTheTangent) {
    BuildLevel(R"({ "name": "Flyer", "components": [ { "type": "CurveMover", "speed": 1,
        "isFollowingDirection": true, "CurvePath": { "ControlPoints": [[0, 0], [0, 2], [2, 4], [4, 4]] } } ] })");
    CurveMover& mover = *RootNamed("Flyer")->GetComponent<CurveMover>();
    for (int i = 0; i < 5; ++i) {
        Testing::RunFrames(30);
        // Enemies' artwork faces down (270) in a vertical level; the turn may trail the path by a frame.
        const float expected = Math2D::VectorToDegree(mover.CurrentDirection) - 270;
        // Angles a whole turn apart are the same facing. The remainder folds the difference into
        // -180 to 180, so 359.5 against 0 is half a degree off.
        EXPECT_NEAR(std::remainder(mover.transform().rotation() - expected, 360.0f), 0, 1.0f);
    }
    // Up the path at first, bending right later.
    EXPECT_GT(mover.CurrentDirection.x, 0.5f);
}

TEST_F(CurveMoverTest, AMoverMadeWithoutAPathSaysSoOnceAndLeavesPlay) {
    BuildLevel("");
    Engine::GameObject* stray = Engine::GameObject::Create("Stray");
    stray->AddComponent<CurveMover>();
    Testing::RunFrames(3);
    EXPECT_FALSE(stray->activeSelf());
    // Switched on again, the mover meets the missing path a second time. The count of 1 below
    // spans both runs, so the message must not repeat.
    stray->SetActive(true);
    Testing::RunFrames(3);
    EXPECT_EQ(Testing::CountLogLines("CurveMover: Stray has no curve path to fly along."), 1);
    EXPECT_EQ(stray->transform.position(), (Engine::Vector3{0, 0, 0}));
}

TEST_F(CurveMoverTest, NewPathsFollowTheLevelOrientation) {
    BuildLevel("");
    Path vertical = Path::NewForLevel();
    EXPECT_EQ(vertical.ControlPoints, (std::vector<Vector2>{{0, 5}, {-2.5f, 2.5f}, {2.5f, -2.5f}, {0, -5}}));
    // NewForLevel takes its orientation from the level in the world, so the vertical level has to
    // go before the horizontal one is built.
    Testing::ResetWorld();
    BuildLevel("", "HorizontalScrolling2D");
    Path horizontal = Path::NewForLevel();
    EXPECT_EQ(horizontal.ControlPoints,
              (std::vector<Vector2>{{-5, 0}, {-2.5f, 2.5f}, {2.5f, -2.5f}, {5, 0}}));
}

// The weapon moves 3 / 60 = 0.05 per frame, and a follower may trail it by one frame, hence the
// 0.06 allowed in x. Glow starts (0, 1, -1) away from the weapon and must keep that offset.
TEST_F(CurveMoverTest, ConstrainedPointsKeepTheirOffsetOrSnapOntoTheTarget) {
    BuildLevel(R"({ "name": "Weapon", "position": [1, 1, 0], "components": [
            { "type": "DirectionalMover", "speed": 3, "initialDirection": "Right" } ] },
        { "name": "Glow", "position": [1, 2, -1], "components": [ { "type": "ConstrainedPoint",
            "Target": { "object": "Weapon" } } ] },
        { "name": "Flash", "position": [5, 5, 0], "components": [ { "type": "ConstrainedPoint",
            "Target": { "object": "Weapon" }, "SnapToTargetPosition": true } ] },
        { "name": "Loose", "position": [7, 7, 0], "components": [ { "type": "ConstrainedPoint" } ] })");
    Testing::RunFrames(60);
    const Engine::Vector3 weapon = RootNamed("Weapon")->transform.position();
    EXPECT_GT(weapon.x, 3.5f);
    const Engine::Vector3 glow = RootNamed("Glow")->transform.position();
    EXPECT_NEAR(glow.x - weapon.x, 0, 0.06f); // the offset taken when made, give or take a frame's move
    EXPECT_NEAR(glow.y - weapon.y, 1, 1e-5f);
    EXPECT_NEAR(glow.z - weapon.z, -1, 1e-5f);
    const Engine::Vector3 flash = RootNamed("Flash")->transform.position();
    EXPECT_NEAR(flash.x, weapon.x, 0.06f);
    EXPECT_NEAR(flash.y, weapon.y, 1e-5f);
    EXPECT_EQ(RootNamed("Loose")->transform.position(), (Engine::Vector3{7, 7, 0}));
}

using CurvePathContent = Testing::WorldTest;

// A path of n segments has 3n + 1 points, so 3, 0 and 5 are refused. In the list of 7 the last
// four coincide; segments count from 0, which makes that one segment 1.
TEST_F(CurvePathContent, BadPathsAreRejectedWithTheirPlace) {
    struct Case {
        const char* path;
        const char* reason;
    } cases[] = {
        {R"("CurvePath": { "ControlPoints": [[0, 0], [1, 1], [2, 2]] })", "at least 4 control points"},
        {R"("CurvePath": { "ControlPoints": [] })", "at least 4 control points"},
        {R"("CurvePath": { "ControlPoints": [[0, 0], [1, 1], [2, 2], [3, 3], [4, 4]] })", "(4, 7, 10, ...)"},
        {R"("CurvePath": { "ControlPoints": [[0, 0], [1, 1], [2, 2], [3, 3], [3, 3], [3, 3], [3, 3]] })",
         "segment 1 has zero length"},
        {R"("speed": 1)", "needs a CurvePath"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Testing::ResetWorld();
        const std::string scene = std::string(R"({ "objects": [ { "name": "Flyer", "components": [
            { "type": "CurveMover", )") +
                                  c.path + " } ] } ] }";
        try {
            Engine::BuildScene(nlohmann::json::parse(scene), "bad.json");
            ADD_FAILURE() << "loaded";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.json: /objects/0/components/0"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace Orvane::MovementTesting
