/*
 * Checks a parsed JSON value against the sprite format and fills a description from it. Small
 * readers each validate one kind of value and carry a JSON pointer along, so a fault deep in a
 * shape can name its place. The first fault throws, which unwinds straight to Parse; there it
 * becomes an error string and the half-filled description is cleared.
 */
#include "platform/render/VectorSpriteFile.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace Engine::Render {
namespace {

using nlohmann::json;

// Private to this code: thrown by Fail and caught in Parse, so callers see a bool and a string
// instead.
struct Failure {
    std::string pointer, reason;
};

[[noreturn]] void Fail(const std::string& pointer, std::string reason) {
    throw Failure{pointer, std::move(reason)};
}

// Stops at the first key outside the list. Each shape type passes its own list, so a field valid
// for one type is still refused on another, such as "cap" on a circle.
void OnlyKnownKeys(const json& obj, const std::string& at, std::initializer_list<std::string_view> known) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool found = false;
        for (std::string_view k : known)
            found = found || it.key() == k;
        if (!found) Fail(at + "/" + it.key(), "unknown field");
    }
}

float Number(const json& v, const std::string& at) {
    if (!v.is_number()) Fail(at, "expected a number");
    float f = v.get<float>();
    // A JSON number is read as a float, so a value such as 1e300 is too large for it and would
    // become infinite.
    if (!std::isfinite(f)) Fail(at, "expected a finite number");
    return f;
}

// Zero is refused as well as negatives, which lets later code divide by these values.
float Positive(const json& v, const std::string& at) {
    float f = Number(v, at);
    if (f <= 0) Fail(at, "must be greater than 0");
    return f;
}

Vector2 Point(const json& v, const std::string& at) {
    if (!v.is_array() || v.size() != 2) Fail(at, "expected [x, y]");
    // Braced initialisers run left to right, so when both coordinates are bad the x one is
    // reported.
    return {Number(v[0], at + "/0"), Number(v[1], at + "/1")};
}

// The minimum comes from the shape: 3 for a polygon, 2 for a line. Each point adds its index to
// the pointer, so a bad y in the third point reads ".../points/2/1".
std::vector<Vector2> Points(const json& v, const std::string& at, std::size_t minimum) {
    if (!v.is_array()) Fail(at, "expected an array of [x, y] points");
    if (v.size() < minimum) Fail(at, "expected at least " + std::to_string(minimum) + " points");
    std::vector<Vector2> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        out.push_back(Point(v[i], at + "/" + std::to_string(i)));
    return out;
}

