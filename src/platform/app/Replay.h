// Replays: the input of a run, recorded at the level the engine's Input is fed, and played back into it.
//
// A run is fixed by its seed, the content, the code and what was fed into Input frame by frame; a replay
// keeps the last and checks the others. The recorder listens to Input (every call that changed it, in
// order), notes each frame's length when it is not the fixed 1/60 s (window runs) and the frame on which
// each background scene load was put in place (window runs do not wait for a load). The player repeats
// those calls on the same frames, feeds the same frame lengths and holds each background load until its
// frame, so the run is the same run.
//
// The file: one line of JSON (the header, ending in '\n') and then the body, a byte stream of records.
// A record is one op byte (low 5 bits: the kind; high 3 bits: frames since the previous record, 7 = a
// varint follows) and its payload; frame lengths are half milliseconds; integers are LEB128 varints (signed
// ones zig-zagged), floats little-endian IEEE 754. Axis values that are whole steps of 1/32767 (as a pad's
// are) are stored as that step, the scripted axes as the change from their last step. The last record is End,
// on the frame after the last one played. The header carries the body's length and FNV-1a hash, so a cut or
// damaged file is refused before anything plays. The whole format is in REPLAY_FORMAT.md beside this file.
#pragma once
#include "platform/input/Input.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ReplayHeader {
    static constexpr int CurrentFormatVersion = 2;
    static constexpr const char* FormatName = "orvane-replay";

    int formatVersion = CurrentFormatVersion;
    std::string gameVersion;
    std::string contentHash;
    std::uint64_t seed = 0;
    std::int64_t frames = 0; // frames played
    int screenWidth = 0, screenHeight = 0;
    // The game's own fields: level, ship, play-changing settings, results, date.
    nlohmann::ordered_json game = nlohmann::ordered_json::object();
};

// The FNV-1a 64 hash (16 hex digits) of every file under `root`: relative paths in order, lengths and bytes.
std::string ContentHash(const std::filesystem::path& root);

class ReplayRecorder : public InputFeedListener {
public:
    // Starts a recording of frame 0 on, listening to `input` until Stop().
    void Start(Input& input);
    void Stop();
    bool IsRecording() const { return input != nullptr; }

    // Before a frame runs: its length. Returns the length to play, rounded to whole half milliseconds unless
    // it is the fixed frame, so that the recorded value and the played one are the same number.
    float BeginFrame(float frameTime, float fixedFrameTime);
    // After the frame ran: notes a background scene load put in place at its end.
    void EndFrame();

    std::int64_t Frames() const { return frame; }
    std::size_t BodySize() const { return body.size(); }

    // Writes header (with frames and body fields filled in) and body atomically; false with a reason.
    bool Save(const std::filesystem::path& path, ReplayHeader header, std::string& error) const;

    void OnInputFed(const InputFeedEvent& event) override;

private:
    void Op(int kind);
    void Varint(std::uint64_t v);
    void Signed(std::int64_t v);
    void Float(float v);
    void Value(float v, std::int32_t* previousStep);

    // Positions and sticks only store a value that nothing reads until the frame runs, so the frame's
    // last value of each is all that counts (a fast mouse or pad reports many times a frame, a pad its
    // two axes in turn). They wait here, one per target, and are written before the next call of any
    // other kind and at the frame's end, in the order they first came.
    static bool IsReplaceable(const InputFeedEvent& event);
    void Write(const InputFeedEvent& event);
    void WritePending();
    static constexpr int MaxPending = 16;

    Input* input = nullptr;
    InputFeedEvent pending[MaxPending] = {};
    int pendingCount = 0;
    std::vector<std::uint8_t> body;
    std::int64_t frame = 0;
    std::int64_t lastRecordFrame = 0;
    std::uint32_t frameTimeTicks = 0; // 0: the fixed frame
    std::int32_t scriptedAxisSteps[NamedAxisCount] = {};
    int activationsSeen = 0;
};

class ReplayPlayer {
public:
    // Reads and checks the whole file. False, with one line in `error`, for a file that is not a replay, of
    // another format version, game version or content, truncated or corrupt.
    bool Load(const std::filesystem::path& path, std::string_view gameVersion, std::string_view contentHash,
              std::string& error);
    const ReplayHeader& Header() const { return header; }

    // Before frame Frame() runs: takes its records; returns its length (fixedFrameTime unless recorded).
    float BeginFrame(float fixedFrameTime);
    // Between Input::BeginFeed() and EndFeed(): the frame's recorded input calls.
    void Feed(Input& input) const;
    // Whether a background scene load was put in place at the end of this frame.
    bool ActivatesSceneThisFrame() const { return activates; }
    // After the frame ran.
    void EndFrame() { ++frame; }
    std::int64_t Frame() const { return frame; }
    bool Finished() const { return frame >= header.frames; }

private:
    struct Record {
        std::int64_t frame;
        int kind;
        InputFeedEvent event;
        std::uint32_t frameTimeTicks; // the length from this record on (FrameTime records)
        std::int64_t frameTimeChange;
    };

    ReplayHeader header;
    std::vector<Record> records;
    std::size_t next = 0;
    std::size_t frameBegin = 0, frameEnd = 0;
    std::int64_t frame = 0;
    std::uint32_t frameTimeTicks = 0;
    bool activates = false;
};

// Reads only the header (a replay list); false with a reason when it is not a replay's header. One of another
// format version is read (`formatVersion` says which) although it would not play.
bool ReadReplayHeader(const std::filesystem::path& path, ReplayHeader& header, std::string& error);

} // namespace Engine
