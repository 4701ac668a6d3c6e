/*
 * Records a run's input, frame by frame, as a compact byte stream and plays it back. While
 * recording, OnInputFed takes the events, BeginFrame notes changed frame lengths and EndFrame
 * closes the frame; Save adds an end record and puts a one-line JSON header with the body's size
 * and hash in front. Load checks all of that and decodes the whole body into records, from which
 * BeginFrame picks the current frame's and Feed applies them. Writer and reader share the record
 * layout and the running values that changes are counted from, so they must be changed together.
 */
#include "platform/app/Replay.h"

#include "platform/base/Hash.h"

#include "platform/io/FileSystem.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace Engine {
namespace {

// Record kinds after the input calls' own.
constexpr int KindFrameTime = InputFeedEvent::TypeCount;
constexpr int KindSceneActivate = KindFrameTime + 1;
constexpr int KindEnd = KindFrameTime + 2;
// A window's frame lengths change on nearly every frame, by a little: a change from -6 to +5 steps is its
// kind alone, with nothing after it.
constexpr int KindFrameTimeStepFirst = KindEnd + 1;
constexpr int FrameTimeStepLowest = -6;
constexpr int FrameTimeStepHighest = 5;
// The range -6 to 5 takes 12 kinds; widening it uses up more of the 32 that fit in the op byte.
constexpr int KindCount = KindFrameTimeStepFirst + (FrameTimeStepHighest - FrameTimeStepLowest + 1);
static_assert(KindCount <= 32, "the kind is the op byte's low 5 bits");
static_assert(NamedAxisCount <= 2, "a scripted axis is one bit of its record");

constexpr int FrameDeltaInline = 7; // the op's high bits hold 0..6; 7 means a varint follows
constexpr float AxisSteps = 32767.0f;
constexpr std::uint32_t MaxFrameTimeTicks = 2000; // one second
constexpr double TicksPerSecond = 2000.0;         // window frame lengths are kept in half milliseconds
// Replays are small (a 4-minute level is tens of KB); anything near this is not one.
constexpr std::uintmax_t MaxReplayBytes = 64u * 1024u * 1024u;
constexpr std::size_t MaxHeaderBytes = 64u * 1024u;
// Far beyond any run (a day at 1000 frames a second), and small enough that frame arithmetic cannot overflow.
constexpr std::uint64_t MaxFrames = 1ull << 40;
constexpr std::uint64_t MaxScreenSide = 65536;

// Passing an earlier result as `h` continues that hash, so pieces hashed in turn give the same
// value as the pieces joined.
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t h = Fnv1aOffset) {
    return Engine::Fnv1a(std::string_view(static_cast<const char*>(data), size), h);
}

// The axis step a value is a whole multiple of, or false.
bool AxisStep(float value, std::int32_t& step) {
    // Written so that NaN fails as well.
    if (!(value >= -1.0f && value <= 1.0f)) return false;
    float q = std::round(value * AxisSteps);
    // Only a value that the reader's division gives back exactly may be stored as a step. 1.0 is
    // step 32767; 0.5 rounds to 16384, and 16384 / 32767 is not 0.5, so it has to be stored as a
    // float.
    if (q / AxisSteps != value) return false;
    step = static_cast<std::int32_t>(q);
    return true;
}

