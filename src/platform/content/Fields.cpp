/*
 * Moves values between one JSON node and typed variables, loading or saving depending on the
 * constructor. When loading, the Value overloads check what they read, and a mismatch throws
 * through Fail with file and pointer. Child hands file, pointer and reference list down to a
 * nested node, so an error names the exact place. Find notes the names it has found and
 * RejectUnknownKeys compares against them, so that check belongs after the reads. Template and
 * data references load at once through Content, while object references are only queued for later.
 */
#include "platform/content/Fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine {

// Escapes the two characters with a meaning in a JSON pointer: the key "a/b~c" becomes "a~1b~0c".
std::string JsonPointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Only the address of `node` is kept, so the JSON must outlive this object.
Fields::Fields(const nlohmann::json& node, std::string file_, std::string pointer_,
               std::vector<PendingReference>* refs)
    : mode(Mode::Load), in(&node), file(std::move(file_)), pointer(std::move(pointer_)), references(refs) {}

Fields::Fields(nlohmann::json& node) : mode(Mode::Save), out(&node) {}

void Fields::Fail(const std::string& reason) const {
    // An empty pointer means the root node and is shown as "/".
    throw ContentError(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason);
}

Fields Fields::Child(const nlohmann::json& node, const std::string& key) {
    Fields sub(node, file, pointer + "/" + JsonPointerToken(key), references);
    return sub;
}

// Null means that the key is absent; a key holding JSON null is found and returned. Asking twice
// for one name only notes it twice, which does no harm.
const nlohmann::json* Fields::Find(const char* name) {
    RequireObject();
    auto it = in->find(name);
    if (it == in->end()) return nullptr;
    consumed.emplace_back(name);
    return &*it;
}

void Fields::RejectUnknownKeys(std::initializer_list<const char*> alsoAllowed) const {
    // Saving has no input to check, and a node that is not an object has no keys.
    if (!Loading() || extraKeysAllowed || !in->is_object()) return;
    for (auto it = in->begin(); it != in->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(consumed.begin(), consumed.end(), key) != consumed.end()) continue;
        if (std::any_of(alsoAllowed.begin(), alsoAllowed.end(), [&](const char* a) { return key == a; }))
            continue;
        // A temporary with the offending key's pointer, made only so that the error points at the
        // key and not at its parent.
        Fields(*in, file, pointer + "/" + JsonPointerToken(key), nullptr).Fail("unknown field '" + key + "'");
    }
}

void Fields::RequireObject() const {
    if (!in->is_object()) Fail("expected an object");
}
void Fields::RequireArray() const {
    if (!in->is_array()) Fail("expected an array");
}

float Fields::Number() const {
    if (!in->is_number()) Fail("expected a number");
    double d = in->get<double>();
    if (!std::isfinite(d)) Fail("expected a finite number");
    // Beyond the largest float the conversion is undefined; everything here is stored as float.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) Fail("number out of range");
    return static_cast<float>(d);
}

namespace {
std::string RangeText(double min, double max) {
    auto text = [](double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return std::string(buffer);
    };
    return "must lie between " + text(min) + " and " + text(max);
}
} // namespace

void Fields::Field(const char* name, int& value, int min, int max) {
    // The plain read comes first, so `value` already holds the rejected number when the range
    // check throws.
    Field(name, value);
    // Asks Find again so that only a value written in the file is judged: a default outside the
    // range passes when the field is absent.
    if (Loading() && (value < min || value > max) && Find(name))
        Child(*Find(name), name).Fail(RangeText(min, max));
}

void Fields::Field(const char* name, float& value, float min, float max) {
    Field(name, value);
    if (Loading() && !(value >= min && value <= max) && Find(name))
        Child(*Find(name), name).Fail(RangeText(min, max));
}

void Fields::Value(int& v) {
    if (!Loading()) {
        Out() = v;
        return;
    }
    // 2.0 is refused too, as the parser keeps it as a floating-point number.
    if (!in->is_number_integer()) Fail("expected an integer");
    // Read wider than int so that 3000000000 is reported as out of range and not cut down
    // silently.
    auto i = in->get<long long>();
    if (i < INT32_MIN || i > INT32_MAX) Fail("integer out of range");
    v = static_cast<int>(i);
}

void Fields::Value(float& v) {
    if (!Loading())
        Out() = v;
    else
        v = Number();
}

void Fields::Value(bool& v) {
    if (!Loading()) {
        Out() = v;
        return;
    }
    if (!in->is_boolean()) Fail("expected true or false");
    v = in->get<bool>();
}