Color ColorValue(const json& v, const std::string& at) {
    Color c;
    // The type test must come first, since get<std::string> throws the JSON library's own
    // exception on other types, and Parse does not catch that.
    if (!v.is_string() || !VectorSpriteFile::ParseColor(v.get<std::string>(), c))
        Fail(at, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return c;
}

Paint PaintValue(const json& v, const std::string& at) {
    Paint p;
    if (v.is_string()) {
        // One colour is not a gradient by Paint's rule of more than one, so from and to stay at
        // their defaults.
        p.colors = {ColorValue(v, at)};
        return p;
    }
    if (!v.is_object()) Fail(at, "expected a colour or a gradient {from, to, colors}");
    OnlyKnownKeys(v, at, {"from", "to", "colors"});
    // Checked before the reads below because indexing a const JSON object with an absent key is
    // undefined.
    for (const char* key : {"from", "to", "colors"})
        if (!v.contains(key)) Fail(at + "/" + key, "missing");
    p.from = Point(v["from"], at + "/from");
    p.to = Point(v["to"], at + "/to");
    const json& colors = v["colors"];
    // Two is the least that makes IsGradient true.
    if (!colors.is_array() || colors.size() < 2) Fail(at + "/colors", "expected at least 2 colours");
    p.colors.clear();
    for (std::size_t i = 0; i < colors.size(); ++i)
        p.colors.push_back(ColorValue(colors[i], at + "/colors/" + std::to_string(i)));
    return p;
}

// Works in two stages: the branch for the type checks the allowed keys and reads the geometry,
// then the shared part at the end reads the paint. Values left out keep the defaults of
// VectorShape.
VectorShape ShapeValue(const json& v, const std::string& at) {
    if (!v.is_object()) Fail(at, "expected a shape object");
    if (!v.contains("type") || !v["type"].is_string()) Fail(at + "/type", "expected a shape type");
    std::string type = v["type"].get<std::string>();
    VectorShape s;
    // Returns a reference into the shape's JSON, not a copy; the lookup comes after the check
    // because a const object must not be indexed by a missing key.
    auto required = [&](const char* key) -> const json& {
        if (!v.contains(key)) Fail(at + "/" + key, "missing");
        return v[key];
    };
    if (type == "polygon") {
        OnlyKnownKeys(v, at, {"type", "points", "fill", "stroke", "strokeWidth"});
        s.kind = ShapeKind::Polygon;
        s.points = Points(required("points"), at + "/points", 3);
    } else if (type == "circle") {
        OnlyKnownKeys(v, at, {"type", "center", "radius", "fill", "stroke", "strokeWidth"});
        s.kind = ShapeKind::Circle;
        s.center = Point(required("center"), at + "/center");
        const json& r = required("radius");
        // An array gives separate x and y radii, making an ellipse; a single number is used for
        // both, so 5 becomes {5, 5}.
        if (r.is_array()) {
            s.radii = Point(r, at + "/radius");
            if (s.radii.x <= 0 || s.radii.y <= 0) Fail(at + "/radius", "must be greater than 0");
        } else {
            float radius = Positive(r, at + "/radius");
            s.radii = {radius, radius};
        }
    } else if (type == "roundedRect") {
        OnlyKnownKeys(v, at, {"type", "rect", "radius", "fill", "stroke", "strokeWidth"});
        s.kind = ShapeKind::RoundedRect;
        const json& r = required("rect");
        if (!r.is_array() || r.size() != 4) Fail(at + "/rect", "expected [x, y, width, height]");
        // The corner may lie anywhere, even at negative coordinates; only width and height must be
        // positive.
        s.rect = {Number(r[0], at + "/rect/0"), Number(r[1], at + "/rect/1"), Positive(r[2], at + "/rect/2"),
                  Positive(r[3], at + "/rect/3")};
        if (v.contains("radius")) {
            // Not Positive, because a radius of 0 is valid and is also the default.
            s.cornerRadius = Number(v["radius"], at + "/radius");
            if (s.cornerRadius < 0) Fail(at + "/radius", "must not be negative");
        }
    } else if (type == "line") {
        OnlyKnownKeys(v, at, {"type", "points", "stroke", "strokeWidth", "cap"});
        s.kind = ShapeKind::Line;
        s.points = Points(required("points"), at + "/points", 2);
        // Tested ahead of the general fill-or-stroke check to give a clearer message. "fill" is
        // not in a line's key list, so stroke is its only paint.
        if (!v.contains("stroke")) Fail(at + "/stroke", "missing (a line is drawn with its stroke)");
        if (v.contains("cap")) {
            const json& cap = v["cap"];
            // Comparing JSON with a string is false for other types, so a number or null here
            // reaches the Fail below.
            if (cap == "round")
                s.roundCaps = true;
            else if (cap == "butt")
                s.roundCaps = false;
            else
                Fail(at + "/cap", "expected \"round\" or \"butt\"");
        }
    } else {
        Fail(at + "/type", "unknown shape type \"" + type + "\" (polygon, circle, roundedRect, line)");
    }
    // Read once for all types; the key lists above have already refused fields that do not belong
    // to the shape.
    if (v.contains("fill")) {
        s.hasFill = true;
        s.fill = PaintValue(v["fill"], at + "/fill");
    }
    if (v.contains("stroke")) {
        s.hasStroke = true;
        s.stroke = PaintValue(v["stroke"], at + "/stroke");
    }
    if (v.contains("strokeWidth")) s.strokeWidth = Positive(v["strokeWidth"], at + "/strokeWidth");
    if (!s.hasFill && !s.hasStroke) Fail(at, "a shape needs a fill or a stroke");
    return s;
}

// Resolution and pivot are read first because both file forms share them. The presence of "image"
// then decides the form, and each form has its own key list, so mixing "image" with "shapes"
// fails.
void ParseRoot(const json& root, SpriteDescription& out) {
    if (!root.is_object()) Fail("", "expected an object");
    if (root.contains("pixelsPerUnit")) out.pixelsPerUnit = Positive(root["pixelsPerUnit"], "/pixelsPerUnit");
    if (root.contains("pivot")) out.pivot = Point(root["pivot"], "/pivot");
    if (root.contains("image")) {
        OnlyKnownKeys(root, "", {"image", "pixelsPerUnit", "pivot"});
        if (!root["image"].is_string() || root["image"].get<std::string>().empty())
            Fail("/image", "expected the content path of a PNG");
        out.image = root["image"].get<std::string>();
        return;
    }
    OnlyKnownKeys(root, "", {"size", "canvas", "pixelsPerUnit", "pivot", "shapes"});
    if (!root.contains("size")) Fail("/size", "missing (or give \"image\")");
    out.size = Point(root["size"], "/size");
    if (out.size.x <= 0 || out.size.y <= 0) Fail("/size", "must be greater than 0");
    // Without a canvas, shapes are measured in world units. This relies on size having been read
    // and checked just above.
    out.drawing.canvas = out.size;
    if (root.contains("canvas")) {
        out.drawing.canvas = Point(root["canvas"], "/canvas");
        if (out.drawing.canvas.x <= 0 || out.drawing.canvas.y <= 0) Fail("/canvas", "must be greater than 0");
    }
    // The longer side sets the limit, tested before any shape is read. At 128 pixels per unit a
    // size of 32 gives 4096 and passes; 33 gives 4224 and fails.
    float pixels = std::max(out.size.x, out.size.y) * out.pixelsPerUnit;
    if (pixels > VectorSpriteFile::MaxPixels)
        Fail("/pixelsPerUnit",
             "size x pixelsPerUnit exceeds " + std::to_string(VectorSpriteFile::MaxPixels) + " pixels");
    if (!root.contains("shapes") || !root["shapes"].is_array())
        Fail("/shapes", "expected an array of shapes");
    const json& shapes = root["shapes"];
    // Appended in file order, which is also the painting order.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        out.drawing.shapes.push_back(ShapeValue(shapes[i], "/shapes/" + std::to_string(i)));
}

} // namespace

bool VectorSpriteFile::Parse(const nlohmann::json& root, SpriteDescription& out, std::string& error) {
    // Starts from defaults, so nothing from an earlier use of the same description survives.
    out = SpriteDescription{};
    try {
        ParseRoot(root, out);
        return true;
    } catch (const Failure& f) {
        // A fault at the root has an empty pointer, shown as "/" to keep the "pointer: reason"
        // form.
        error = (f.pointer.empty() ? std::string("/") : f.pointer) + ": " + f.reason;
        out = SpriteDescription{};
        return false;
    }
}

// Leaves out untouched on failure, since it is assigned only after every digit has been checked.
bool VectorSpriteFile::ParseColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so the six-digit form is opaque.
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give three rounds and nine give four, so the second digit read is at most
    // the last character. For "#ff8000" the channels are 1, 128/255 (about 0.502) and 0.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = hex(text[1 + i * 2]), lo = hex(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace Engine::Render
