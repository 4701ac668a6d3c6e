/*
 * Turns a JSON script into a list of input events sorted by frame, then feeds those events into
 * Input as frames are played. Load reads the file and hands its text to Parse, which runs an
 * InputScriptReader over it. The reader resolves names and checks ranges up front, so Play only
 * has to cast stored codes and dispatch on the kind. Parse and Play share the event list and the
 * cursor next: a successful Parse replaces the list and rewinds the cursor, and Play moves it
 * forward. Play belongs between the input's BeginFeed and EndFeed.
 */
#include "platform/input/InputScript.h"

#include "platform/io/FileSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Engine {

using Json = nlohmann::json;

// Checks one document and builds its events; stops at the first fault, as one error line.
class InputScriptReader {
public:
    using Event = InputScript::Event;
    using Kind = InputScript::Kind;

    // Both arguments are kept without copying the text behind them, so the file name and the error
    // string must outlive the reader.
    InputScriptReader(std::string_view fileName_, std::string& error_) : fileName(fileName_), error(error_) {}

    // Builds into a local list and assigns out only at the end, so a script that fails part way
    // leaves the caller's earlier events as they were.
    bool Read(std::string_view text, std::vector<Event>& out) {
        Json root;
        try {
            root = Json::parse(text.begin(), text.end());
        } catch (const Json::parse_error& e) {
            // parse_error derives from Json::exception, so it has to be caught first; it alone
            // carries the byte offset that Where needs.
            std::string reason = "not valid JSON (";
            reason.append(Where(text, e.byte)).append(")");
            return Fail("", reason);
        } catch (const Json::exception& e) {
            // A number beyond a double's range, for one, is not a syntax error.
            return Fail("", std::string("not valid JSON (") + e.what() + ")");
        }
        if (!root.is_object()) return Fail("", "expected an object with an \"events\" list");
        // Unknown members are rejected before the list is looked up, so a misspelt "event" is
        // reported under its own name instead of as a missing /events.
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "events" && it.key() != "comment")
                return Fail(Child("", it.key()), "unknown field");
        if (!CheckComment(root, "")) return false;
        auto list = root.find("events");
        if (list == root.end()) return Fail("/events", "missing");
        if (!list->is_array()) return Fail("/events", "expected a list of events");

        std::vector<Event> events;
        events.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            // A fresh Event each round keeps optional values such as hasPosition from leaking in
            // from the previous entry.
            Event event;
            if (!ReadEvent((*list)[i], "/events/" + std::to_string(i), event)) return false;
            events.push_back(event);
        }
        // The sort must be stable: events that share a frame keep their file order. A keyDown and
        // keyUp both written for frame 5 still arrive down first, which gives one frame with both
        // edges.
        std::stable_sort(events.begin(), events.end(),
                         [](const Event& a, const Event& b) { return a.frame < b.frame; });
        out = std::move(events);
        return true;
    }