void Fields::Value(std::string& v) {
    if (!Loading()) {
        Out() = v;
        return;
    }
    if (!in->is_string()) Fail("expected a string");
    v = in->get<std::string>();
}

void Fields::Value(Vector2& v) {
    if (!Loading()) {
        // A braced list of numbers becomes a JSON array, the same form the load below expects.
        Out() = {v.x, v.y};
        return;
    }
    if (!in->is_array() || in->size() != 2) Fail("expected [x, y]");
    // The index serves as key, so a bad x in "/position" is reported at "/position/0".
    v.x = Child((*in)[0], "0").Number();
    v.y = Child((*in)[1], "1").Number();
}

void Fields::Value(Vector3& v) {
    if (!Loading()) {
        Out() = {v.x, v.y, v.z};
        return;
    }
    if (!in->is_array() || (in->size() != 2 && in->size() != 3)) Fail("expected [x, y, z]");
    v.x = Child((*in)[0], "0").Number();
    v.y = Child((*in)[1], "1").Number();
    // With two numbers z is set to 0; the variable's former z is not kept.
    v.z = in->size() == 3 ? Child((*in)[2], "2").Number() : 0.0f;
}

void Fields::Value(Rect& v) {
    if (!Loading()) {
        Out() = {v.x, v.y, v.width, v.height};
        return;
    }
    if (!in->is_array() || in->size() != 4) Fail("expected [x, y, width, height]");
    v.x = Child((*in)[0], "0").Number();
    v.y = Child((*in)[1], "1").Number();
    v.width = Child((*in)[2], "2").Number();
    v.height = Child((*in)[3], "3").Number();
}

// `out` is written only when the whole text is valid, so a failure leaves the caller's colour as
// it was. Digits of either case are accepted.
bool ParseColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so the short form "#rrggbb" is opaque.
    unsigned values[4] = {0, 0, 0, 255};
    // Each round reads the two digits after position i. For "#ff8000", i = 0, 2, 4 gives 255, 128,
    // 0 and i = 6 stops, as 7 < 7 is false; nine characters allow a fourth round for alpha.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned byte = 0;
        for (std::size_t k = 1; k <= 2; ++k) {
            char c = text[i + k];
            byte <<= 4;
            if (c >= '0' && c <= '9')
                byte |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                byte |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                byte |= static_cast<unsigned>(c - 'A' + 10);
            else
                return false;
        }
        values[i / 2] = byte;
    }
    out = {values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
    return true;
}

std::string FormatColor(const Color& c) {
    // Clamped first so that each channel fits two digits: 0.5 gives 127.5, rounded to 128 and
    // written as "80", while 1.5 is written as "ff".
    auto byte = [](float f) { return static_cast<unsigned>(std::lround(Clamp(f, 0, 1) * 255.0f)); };
    // '#', eight digits and the closing NUL.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buffer;
}

void Fields::Value(Color& v) {
    if (!Loading()) {
        Out() = FormatColor(v);
        return;
    }
    if (in->is_string()) {
        if (!ParseColor(in->get<std::string>(), v)) Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return;
    }
    // Array channels use the scale where 1 is full and are not clamped here, so values above 1
    // survive loading; saving as text limits them.
    if (in->is_array() && (in->size() == 3 || in->size() == 4)) {
        v.r = Child((*in)[0], "0").Number();
        v.g = Child((*in)[1], "1").Number();
        v.b = Child((*in)[2], "2").Number();
        v.a = in->size() == 4 ? Child((*in)[3], "3").Number() : 1.0f;
        return;
    }
    Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
}

// A name's position in `names` is its numeric value, so the list must follow the enumeration's
// order. Names are matched exactly, including case.
void Fields::EnumValue(int& v, std::span<const char* const> names) {
    if (!Loading()) {
        // A value without a name is written as its number.
        if (v >= 0 && static_cast<std::size_t>(v) < names.size())
            Out() = names[static_cast<std::size_t>(v)];
        else
            Out() = v;
        return;
    }
    if (in->is_string()) {
        std::string text = in->get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (text == names[i]) {
                v = static_cast<int>(i);
                return;
            }
        std::string allowed;
        for (const char* n : names)
            allowed += (allowed.empty() ? "" : ", ") + std::string(n);
        Fail("unknown value '" + text + "' (expected one of: " + allowed + ")");
    }
    if (in->is_number_integer()) {
        auto i = in->get<long long>();
        if (i < 0 || static_cast<std::size_t>(i) >= names.size()) Fail("enumeration value out of range");
        v = static_cast<int>(i);
        return;
    }
    Fail("expected an enumeration name");
}

