/*
 * Checks the geometric tests for circles and turned boxes with small tables of named cases. One
 * table compares shapes at rest in both argument orders, the other moves a shape along a straight
 * path against one that stands still. Bounds and point tests follow. Many cases sit just inside or
 * outside a limit, so that a test using bounds alone, or one that ignores rotation, would fail.
 */
#include "platform/physics/ShapeOverlap.h"
#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Physics;

namespace {

// One pair of resting shapes with the expected answer; the name is printed when the case fails.
struct OverlapCase {
    const char* name;
    WorldShape a, b;
    bool expected;
};

TEST(ShapeOverlap, ShapesAtRest) {
    // Touching counts as overlapping, as with two unit circles exactly 2 apart. Near the corner
    // (1, 1), a circle at 1.75 is 0.75 * 1.41 = 1.06 away and misses with radius 1, while at 1.6
    // it is 0.85 away and hits. The two turned boxes have centres 2.26 apart along their own axis,
    // more than the 2 their half sizes add up to.
    const OverlapCase cases[] = {
        {"circles apart", MakeCircle({0, 0}, 1), MakeCircle({2.01f, 0}, 1), false},
        {"circles touching", MakeCircle({0, 0}, 1), MakeCircle({2, 0}, 1), true},
        {"circle near a box corner", MakeCircle({1.75f, 1.75f}, 1), MakeBox({0, 0}, {2, 2}, 0), false},
        {"circle on a box corner", MakeCircle({1.6f, 1.6f}, 1), MakeBox({0, 0}, {2, 2}, 0), true},
        {"circle inside a box", MakeCircle({0.2f, 0}, 0.1f), MakeBox({0, 0}, {4, 1}, 0), true},
        // In the corner of the turned box's bounds but outside the box itself.
        {"circle by a turned box", MakeCircle({1.3f, 1.3f}, 0.2f), MakeBox({0, 0}, {2, 2}, 45), false},
        {"circle on a turned box's tip", MakeCircle({1.5f, 0}, 0.2f), MakeBox({0, 0}, {2, 2}, 45), true},
        {"boxes side by side", MakeBox({0, 0}, {2, 2}, 0), MakeBox({2.5f, 0}, {2, 2}, 0), false},
        {"boxes sharing an edge", MakeBox({0, 0}, {2, 2}, 0), MakeBox({2, 0}, {2, 2}, 0), true},
        {"turned boxes whose bounds overlap", MakeBox({0, 0}, {2, 2}, 45), MakeBox({1.6f, 1.6f}, {2, 2}, 45),
         false},
        {"turned box tip into a box", MakeBox({0, 0}, {2, 2}, 45), MakeBox({2.3f, 0}, {2, 2}, 0), true},
        {"thin turned bar across a box", MakeBox({0, 0}, {10, 0.1f}, 30), MakeBox({3, 1.7f}, {0.5f, 0.5f}, 0),
         true},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.expected) << c.name;
        // The answer must not depend on the order, which matters most when a circle meets a box.
        EXPECT_EQ(Overlaps(c.b, c.a), c.expected) << c.name << " (swapped)";
    }
}

struct SweepCase {
    const char* name;
    // The path begins at this place minus the displacement. A shape ending at (0, 10) after moving
    // (0, 20) started at (0, -10).
    WorldShape moving; // where it ends
    Vector2 displacement;
    WorldShape still;
    bool expected;
};

