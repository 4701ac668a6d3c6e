// InputScript: timed device events for scripted runs (--input-script FILE), format in INPUT_SCRIPT.md.
// A script is checked whole when it is read, so playback cannot fail half-way through a run; playback
// feeds the same Input calls the SDL pump makes, so the game cannot tell a script from a player.
#pragma once
#include "platform/input/Input.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputScript {
public:
    // On failure the script keeps what it had and error is one line "file: /json/pointer: reason".
    // Far above any recorded run (an hour of busy input is a few megabytes).
    static constexpr std::uintmax_t MaxBytes = 64u * 1024 * 1024;

    bool Load(const std::string& path, std::string& error);
    bool Parse(std::string_view text, std::string_view fileName, std::string& error);

    // Feeds, in file order, every event due by this frame that was not fed yet (a skipped frame's
    // events come late rather than never). Call between Input::BeginFeed() and Input::EndFeed().
    void Play(std::int64_t frame, Input& input);
    void Rewind() { next = 0; }
    bool Finished() const { return next == events.size(); }
    std::size_t EventCount() const { return events.size(); }
    std::int64_t LastFrame() const { return events.empty() ? -1 : events.back().frame; }

private:
    enum class Kind : std::uint8_t {
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        Axis,
        PointerMove,
        PointerDown,
        PointerUp,
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
    };
    struct Event {
        std::int64_t frame = 0;
        Kind kind = Kind::KeyDown;
        int code = 0; // key, named button or axis, mouse button, or finger id
        float value = 0;
        Vector2 position;
        bool hasPosition = false;
        bool normalized = false; // position in 0..1 of the screen, placed when played
    };
    friend class InputScriptReader;

    std::vector<Event> events;
    std::size_t next = 0;
};

} // namespace Engine