void Fields::Value(PrefabRef& v) {
    if (!Loading()) {
        if (v)
            Out() = {{"template", v->path}};
        else
            Out() = nullptr;
        return;
    }
    if (in->is_null()) {
        v = PrefabRef{};
        return;
    }
    // The contains test has to come before the lookup, because [] on a const object requires the
    // key to exist.
    if (!in->is_object() || !in->contains("template") || !(*in)["template"].is_string() || in->size() != 1)
        Fail("expected {\"template\": \"path\"}");
    std::string path = (*in)["template"].get<std::string>();
    // Caught and thrown again so that the message leads with the field that holds the reference,
    // followed by the reason the template failed.
    try {
        v = PrefabRef(Content::LoadTemplate(path));
    } catch (const ContentError& e) {
        Fail("dangling reference to template '" + path + "' (" + e.what() + ")");
    }
}

// Loading does not find the object: it empties `h` and queues a request holding its address. `h`
// must therefore stay where it is until the queue has been worked off; a container that moves its
// elements in between would leave the address dangling.
void Fields::ReferenceValue(Handle& h, bool (*accepts)(Object*), bool wantsObject) {
    if (!Loading()) {
        // A handle that no longer resolves to an object is saved as null.
        if (Object::Resolve(h))
            Out() = {{"handle", {h.index, h.generation}}};
        else
            Out() = nullptr;
        return;
    }
    h = Handle{};
    // Null returns before the reference list is looked at, so an empty reference is accepted even
    // where references are not allowed.
    if (in->is_null()) return;
    if (!in->is_object()) Fail("expected {\"object\": \"path\"}");
    PendingReference ref{&h, "", "", accepts, wantsObject, Handle{}, file + ": " + pointer};
    if (auto handle = in->find("handle"); handle != in->end()) {
        // The form a live object is saved in for cloning; a file may hold anything under the key.
        const auto isIndex = [](const nlohmann::json& v) {
            return v.is_number_unsigned() && v.get<std::uint64_t>() <= UINT32_MAX;
        };
        Fields f = Child(*handle, "handle");
        if (in->size() != 1) f.Fail("a handle reference has no other fields");
        if (!handle->is_array() || handle->size() != 2 || !isIndex((*handle)[0]) || !isIndex((*handle)[1]) ||
            (*handle)[0].get<std::uint32_t>() == 0)
            f.Fail("expected [index, generation] of a live object");
        ref.sourceHandle = {(*handle)[0].get<std::uint32_t>(), (*handle)[1].get<std::uint32_t>()};
    } else {
        auto obj = in->find("object");
        if (obj == in->end() || !obj->is_string()) Fail("expected {\"object\": \"path\"}");
        ref.objectPath = obj->get<std::string>();
        // The component is optional; without it componentType stays empty.
        if (auto comp = in->find("component"); comp != in->end()) {
            if (!comp->is_string()) Fail("expected a component type name");
            ref.componentType = comp->get<std::string>();
        }
        for (auto it = in->begin(); it != in->end(); ++it)
            if (it.key() != "object" && it.key() != "component")
                Child(it.value(), it.key()).Fail("unknown field '" + it.key() + "'");
    }
    // Tested after the shape, so a malformed reference reports its own mistake first.
    if (!references) Fail("object references are not allowed here");
    references->push_back(std::move(ref));
}

void Fields::DataValue(std::shared_ptr<DataAsset>& asset, bool (*accepts)(DataAsset*)) {
    if (!Loading()) {
        if (asset)
            Out() = {{"data", asset->path}};
        else
            Out() = nullptr;
        return;
    }
    // Cleared first, so null or a failed load does not leave the previous record in place.
    asset.reset();
    if (in->is_null()) return;
    if (!in->is_object() || !in->contains("data") || !(*in)["data"].is_string() || in->size() != 1)
        Fail("expected {\"data\": \"path\"}");
    std::string path = (*in)["data"].get<std::string>();
    try {
        // Uses the default folder, so the path is looked up under data/.
        asset = Content::LoadData(path);
    } catch (const ContentError& e) {
        Fail("dangling reference to data '" + path + "' (" + e.what() + ")");
    }
    // Runs after the load because the kind is known only from the record itself; the error names
    // the type it found.
    if (!accepts(asset.get()))
        Fail("data '" + path + "' is a " + asset->TypeName() + ", not the kind this field needs");
}

} // namespace Engine