// Maps 0, -1, 1, -2, 2 to 0, 1, 2, 3, 4, so that small changes of either sign make short varints.
std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t UnZigZag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Reads the body's basic values from a byte range it does not own, which must outlive it. A read
// that would pass the end returns false, and its output must not be used then.
class Reader {
public:
    Reader(const std::uint8_t* begin, std::size_t n) : p(begin), end(begin + n) {}
    bool AtEnd() const { return p == end; }
    bool Byte(std::uint8_t& out) {
        if (p == end) return false;
        out = *p++;
        return true;
    }
    // Seven bits a byte, lowest first, with the top bit set on each byte but the last: 300 is AC
    // 02. Ten bytes without a last one are refused, since the shift would reach 64 bits.
    bool Varint(std::uint64_t& out) {
        out = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            out |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Signed(std::int64_t& out) {
        std::uint64_t v = 0;
        if (!Varint(v)) return false;
        out = UnZigZag(v);
        return true;
    }
    bool Int32(std::int32_t& out) {
        std::int64_t v = 0;
        // The range is checked before the cast, so an oversized number is refused rather than cut
        // to some other id.
        if (!Signed(v) || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    bool Float(float& out) {
        if (end - p < 4) return false;
        // Assembled by shifts, lowest byte first, so the result does not depend on the machine's
        // byte order. Infinity and NaN are refused below, before they can reach the game as input.
        std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                             static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        p += 4;
        std::memcpy(&out, &bits, 4);
        return std::isfinite(out);
    }
    bool Position(Vector2& out) { return Float(out.x) && Float(out.y); }
    // A value written by ReplayRecorder::Value.
    bool Value(float& out, std::int32_t* previousStep) {
        std::uint64_t tagged = 0;
        if (!Varint(tagged)) return false;
        // The lowest bit picks the form: 1 means a raw float follows, 0 that the rest is a zigzag
        // step, counted from *previousStep if one is given.
        if (tagged & 1) return Float(out);
        // The shift leaves at most 63 bits, so adding the previous step cannot overflow and the
        // range check sees the true sum.
        std::int64_t step = UnZigZag(tagged >> 1) + (previousStep ? *previousStep : 0);
        if (step < -32767 || step > 32767) return false;
        if (previousStep) *previousStep = static_cast<std::int32_t>(step);
        out = static_cast<float>(step) / AxisSteps;
        return true;
    }

private:
    const std::uint8_t* p;
    const std::uint8_t* end;
};

// A header field that must be a whole number from 0 to `max`; throws otherwise (a float, a negative
// number, a string), so that no value is read through a conversion that does not hold it.
std::uint64_t UnsignedField(const nlohmann::json& raw, const char* key, std::uint64_t max) {
    const nlohmann::json& field = raw.at(key);
    if (!field.is_number_unsigned() || field.get<std::uint64_t>() > max)
        throw std::invalid_argument("bad field");
    return field.get<std::uint64_t>();
}

// The ordered type writes the keys in the order they are set here. The body's size and hash are
// added by Save, which alone knows the finished body.
nlohmann::ordered_json HeaderJson(const ReplayHeader& h) {
    nlohmann::ordered_json j;
    j["format"] = ReplayHeader::FormatName;
    j["formatVersion"] = h.formatVersion;
    j["gameVersion"] = h.gameVersion;
    j["contentHash"] = h.contentHash;
    j["seed"] = h.seed;
    j["frames"] = h.frames;
    j["screenWidth"] = h.screenWidth;
    j["screenHeight"] = h.screenHeight;
    j["game"] = h.game;
    return j;
}

// Splits the file into its header line and body; false with a reason. A list reads a header of another
// format version too (its fields are the same), so that it can show the replay as one that does not play.
bool ParseHeader(const std::string& text, const std::string& name, ReplayHeader& h, std::size_t& bodyStart,
                 nlohmann::json& raw, std::string& error, bool anyFormatVersion = false) {
    // Only the first newline divides header from body. The body is binary and may hold more of
    // them, while JSON dumped without indentation has none.
    std::size_t newline = text.find('\n');
    if (newline == std::string::npos || newline > MaxHeaderBytes) {
        error = "the replay '" + name + "' is truncated or not a replay file (no header line)";
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    raw = nlohmann::json::parse(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(newline), nullptr,
                                false);
    if (raw.is_discarded() || !raw.is_object()) {
        error = "the replay '" + name + "' is corrupt: its header is not JSON";
        return false;
    }
    // Compared as JSON, so a "format" of another type is "not a replay" too rather than a thrown error.
    if (auto format = raw.find("format"); format == raw.end() || *format != ReplayHeader::FormatName) {
        error = "'" + name + "' is not a replay file";
        return false;
    }
    try {
        const nlohmann::json& version = raw.at("formatVersion");
        if (!version.is_number_integer()) throw std::invalid_argument("bad field");
        const bool other = version != ReplayHeader::CurrentFormatVersion;
        // The limit of 1000 makes sure the number fits an int. Load leaves anyFormatVersion false,
        // so there any other version ends in the error below.
        if (other && anyFormatVersion && version.is_number_unsigned() &&
            version.get<std::uint64_t>() < 1000) {
            h.formatVersion = version.get<int>();
        } else if (other) {
            error = "the replay '" + name + "' has format version " + version.dump() +
                    "; this game plays format version " + std::to_string(ReplayHeader::CurrentFormatVersion);
            return false;
        } else {
            h.formatVersion = ReplayHeader::CurrentFormatVersion;
        }
        h.gameVersion = raw.at("gameVersion").get<std::string>();
        h.contentHash = raw.at("contentHash").get<std::string>();
        h.seed = UnsignedField(raw, "seed", std::numeric_limits<std::uint64_t>::max());
        h.frames = static_cast<std::int64_t>(UnsignedField(raw, "frames", MaxFrames));
        h.screenWidth = static_cast<int>(UnsignedField(raw, "screenWidth", MaxScreenSide));
        h.screenHeight = static_cast<int>(UnsignedField(raw, "screenHeight", MaxScreenSide));
        h.game = raw.at("game");
        // The size and hash have no place in ReplayHeader; they are checked here because Load
        // later reads them straight from `raw`.
        UnsignedField(raw, "bodyBytes", MaxReplayBytes);
        if (!h.game.is_object() || !raw.at("bodyHash").is_string()) throw std::invalid_argument("bad field");
    } catch (const std::exception&) {
        error = "the replay '" + name + "' is corrupt: its header lacks a field or has one of the wrong type";
        return false;
    }
    bodyStart = newline + 1;
    return true;
}

} // namespace

// Hashes the name, size and bytes of the regular files found under `root`, so renaming, adding or
// changing one gives another result.
std::string ContentHash(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const auto& f : files)
        names.push_back(f.lexically_relative(root).generic_string());
    // A directory walk has no fixed order; sorting the relative names makes the hash depend on the
    // content alone.
    std::sort(names.begin(), names.end());
    std::uint64_t h = Fnv1a(nullptr, 0);
    for (const std::string& name : names) {
        h = Fnv1a(name.data(), name.size() + 1, h); // with its terminator, so names do not run together
        FileSystem::ReadResult file = FileSystem::ReadText(root / name, MaxReplayBytes);
        // The size goes in before the bytes, so that the end of one file cannot pass for the start
        // of the next.
        std::uint64_t size = file.text.size();
        h = Fnv1a(&size, sizeof size, h);
        h = Fnv1a(file.text.data(), file.text.size(), h);
    }
    return HexOf(h);
}

// --- Recording ---

void ReplayRecorder::Start(Input& in) {
    // Ends a recording still running, so that its Input lets go of this listener before another is
    // attached.
    Stop();
    input = &in;
    input->SetFeedListener(this);
    body.clear();
    body.reserve(256 * 1024); // a quarter of an hour of busy input before the first growth
    frame = lastRecordFrame = 0;
    frameTimeTicks = 0;
    pendingCount = 0;
    std::fill(std::begin(scriptedAxisSteps), std::end(scriptedAxisSteps), 0);
    // Activations from before the recording must not be written as part of it.
    activationsSeen = SceneManager::BackgroundLoadsActivated();
}

// Writes the pending events before letting go of the input, because Save looks only at the body.
// The body and the frame count stay as they are until the next Start, so Save can follow.
void ReplayRecorder::Stop() {
    if (input) WritePending();
    if (input) input->SetFeedListener(nullptr);
    input = nullptr;
}

// Begins a record: the low 5 bits are the kind, the high 3 the frames since the previous record.
// Kind 4 two frames later is 0x44; ten frames later it is 0xE4 and then the varint 10, which is
// the full distance and not what exceeds 7.
void ReplayRecorder::Op(int kind) {
    std::int64_t delta = frame - lastRecordFrame;
    lastRecordFrame = frame;
    if (delta < FrameDeltaInline) {
        body.push_back(static_cast<std::uint8_t>(kind | delta << 5));
        return;
    }
    body.push_back(static_cast<std::uint8_t>(kind | FrameDeltaInline << 5));
    Varint(static_cast<std::uint64_t>(delta));
}

void ReplayRecorder::Varint(std::uint64_t v) {
    while (v >= 0x80) {
        // The cast keeps the low 7 bits plus the flag that tells Reader::Varint another byte
        // follows.
        body.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    body.push_back(static_cast<std::uint8_t>(v));
}

void ReplayRecorder::Signed(std::int64_t v) {
    Varint(ZigZag(v));
}

// Lowest byte first, as Reader::Float expects.
void ReplayRecorder::Float(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i)
        body.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// Writes a step in the short form if the value is one, otherwise the tag 1 and a raw float. Going
// from step 100 to 97 is -3, zigzag 5, shifted to 10: one byte. A raw float leaves *previousStep
// alone, and so does Reader::Value, which keeps both counting from the same step.
void ReplayRecorder::Value(float v, std::int32_t* previousStep) {
    std::int32_t step = 0;
    if (AxisStep(v, step)) {
        Varint(ZigZag(step - (previousStep ? *previousStep : 0)) << 1);
        if (previousStep) *previousStep = step;
        return;
    }
    Varint(1);
    Float(v);
}

// Returns the length the frame is to be played with, rounded as the replay stores it, so that the
// recorded run and its playback see the same number. A frame of 16.7 ms is 33.4 ticks, stored as
// 33 and played as 16.5 ms.
float ReplayRecorder::BeginFrame(float frameTime, float fixedFrameTime) {
    std::uint32_t ticks = 0;
    float played = frameTime;
    if (frameTime != fixedFrameTime) {
        double clamped = std::clamp(static_cast<double>(frameTime), 0.0, 1.0);
        // At least 1, because 0 ticks stands for the fixed frame time. The clamp to one second
        // keeps the result within the 2000 ticks that Load accepts.
        ticks = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(clamped * TicksPerSecond)));
        played = static_cast<float>(static_cast<double>(ticks) / TicksPerSecond);
    }
    // Only a change is recorded. From 33 to 35 ticks is +2, the kind KindFrameTimeStepFirst + 8
    // without payload; from 0 to 33 needs KindFrameTime and a signed varint.
    if (input && ticks != frameTimeTicks) {
        const std::int64_t change =
            static_cast<std::int64_t>(ticks) - static_cast<std::int64_t>(frameTimeTicks);
        if (change >= FrameTimeStepLowest && change <= FrameTimeStepHighest) {
            Op(KindFrameTimeStepFirst + static_cast<int>(change - FrameTimeStepLowest));
        } else {
            Op(KindFrameTime);
            Signed(change);
        }
        frameTimeTicks = ticks;
    }
    return played;
}

void ReplayRecorder::EndFrame() {
    if (!input) return;
    // Must come before the frame number goes up, since Op stamps records with the current frame.
    WritePending();
    int activations = SceneManager::BackgroundLoadsActivated();
    // The running count is compared with the one last seen, so an activation lands on the frame at
    // whose end it first shows.
    for (; activationsSeen < activations; ++activationsSeen)
        Op(KindSceneActivate);
    ++frame;
}

// True where a later event of the same source makes the earlier one pointless, so that OnInputFed
// may keep only the last.
bool ReplayRecorder::IsReplaceable(const InputFeedEvent& e) {
    using T = InputFeedEvent::Type;
    switch (e.type) {
    case T::MousePosition:
    case T::ScriptedAxis:
        return true;
    case T::GamepadAxis: // a trigger's value also presses its button: each one counts
        return e.b != static_cast<int>(GamepadAxis::LeftTrigger) &&
               e.b != static_cast<int>(GamepadAxis::RightTrigger);
    default:
        return false; // a finger's moves mark it moved even when it comes back: each one counts
    }
}

// Holds back replaceable events and writes any other at once, after the held ones. Mouse positions
// A and B followed by a click are recorded as B and the click, so the click still happens at B.
void ReplayRecorder::OnInputFed(const InputFeedEvent& e) {
    if (!IsReplaceable(e)) {
        WritePending();
        Write(e);
        return;
    }
    // Type, `a` and `b` must all match, so that one gamepad or axis does not overwrite another's
    // value.
    for (int i = 0; i < pendingCount; ++i)
        if (pending[i].type == e.type && pending[i].a == e.a && pending[i].b == e.b) {
            pending[i] = e;
            return;
        }
    // A full list is written out early; this costs a few bytes but loses no event.
    if (pendingCount == MaxPending) WritePending();
    pending[pendingCount++] = e;
}

void ReplayRecorder::WritePending() {
    for (int i = 0; i < pendingCount; ++i)
        Write(pending[i]);
    pendingCount = 0;
}

// The payload has no length of its own, so each case must write exactly what the same case in
// ReplayPlayer::Load reads; a difference would throw off all records after it.
void ReplayRecorder::Write(const InputFeedEvent& e) {
    using T = InputFeedEvent::Type;
    const int scriptedAxis = std::clamp(e.b, 0, NamedAxisCount - 1);
    Op(static_cast<int>(e.type));
    switch (e.type) {
    case T::Key:
        // The number and the pressed state share one varint: key 5 pressed is 5 << 1 | 1 = 11.
        Varint(static_cast<std::uint64_t>(e.a) << 1 | (e.b ? 1 : 0));
        break;
    case T::MouseButton:
        Varint(static_cast<std::uint64_t>(e.a) << 1 | (e.b ? 1 : 0));
        break;
    case T::MousePosition:
    case T::MouseWheel:
        Float(e.position.x);
        Float(e.position.y);
        break;
    case T::TouchBegin:
    case T::TouchMove:
    case T::TouchEnd:
        Signed(e.a);
        Float(e.position.x);
        Float(e.position.y);
        break;
    case T::TouchEndWhereItIs:
    case T::TouchCancel:
    case T::GamepadConnect:
    case T::GamepadDisconnect:
        Signed(e.a);
        break;
    case T::GamepadButton:
        Signed(e.a);
        Varint(static_cast<std::uint64_t>(e.b) << 1 | (e.c ? 1 : 0));
        break;
    case T::GamepadAxis:
        Signed(e.a);
        Varint(static_cast<std::uint64_t>(e.b));
        // No previous step is kept for gamepads, so the step is written whole rather than as a
        // change.
        Value(e.value, nullptr);
        break;
    case T::ScriptedButton:
        Varint(static_cast<std::uint64_t>(e.b) << 1 | (e.c ? 1 : 0));
        break;
    case T::ScriptedAxis: {
        // The axis rides in the value's varint: (change << 2) | (axis << 1) | 0, or (axis << 1) | 1 and a
        // float.
        const int axis = scriptedAxis;
        std::int32_t step = 0;
        if (AxisStep(e.value, step)) {
            // Axis 1 going from step 3 to 0 is a change of -3, zigzag 5, giving 5 << 2 | 1 << 1 =
            // 22.
            Varint(ZigZag(step - scriptedAxisSteps[axis]) << 2 | static_cast<std::uint64_t>(axis) << 1);
            scriptedAxisSteps[axis] = step;
        } else {
            // scriptedAxisSteps stays as it was here, and Load does the same, so the next change
            // counts from the last whole step.
            Varint(static_cast<std::uint64_t>(axis) << 1 | 1);
            Float(e.value);
        }
        break;
    }
    case T::ReleaseAll:
        break;
    case T::ScreenSize:
        // A varint is unsigned: a negative size would turn into a huge number that Load refuses.
        Varint(static_cast<std::uint64_t>(std::max(0, e.a)));
        Varint(static_cast<std::uint64_t>(std::max(0, e.b)));
        break;
    }
}

bool ReplayRecorder::Save(const std::filesystem::path& path, ReplayHeader header, std::string& error) const {
    // The end record goes into a copy, so saving leaves the recording itself unchanged.
    std::vector<std::uint8_t> out = body;
    // The End record, on the frame after the last one played.
    ReplayRecorder end;
    // A temporary recorder with the same counters lets Op work out the end's frame distance
    // without adding to this body.
    end.frame = frame;
    end.lastRecordFrame = lastRecordFrame;
    end.Op(KindEnd);
    out.insert(out.end(), end.body.begin(), end.body.end());

    // Replaces whatever count the caller's header held; Load demands that the end record falls on
    // exactly this frame.
    header.frames = frame;
    nlohmann::ordered_json j = HeaderJson(header);
    j["bodyBytes"] = out.size();
    // Taken after the end record was added, so the hash and the size cover it too.
    j["bodyHash"] = HexOf(Fnv1a(out.data(), out.size()));
    std::string text = j.dump();
    text += '\n';
    text.append(reinterpret_cast<const char*>(out.data()), out.size());
    if (path.has_parent_path() && !FileSystem::CreateFolders(path.parent_path())) {
        error = "cannot create the folder '" + path.parent_path().string() + "' for the replay";
        return false;
    }
    std::string why;
    if (!FileSystem::WriteAtomic(path, text, &why)) {
        error = "cannot write the replay '" + path.string() + "': " + why;
        return false;
    }
    return true;
}

// --- Playback ---

bool ReadReplayHeader(const std::filesystem::path& path, ReplayHeader& header, std::string& error) {
    // Reads the whole file but judges only the header line, so success does not mean that the
    // replay will play: versions, content and body are left to Load.
    FileSystem::ReadResult file = FileSystem::ReadText(path, MaxReplayBytes);
    if (!file.Ok()) {
        error = "cannot read the replay '" + path.string() + "': " + file.error;
        return false;
    }
    std::size_t bodyStart = 0;
    nlohmann::json raw;
    ReplayHeader read;
    // Parsed into a local, so the caller's header keeps its old value on failure.
    if (!ParseHeader(file.text, path.string(), read, bodyStart, raw, error, true)) return false;
    header = std::move(read);
    return true;
}

bool ReplayPlayer::Load(const std::filesystem::path& path, std::string_view gameVersion,
                        std::string_view contentHash, std::string& error) {
    // Works on locals until every check has passed, so a failed Load leaves the replay loaded
    // before in place and puts the reason in `error`.
    const std::string name = path.string();
    FileSystem::ReadResult file = FileSystem::ReadText(path, MaxReplayBytes);
    if (!file.Ok()) {
        error = "cannot read the replay '" + name + "': " + file.error;
        return false;
    }
    ReplayHeader h;
    std::size_t bodyStart = 0;
    nlohmann::json raw;
    if (!ParseHeader(file.text, name, h, bodyStart, raw, error)) return false;
    // Version and content come before the body checks, so a replay from another build is named as
    // such.
    if (h.gameVersion != gameVersion) {
        error = "the replay '" + name + "' was recorded by game version " + h.gameVersion + ", this is " +
                std::string(gameVersion);
        return false;
    }
    if (h.contentHash != contentHash) {
        error = "the replay '" + name + "' was recorded with other content (hash " + h.contentHash +
                ", this content is " + std::string(contentHash) + ")";
        return false;
    }
    const std::size_t bodySize = file.text.size() - bodyStart;
    const std::uint64_t expected = raw["bodyBytes"].get<std::uint64_t>();
    // Too few bytes is reported as a cut file; too many falls through to the checksum message
    // below.
    if (bodySize < expected) {
        error = "the replay '" + name + "' is truncated: " + std::to_string(bodySize) + " of " +
                std::to_string(expected) + " bytes of input";
        return false;
    }
    const auto* body = reinterpret_cast<const std::uint8_t*>(file.text.data() + bodyStart);
    if (bodySize != expected || HexOf(Fnv1a(body, bodySize)) != raw["bodyHash"].get<std::string>()) {
        error = "the replay '" + name + "' is corrupt: its input does not match its checksum";
        return false;
    }

    // Decodes everything now, so that playback never meets a broken record mid-run.
    std::vector<Record> decoded;
    decoded.reserve(bodySize / 2 + 1);
    Reader r(body, bodySize);
    std::int64_t at = 0;
    std::int32_t axisSteps[NamedAxisCount] = {};
    bool ended = false;
    constexpr auto MaxTicks = static_cast<std::int64_t>(MaxFrameTimeTicks);
    auto corrupt = [&](const char* what) {
        error = std::string("the replay '") + name + "' is corrupt: " + what;
        return false;
    };
    while (!r.AtEnd()) {
        if (ended) return corrupt("input after its end");
        std::uint8_t op = 0;
        // Cannot fail, since the loop condition has just found a byte left.
        r.Byte(op);
        int kind = op & 0x1f;
        std::uint64_t delta = static_cast<std::uint64_t>(op >> 5);
        // A 7 in the high bits is only a marker and is overwritten by the varint with the real
        // distance.
        if (delta == FrameDeltaInline && !r.Varint(delta)) return corrupt("a cut record");
        if (kind >= KindCount) return corrupt("an unknown record");
        // `at` never exceeds h.frames + 1, so the difference is not negative, and a huge distance
        // is refused before it could overflow the sum. With 10 frames and `at` 8, up to 3 is let
        // through.
        if (delta > static_cast<std::uint64_t>(h.frames + 1 - at)) return corrupt("a record past its end");
        at += static_cast<std::int64_t>(delta);
        Record rec{at, kind, {}, 0, 0};
        InputFeedEvent& e = rec.event;
        // Records that are not input get type 0 as a filler; Feed tells them apart by kind and
        // never applies them.
        e.type = static_cast<InputFeedEvent::Type>(kind < InputFeedEvent::TypeCount ? kind : 0);
        using T = InputFeedEvent::Type;
        std::uint64_t u = 0, v = 0;
        bool ok = true;
        // The short kinds become ordinary KindFrameTime records, so the later passes know one form
        // only: KindFrameTimeStepFirst + 8 is 8 - 6 = +2 ticks.
        if (kind >= KindFrameTimeStepFirst) {
            rec.kind = KindFrameTime;
            rec.frameTimeChange = kind - KindFrameTimeStepFirst + FrameTimeStepLowest;
        } else if (kind == KindFrameTime) {
            ok = r.Signed(rec.frameTimeChange) && rec.frameTimeChange >= -MaxTicks &&
                 rec.frameTimeChange <= MaxTicks;
        } else if (kind == KindSceneActivate) {
            // no payload
        } else if (kind == KindEnd) {
            if (at != h.frames) return corrupt("its end is not on its last frame");
            ended = true;
        } else {
            switch (e.type) {
            case T::Key:
                // Number 0 is refused along with those from KeyCount up. Here and below the bounds
                // are tested on the unsigned value, and a failed test ends the load after the
                // switch, before the record is kept.
                ok = r.Varint(u) && (u >> 1) > 0 && (u >> 1) < static_cast<std::uint64_t>(KeyCount);
                e.a = static_cast<std::int32_t>(u >> 1);
                e.b = static_cast<std::int32_t>(u & 1);
                break;
            case T::MouseButton:
                ok = r.Varint(u) && (u >> 1) < static_cast<std::uint64_t>(MouseButtonCount);
                e.a = static_cast<std::int32_t>(u >> 1);
                e.b = static_cast<std::int32_t>(u & 1);
                break;
            case T::MousePosition:
            case T::MouseWheel:
                ok = r.Position(e.position);
                break;
            case T::TouchBegin:
            case T::TouchMove:
            case T::TouchEnd:
                ok = r.Int32(e.a) && r.Position(e.position);
                break;
            case T::TouchEndWhereItIs:
            case T::TouchCancel:
            case T::GamepadConnect:
            case T::GamepadDisconnect:
                ok = r.Int32(e.a);
                break;
            case T::GamepadButton:
                ok = r.Int32(e.a) && r.Varint(u) && (u >> 1) < static_cast<std::uint64_t>(GamepadButtonCount);
                e.b = static_cast<std::int32_t>(u >> 1);
                e.c = static_cast<std::int32_t>(u & 1);
                break;
            case T::GamepadAxis:
                ok = r.Int32(e.a) && r.Varint(u) && u < static_cast<std::uint64_t>(GamepadAxisCount) &&
                     r.Value(e.value, nullptr);
                e.b = static_cast<std::int32_t>(u);
                break;
            case T::ScriptedButton:
                ok = r.Varint(u) && (u >> 1) < static_cast<std::uint64_t>(NamedButtonCount);
                e.b = static_cast<std::int32_t>(u >> 1);
                e.c = static_cast<std::int32_t>(u & 1);
                break;
            case T::ScriptedAxis: {
                ok = r.Varint(u);
                const std::uint64_t axis = (u >> 1) & 1;
                e.b = static_cast<std::int32_t>(axis);
                if (ok && (u & 1)) {
                    // In the float form nothing may stand above the axis bit.
                    ok = (u >> 2) == 0 && r.Float(e.value);
                } else if (ok) {
                    // Mirrors ReplayRecorder::Write: the change is added to this axis's last whole
                    // step, which a raw float does not touch.
                    std::int64_t step = UnZigZag(u >> 2) + axisSteps[axis];
                    ok = step >= -32767 && step <= 32767;
                    axisSteps[axis] = static_cast<std::int32_t>(step);
                    e.value = static_cast<float>(step) / AxisSteps;
                }
                break;
            }
            case T::ReleaseAll:
                break;
            case T::ScreenSize:
                ok = r.Varint(u) && r.Varint(v) && u <= 65536 && v <= 65536;
                e.a = static_cast<std::int32_t>(u);
                e.b = static_cast<std::int32_t>(v);
                break;
            }
        }
        if (!ok) return corrupt("a broken record");
        // The end record has done its work once its frame is checked; playback takes the length
        // from the header.
        if (kind != KindEnd) decoded.push_back(rec);
    }
    if (!ended) return corrupt("it has no end");

    // Frame lengths are stored as changes; keep each record's resulting length.
    std::int64_t ticks = 0;
    for (Record& rec : decoded) {
        if (rec.kind != KindFrameTime) continue;
        ticks += rec.frameTimeChange;
        if (ticks < 0 || ticks > static_cast<std::int64_t>(MaxFrameTimeTicks))
            return corrupt("a frame length out of range");
        rec.frameTimeTicks = static_cast<std::uint32_t>(ticks);
    }

    // From here on nothing can be refused, so the new replay takes the old one's place and
    // playback goes back to frame 0.
    header = std::move(h);
    records = std::move(decoded);
    next = frameBegin = frameEnd = 0;
    frame = 0;
    frameTimeTicks = 0;
    activates = false;
    return true;
}

// Marks this frame's records as the range frameBegin to frameEnd for Feed and returns the frame's
// length. Records are in frame order, so `next` only moves forward; `frame` must not skip a
// number, or the scan would stick at the record passed over.
float ReplayPlayer::BeginFrame(float fixedFrameTime) {
    activates = false;
    frameBegin = next;
    while (next < records.size() && records[next].frame == frame) {
        const Record& rec = records[next];
        // Kept from frame to frame, as the recorder writes a length only when it changes.
        if (rec.kind == KindFrameTime) frameTimeTicks = rec.frameTimeTicks;
        if (rec.kind == KindSceneActivate) activates = true;
        ++next;
    }
    frameEnd = next;
    return frameTimeTicks == 0 ? fixedFrameTime
                               : static_cast<float>(static_cast<double>(frameTimeTicks) / TicksPerSecond);
}

// Applies the range chosen by the last BeginFrame, in recorded order, so BeginFrame must come
// first. Frame lengths and activations are passed over because BeginFrame has already used them.
void ReplayPlayer::Feed(Input& input) const {
    for (std::size_t i = frameBegin; i < frameEnd; ++i)
        if (records[i].kind < InputFeedEvent::TypeCount) input.Apply(records[i].event);
}

} // namespace Engine