private:
    struct TypeInfo {
        std::string_view name;
        Kind kind;
        std::string_view fields; // allowed beyond frame, type and comment, space separated
    };
    // A new kind needs a row here, a case in ReadEvent that reads its fields and a case in Play. A
    // field missing from its row is rejected as unknown before the switch is reached.
    static constexpr TypeInfo Types[] = {
        {"keyDown", Kind::KeyDown, "key"},
        {"keyUp", Kind::KeyUp, "key"},
        {"buttonDown", Kind::ButtonDown, "button"},
        {"buttonUp", Kind::ButtonUp, "button"},
        {"axis", Kind::Axis, "axis value"},
        {"pointerMove", Kind::PointerMove, "position normalized"},
        {"pointerDown", Kind::PointerDown, "mouseButton position normalized"},
        {"pointerUp", Kind::PointerUp, "mouseButton position normalized"},
        {"touchBegin", Kind::TouchBegin, "finger position normalized"},
        {"touchMove", Kind::TouchMove, "finger position normalized"},
        {"touchEnd", Kind::TouchEnd, "finger position normalized"},
        {"touchCancel", Kind::TouchCancel, "finger"},
    };

    // Resolves the type first because the set of permitted fields depends on it, then checks the
    // common members, and only then reads what the kind itself needs. The path in at, such as
    // /events/3, prefixes every error.
    bool ReadEvent(const Json& j, const std::string& at, Event& event) {
        if (!j.is_object()) return Fail(at, "expected an object");
        auto type = j.find("type");
        if (type == j.end()) return Fail(at + "/type", "missing");
        if (!type->is_string()) return Fail(at + "/type", "expected a string");
        const TypeInfo* info = nullptr;
        for (const TypeInfo& t : Types)
            if (t.name == type->get_ref<const std::string&>()) info = &t;
        if (!info) {
            std::string names;
            for (const TypeInfo& t : Types)
                names.append(names.empty() ? "" : ", ").append(t.name);
            return Fail(at + "/type",
                        "unknown event type \"" + type->get<std::string>() + "\" (" + names + ")");
        }
        event.kind = info->kind;

        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "frame" || key == "type" || key == "comment" || Allowed(info->fields, key)) continue;
            return Fail(Child(at, key), "unknown field for a " + std::string(info->name) + " event");
        }
        if (!CheckComment(j, at)) return false;

        auto frame = j.find("frame");
        if (frame == j.end()) return Fail(at + "/frame", "missing");
        // A value written as 3.0 is a float to the parser and fails here. An unsigned number too
        // large for int64 turns negative in the conversion, so the second test rejects it as well.
        if (!frame->is_number_integer() || frame->get<std::int64_t>() < 0)
            return Fail(at + "/frame", "expected a frame number (a whole number from 0)");
        event.frame = frame->get<std::int64_t>();

        switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            std::string name;
            if (!RequireString(j, at, "key", name)) return false;
            Key key = Input::KeyFromName(name);
            if (key == Key::Unknown) return Fail(at + "/key", "unknown key name \"" + name + "\"");
            event.code = static_cast<int>(key);
            return true;
        }
        case Kind::ButtonDown:
        case Kind::ButtonUp: {
            std::string name;
            if (!RequireString(j, at, "button", name)) return false;
            event.code = Input::ButtonIndex(name);
            if (event.code < 0)
                return Fail(at + "/button", "unknown button \"" + name + "\" (Fire1, Submit, Cancel)");
            return true;
        }
        case Kind::Axis: {
            std::string name;
            if (!RequireString(j, at, "axis", name)) return false;
            event.code = Input::AxisIndex(name);
            if (event.code < 0)
                return Fail(at + "/axis", "unknown axis \"" + name + "\" (Horizontal, Vertical)");
            auto value = j.find("value");
            if (value == j.end()) return Fail(at + "/value", "missing");
            // Written as a negated "within range" test so that a NaN, for which every comparison
            // is false, would be refused too. Both ends, -1 and 1, are accepted.
            if (!value->is_number() || !(std::fabs(value->get<double>()) <= 1.0))
                return Fail(at + "/value", "expected a number from -1 to 1");
            event.value = value->get<float>();
            return true;
        }
        case Kind::PointerMove:
            return ReadPosition(j, at, event, true);
        case Kind::PointerDown:
        case Kind::PointerUp: {
            auto button = j.find("mouseButton");
            if (button != j.end()) {
                static constexpr std::string_view names[] = {"left", "right", "middle"};
                // Marks the name as unrecognised until one matches. Without a mouseButton member
                // this block is skipped and code keeps the value Event starts with. Play casts the
                // index straight to MouseButton, so the order of names has to agree with that
                // enum.
                event.code = -1;
                if (button->is_string())
                    for (int i = 0; i < 3; ++i)
                        if (names[i] == button->get_ref<const std::string&>()) event.code = i;
                if (event.code < 0)
                    return Fail(at + "/mouseButton", "expected \"left\", \"right\" or \"middle\"");
            }
            return ReadPosition(j, at, event, false);
        }
        case Kind::TouchBegin:
        case Kind::TouchMove:
        case Kind::TouchEnd:
        case Kind::TouchCancel: {
            auto finger = j.find("finger");
            if (finger == j.end()) return Fail(at + "/finger", "missing");
            // The upper bound also ensures that the narrowing to int below cannot lose digits.
            if (!finger->is_number_integer() || finger->get<std::int64_t>() < 0 ||
                finger->get<std::int64_t>() > 1000000)
                return Fail(at + "/finger", "expected a finger id (a whole number from 0)");
            event.code = finger->get<int>();
            // A touchEnd may omit its position, and Play then ends the touch where the finger last
            // was. A touchCancel never carries one, since its row in Types allows only finger.
            bool required = event.kind == Kind::TouchBegin || event.kind == Kind::TouchMove;
            return event.kind == Kind::TouchCancel || ReadPosition(j, at, event, required);
        }
        }
        return true;
    }

    // Accepts at most one of the two spellings. When neither is given and the position is
    // optional, it succeeds with hasPosition untouched, which is how Play knows not to move
    // anything.
    bool ReadPosition(const Json& j, const std::string& at, Event& event, bool required) {
        auto pixels = j.find("position");
        auto normalized = j.find("normalized");
        if (pixels != j.end() && normalized != j.end())
            return Fail(at + "/normalized", "give either position or normalized, not both");
        if (pixels == j.end() && normalized == j.end())
            return required ? Fail(at + "/position", "missing (or give normalized)") : true;
        bool isNormalized = normalized != j.end();
        const Json& p = isNormalized ? *normalized : *pixels;
        std::string where = at + (isNormalized ? "/normalized" : "/position");
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return Fail(where, "expected [x, y]");
        double x = p[0].get<double>(), y = p[1].get<double>();
        // Only normalized values are bounded; pixel positions may be negative or lie off the
        // screen, because the screen size is not consulted while parsing.
        if (isNormalized && !(x >= 0 && x <= 1 && y >= 0 && y <= 1))
            return Fail(where, "expected [x, y] with both from 0 to 1");
        if (!std::isfinite(x) || !std::isfinite(y)) return Fail(where, "expected finite numbers");
        event.position = {static_cast<float>(x), static_cast<float>(y)};
        event.hasPosition = true;
        event.normalized = isNormalized;
        return true;
    }

    bool RequireString(const Json& j, const std::string& at, const char* field, std::string& out) {
        auto it = j.find(field);
        if (it == j.end()) return Fail(at + "/" + field, "missing");
        if (!it->is_string()) return Fail(at + "/" + field, "expected a string");
        out = it->get<std::string>();
        return true;
    }

    // An absent comment passes; one that is not a string falls through to Fail, whose false
    // becomes the result.
    bool CheckComment(const Json& j, const std::string& at) {
        auto it = j.find("comment");
        return it == j.end() || it->is_string() || Fail(at + "/comment", "expected a string");
    }

    // Compares whole words, so "pos" does not match "position". For "normalized" in "position
    // normalized", the first word is cut off after its space, then no space is left and the
    // remainder is compared as the last word.
    static bool Allowed(std::string_view fields, std::string_view key) {
        while (!fields.empty()) {
            std::size_t space = fields.find(' ');
            if (fields.substr(0, space) == key) return true;
            if (space == std::string_view::npos) break;
            fields.remove_prefix(space + 1);
        }
        return false;
    }

    // The JSON pointer of a member, escaped as pointers require.
    static std::string Child(const std::string& at, const std::string& token) {
        std::string out = at;
        out += '/';
        // Escaping one character at a time means the tilde of an inserted escape is not escaped
        // again: "a/b~" becomes "a~1b~0".
        for (char c : token) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
        return out;
    }

    static std::string Where(std::string_view text, std::size_t byte) {
        std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    // Always returns false so that a check can report and leave in one return statement. An empty
    // pointer stands for the document root and is shown as "/".
    bool Fail(const std::string& pointer, const std::string& reason) {
        error = std::string(fileName) + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason;
        return false;
    }

    std::string_view fileName;
    std::string& error;
};

