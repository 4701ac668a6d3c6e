/*
 * Hands parsed JSON to VectorSpriteFile and checks either the filled SpriteDescription or the
 * error text, without touching sprite files. An error is a JSON pointer to the offending value, a
 * colon and a reason, and the table of bad inputs pins that text letter for letter. Colour strings
 * are also tested on their own through ParseColor.
 */
#include "platform/render/VectorSpriteFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace Engine;
using namespace Engine::Render;

namespace {

TEST(VectorSpriteFile, ReadsEveryShapeKindWithItsPaint) {
    auto root = nlohmann::json::parse(R"({
        "size": [2, 1], "canvas": [200, 100], "pixelsPerUnit": 64, "pivot": [0.5, 0],
        "shapes": [
          { "type": "polygon", "points": [[0,0],[200,0],[100,100]], "fill": "#ff000080" },
          { "type": "circle", "center": [100, 50], "radius": [30, 20], "stroke": "#00ff00", "strokeWidth": 3 },
          { "type": "roundedRect", "rect": [10, 10, 50, 20], "radius": 5,
            "fill": { "from": [0, 0], "to": [0, 100], "colors": ["#000000", "#ffffff", "#0000ff"] } },
          { "type": "line", "points": [[0, 0], [10, 10]], "stroke": "#ffffff", "cap": "butt" } ] })");
    SpriteDescription d;
    std::string error;
    ASSERT_TRUE(VectorSpriteFile::Parse(root, d, error)) << error;
    EXPECT_EQ(d.size, (Vector2{2, 1}));
    EXPECT_EQ(d.drawing.canvas, (Vector2{200, 100}));
    // Pixel density goes with size, not with canvas: the canvas is just the coordinate space of
    // the shapes, here 200 x 100 for a sprite of 2 x 1 units.
    EXPECT_EQ(d.pixelsPerUnit, 64);
    EXPECT_EQ(d.pivot, (Vector2{0.5f, 0}));
    // The count has to be asserted before the shapes are indexed below.
    ASSERT_EQ(d.drawing.shapes.size(), 4u);
    const auto& s = d.drawing.shapes;
    EXPECT_EQ(s[0].kind, ShapeKind::Polygon);
    // The last two hex digits are alpha: 0x80 is 128, so 128/255. A plain colour sits in
    // colors[0], the same list that holds the stops of a gradient.
    EXPECT_NEAR(s[0].fill.colors[0].a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(s[0].hasStroke);
    // A pair of radii makes an ellipse, kept apart from the single cornerRadius of a rounded
    // rectangle.
    EXPECT_EQ(s[1].radii, (Vector2{30, 20}));
    EXPECT_TRUE(s[1].hasStroke);
    EXPECT_FALSE(s[1].hasFill);
    EXPECT_EQ(s[1].strokeWidth, 3);
    EXPECT_EQ(s[2].fill.colors.size(), 3u);
    EXPECT_EQ(s[2].cornerRadius, 5);
    EXPECT_FALSE(s[3].roundCaps);
}

// With an image given, size and shapes may both be left out; without one, the table below expects
// each to be reported as an error.
TEST(VectorSpriteFile, ImageSettingsNeedNoShapes) {
    auto root = nlohmann::json::parse(R"({ "image": "sprites/tile.png", "pixelsPerUnit": 32 })");
    SpriteDescription d;
    std::string error;
    ASSERT_TRUE(VectorSpriteFile::Parse(root, d, error)) << error;
    EXPECT_EQ(d.image, "sprites/tile.png");
    EXPECT_EQ(d.pixelsPerUnit, 32);
}

// The json text must be well formed, since nlohmann's parse throws on bad syntax before
// VectorSpriteFile sees it; only the content is wrong. The error is compared whole, not as a
// prefix.
struct BadFile {
    const char* json;
    const char* error;
};

class VectorSpriteFileErrors : public ::testing::TestWithParam<BadFile> {};

TEST_P(VectorSpriteFileErrors, NamesThePointerAndTheReason) {
    SpriteDescription d;
    std::string error;
    EXPECT_FALSE(VectorSpriteFile::Parse(nlohmann::json::parse(GetParam().json), d, error));
    EXPECT_EQ(error, GetParam().error);
    // A failed parse must not leave half-read shapes behind in the description.
    EXPECT_TRUE(d.drawing.shapes.empty());
}

// Pointers count from 0, so /shapes/0/points/1/1 is the second coordinate of the second point.
// Where a row holds two mistakes, the expected text also fixes the order of checks: the star row
// has a bad "#fff" fill as well, but its type is reported. The size limit applies to the product:
// 100 x 64 is 6400, above 4096. Allowed fields depend on the shape type, so a line rejects fill.
INSTANTIATE_TEST_SUITE_P(
    Table, VectorSpriteFileErrors,
    ::testing::Values(
        BadFile{R"([1, 2])", "/: expected an object"},
        BadFile{R"({ "shapes": [] })", "/size: missing (or give \"image\")"},
        BadFile{R"({ "size": [1, 0], "shapes": [] })", "/size: must be greater than 0"},
        BadFile{R"({ "size": [1, 1], "shapes": [], "colour": "#fff" })", "/colour: unknown field"},
        BadFile{R"({ "size": [1, 1] })", "/shapes: expected an array of shapes"},
        BadFile{R"({ "size": [100, 1], "pixelsPerUnit": 64, "shapes": [] })",
                "/pixelsPerUnit: size x pixelsPerUnit exceeds 4096 pixels"},
        BadFile{R"({ "size": [1, 1], "shapes": [{ "type": "star", "fill": "#fff" }] })",
                "/shapes/0/type: unknown shape type \"star\" (polygon, circle, roundedRect, line)"},
        BadFile{
            R"({ "size": [1, 1], "shapes": [{ "type": "polygon", "points": [[0,0],[1,1]], "fill": "#ffffff" }] })",
            "/shapes/0/points: expected at least 3 points"},
        BadFile{
            R"({ "size": [1, 1], "shapes": [{ "type": "polygon", "points": [[0,0],[1,"a"],[1,0]], "fill": "#ffffff" }] })",
            "/shapes/0/points/1/1: expected a number"},
        BadFile{
            R"({ "size": [1, 1], "shapes": [{ "type": "circle", "center": [0,0], "radius": 1, "fill": "#ff00zz" }] })",
            "/shapes/0/fill: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        BadFile{
            R"({ "size": [1, 1], "shapes": [{ "type": "circle", "center": [0,0], "radius": -1, "fill": "#ffffff" }] })",
            "/shapes/0/radius: must be greater than 0"},
        BadFile{R"({ "size": [1, 1], "shapes": [{ "type": "circle", "center": [0,0], "radius": 1 }] })",
                "/shapes/0: a shape needs a fill or a stroke"},
        BadFile{
            R"({ "size": [1, 1], "shapes": [{ "type": "line", "points": [[0,0],[1,1]], "fill": "#ffffff" }] })",
            "/shapes/0/fill: unknown field"},
        BadFile{
            R"({ "size": [1, 1], "shapes": [{}, { "type": "roundedRect", "rect": [0,0,1], "fill": "#ffffff" }] })",
            "/shapes/0/type: expected a shape type"},
        BadFile{
            R"({ "size": [1, 1], "shapes": [{ "type": "roundedRect", "rect": [0,0,1,1], "fill": { "from": [0,0], "to": [1,1], "colors": ["#ffffff"] } }] })",
            "/shapes/0/fill/colors: expected at least 2 colours"},
        BadFile{R"({ "image": "", "pixelsPerUnit": 10 })", "/image: expected the content path of a PNG"}));

TEST(VectorSpriteFile, ParsesColours) {
    Color c;
    // Upper-case digits are accepted, and a colour without an alpha pair is opaque.
    ASSERT_TRUE(VectorSpriteFile::ParseColor("#FF8000", c));
    EXPECT_EQ(c, (Color{1, 128.0f / 255.0f, 0, 1}));
    ASSERT_TRUE(VectorSpriteFile::ParseColor("#00000000", c));
    EXPECT_EQ(c.a, 0);
    // In order: empty, three digits, no hash, seven digits, and a digit that is not hexadecimal.
    for (const char* bad : {"", "#fff", "ff8000", "#ff80001", "#gg0000"})
        EXPECT_FALSE(VectorSpriteFile::ParseColor(bad, c)) << bad;
}

} // namespace