TEST(ShapeOverlap, SweptShapes) {
    // For the grazing bullet the path is y = x + 2.1, which passes the corner (-1, 1) at 0.1 /
    // 1.41 = 0.07, within its radius of 0.1. Ending at 7.2 instead gives 0.14 and a miss. The box
    // ending at (5, 7.2) stays 2.2 off the diagonal in y - x, while two unit boxes can only meet
    // up to 2.
    const SweepCase cases[] = {
        {"bullet through a ship", MakeCircle({0, 10}, 0.1f), {0, 20}, MakeCircle({0, 0}, 0.5f), true},
        {"bullet passing beside a ship",
         MakeCircle({0.7f, 10}, 0.1f),
         {0, 20},
         MakeCircle({0, 0}, 0.5f),
         false},
        {"bullet stopping short", MakeCircle({0, -1}, 0.1f), {0, 9}, MakeCircle({0, 0}, 0.5f), false},
        {"bullet through a thin box",
         MakeCircle({5, 0}, 0.05f),
         {10, 0},
         MakeBox({0, 0}, {0.1f, 2}, 0),
         true},
        {"bullet past a box corner",
         MakeCircle({10, 1.2f}, 0.1f),
         {20, 0},
         MakeBox({0, 0}, {2, 2}, 0),
         false},
        {"bullet clipping a box", MakeCircle({5, 6}, 0.1f), {10, 10}, MakeBox({0, 0}, {2, 2}, 0), true},
        {"bullet grazing a box corner",
         MakeCircle({5, 7.1f}, 0.1f),
         {10, 10},
         MakeBox({0, 0}, {2, 2}, 0),
         true},
        {"diagonal bullet missing a box",
         MakeCircle({5, 7.2f}, 0.1f),
         {10, 10},
         MakeBox({0, 0}, {2, 2}, 0),
         false},
        {"bullet through a turned box",
         MakeCircle({0, 5}, 0.05f),
         {0, 10},
         MakeBox({0.9f, 0}, {2, 2}, 45),
         true},
        {"bullet beside a turned box",
         MakeCircle({1.6f, 5}, 0.05f),
         {0, 10},
         MakeBox({0, 0}, {2, 2}, 45),
         false},
        {"box swept through a circle", MakeBox({0, 10}, {1, 1}, 0), {0, 20}, MakeCircle({0, 0}, 0.2f), true},
        {"box swept past a circle", MakeBox({1, 10}, {1, 1}, 0), {0, 20}, MakeCircle({0, 0}, 0.2f), false},
        {"box swept through a box",
         MakeBox({10, 0}, {0.5f, 0.5f}, 0),
         {20, 0},
         MakeBox({0, 0}, {0.1f, 3}, 0),
         true},
        // Along a diagonal the swept bounds cover the other box, the swept shape does not.
        {"box swept diagonally past a box",
         MakeBox({5, 7.2f}, {1, 1}, 0),
         {10, 10},
         MakeBox({0, 0}, {1, 1}, 0),
         false},
        {"no motion is a test at rest", MakeCircle({3, 0}, 1), {0, 0}, MakeCircle({0, 0}, 1), false},
    };
    for (const SweepCase& c : cases)
        EXPECT_EQ(SweptOverlaps(c.moving, c.displacement, c.still), c.expected) << c.name;
}

TEST(ShapeOverlap, BoundsAndPoints) {
    Aabb turned = ComputeAabb(MakeBox({1, 2}, {2, 2}, 45));
    // A square of side 2 turned by 45 degrees is as wide as its diagonal, 2 * 1.414, and reaches
    // 1.414 below its centre at y = 2.
    EXPECT_NEAR(turned.maxX - turned.minX, 2.0f * 1.41421356f, 1e-4f);
    EXPECT_NEAR(turned.minY, 2 - 1.41421356f, 1e-4f);
    EXPECT_TRUE(ContainsPoint(MakeBox({0, 0}, {2, 2}, 45), {1.3f, 0}));
    // Inside the same box if it were not turned; turned, its edge runs where x + y = 1.41, and
    // this point has 1.8.
    EXPECT_FALSE(ContainsPoint(MakeBox({0, 0}, {2, 2}, 45), {0.9f, 0.9f}));
    // The distance is 0.3 * 1.41 = 0.42, within the radius of 0.5. The next point is 0.57 away,
    // though each of its offsets is only 0.4.
    EXPECT_TRUE(ContainsPoint(MakeCircle({1, 1}, 0.5f), {1.3f, 1.3f}));
    EXPECT_FALSE(ContainsPoint(MakeCircle({1, 1}, 0.5f), {1.4f, 1.4f}));
}

} // namespace