// On failure neither the events nor the cursor change, so a script already loaded can go on
// playing from where it was.
bool InputScript::Parse(std::string_view text, std::string_view fileName, std::string& error) {
    InputScriptReader reader(fileName, error);
    if (!reader.Read(text, events)) return false;
    next = 0;
    return true;
}

// Uses the same "file: pointer: reason" shape as the reader's errors, with path as the file name.
bool InputScript::Load(const std::string& path, std::string& error) {
    // Only a regular file of bounded size: a pipe would block and a device could be endless.
    FileSystem::ReadResult read = FileSystem::ReadText(path, MaxBytes);
    if (!read.Ok()) {
        error = path + ": /: cannot be read";
        if (read.status == FileSystem::ReadStatus::NotAFile ||
            read.status == FileSystem::ReadStatus::TooLarge)
            error += " (" + read.error + ")";
        return false;
    }
    return Parse(read.text, path, error);
}

// Applies everything due up to and including the given frame, so events on skipped frames are
// caught up rather than lost. With events at frames 3, 5 and 9, Play(6) feeds the first two and
// leaves next at 2. Passing an earlier frame afterwards replays nothing.
void InputScript::Play(std::int64_t frame, Input& input) {
    for (; next < events.size() && events[next].frame <= frame; ++next) {
        const Event& e = events[next];
        Vector2 at = e.position;
        // Scaling waits until playback so that the current screen size counts: (0.5, 0.25) on an
        // 800 by 600 screen becomes (400, 150). While the size is still zero, every normalized
        // position lands on the origin.
        if (e.normalized)
            at = {e.position.x * static_cast<float>(input.ScreenWidth()),
                  e.position.y * static_cast<float>(input.ScreenHeight())};
        switch (e.kind) {
        case Kind::KeyDown:
            input.SetKey(static_cast<Key>(e.code), true);
            break;
        case Kind::KeyUp:
            input.SetKey(static_cast<Key>(e.code), false);
            break;
        case Kind::ButtonDown:
            input.SetScriptedButton(static_cast<NamedButton>(e.code), true);
            break;
        case Kind::ButtonUp:
            input.SetScriptedButton(static_cast<NamedButton>(e.code), false);
            break;
        case Kind::Axis:
            input.SetScriptedAxis(static_cast<NamedAxis>(e.code), e.value);
            break;
        case Kind::PointerMove:
            input.SetMousePosition(at);
            break;
        case Kind::PointerDown:
        case Kind::PointerUp:
            // The pointer moves before the button changes, so the press or release is fed with the
            // mouse already at its new place.
            if (e.hasPosition) input.SetMousePosition(at);
            input.SetMouseButton(static_cast<MouseButton>(e.code), e.kind == Kind::PointerDown);
            break;
        case Kind::TouchBegin:
            input.TouchBegin(e.code, at);
            break;
        case Kind::TouchMove:
            input.TouchMove(e.code, at);
            break;
        case Kind::TouchEnd:
            if (e.hasPosition)
                input.TouchEnd(e.code, at);
            else
                input.TouchEnd(e.code);
            break;
        case Kind::TouchCancel:
            input.TouchCancel(e.code);
            break;
        }
    }
}

} // namespace Engine
