// A replay file: what the recorder heard comes back out of the player on the same frames, with the same
// frame lengths; a file that is not a replay of this game and content is refused with one line.
#include "platform/app/Replay.h"
#include "platform/input/Input.h"

#include "../io/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Engine::GamepadAxis;
using Engine::GamepadButton;
using Engine::Input;
using Engine::Key;
using Engine::MouseButton;
using Engine::NamedAxis;
using Engine::NamedButton;
using Engine::Vector2;

constexpr float Fixed = 1.0f / 60.0f;

// All of the input a game can read, as text, so two inputs compare in one line and a difference shows.
std::string Snapshot(const Input& in) {
    std::string s;
    auto add = [&s](auto v) { s += std::to_string(v) + ","; };
    for (Key k : {Key::A, Key::Space, Key::Left, Key::Escape, Key::Return}) {
        add(in.GetKey(k));
        add(in.GetKeyDown(k));
        add(in.GetKeyUp(k));
    }
    add(in.MousePosition().x);
    add(in.MousePosition().y);
    add(in.MouseWheel().y);
    add(in.GetMouseButton(MouseButton::Left));
    add(in.GetMouseButtonDown(MouseButton::Left));
    add(in.TouchCount());
    for (int i = 0; i < in.TouchCount(); ++i) {
        Engine::Touch t = in.GetTouch(i);
        add(t.fingerId);
        add(t.position.x);
        add(t.position.y);
        add(static_cast<int>(t.phase));
    }
    add(in.GamepadCount());
    add(in.GetGamepadButton(0, GamepadButton::South));
    add(in.GetGamepadAxis(0, GamepadAxis::LeftX));
    add(in.GetAxis(NamedAxis::Horizontal));
    add(in.GetAxis(NamedAxis::Vertical));
    for (NamedButton b : {NamedButton::Fire1, NamedButton::Submit, NamedButton::Cancel}) {
        add(in.GetButton(b));
        add(in.GetButtonDown(b));
        add(in.GetButtonUp(b));
    }
    add(in.NavigateUp());
    add(in.ScreenWidth());
    add(in.ScreenHeight());
    return s;
}

// One frame of a made-up session: what the sources feed on frame f, and the frame's real length.
struct Session {
    static float FrameTime(int f) {
        if (f < 20) return Fixed;
        if (f < 40) return 0.0123456f + 0.0001f * static_cast<float>(f % 7); // a window's uneven frames
        if (f < 50) return 0.5f;                                             // a stall
        return Fixed;
    }
    static void Feed(int f, Input& in) {
        in.SetScreenSize(540, 960);
        if (f == 1) in.SetKey(Key::Space, true);
        if (f == 3) in.SetKey(Key::Space, false);
        if (f == 4) { // pressed and let go inside one frame
            in.SetKey(Key::Return, true);
            in.SetKey(Key::Return, false);
        }
        if (f >= 5 && f < 30) in.SetKey(Key::Left, true); // held: heard once
        if (f == 30) in.SetKey(Key::Left, false);
        in.SetMousePosition({10.0f + static_cast<float>(f / 3), 20.5f});
        if (f >= 52 && f < 56) { // a fast mouse and pad: several reports in one frame, the last one holds
            in.SetMousePosition({300, 400});
            in.SetScriptedAxis(NamedAxis::Horizontal, 0.25f);
            in.SetMousePosition({301.0f + static_cast<float>(f), 402});
            if (f == 53) in.SetMouseButton(MouseButton::Right, true); // pressed where the mouse is now
            if (f == 55) in.SetMouseButton(MouseButton::Right, false);
            in.SetMousePosition({310.0f + static_cast<float>(f), 403});
            in.SetScriptedAxis(NamedAxis::Horizontal, -0.75f + 0.125f * static_cast<float>(f - 52));
        }
        if (f == 7) in.SetMouseButton(MouseButton::Left, true);
        if (f == 9) in.SetMouseButton(MouseButton::Left, false);
        if (f == 8) in.AddMouseWheel({0, -1.5f});
        if (f == 10) in.TouchBegin(3, {100, 200});
        if (f > 10 && f < 16) in.TouchMove(3, {100.0f + static_cast<float>(f), 200});
        if (f == 16) in.TouchEnd(3, {130, 210});
        if (f == 17) {
            in.TouchBegin(5, {1, 2});
            in.TouchEnd(5); // a tap shorter than a frame
        }
        if (f == 18) in.TouchBegin(6, {3, 4});
        if (f == 19) in.TouchCancel(6);
        if (f == 12) in.ConnectGamepad(77);
        if (f == 13) in.SetGamepadButton(77, GamepadButton::South, true);
        if (f >= 14 && f < 40) in.SetGamepadAxis(77, GamepadAxis::LeftX, static_cast<float>(f % 5) / 5.0f);
        if (f == 24) in.SetGamepadAxis(77, GamepadAxis::RightTrigger, 12345.0f / 32767.0f);
        if (f == 41) in.DisconnectGamepad(77);
        // A pilot's stick: whole pad steps, and one value that is not.
        if (f >= 20 && f < 60) {
            in.SetScriptedAxis(NamedAxis::Horizontal, std::round(std::sin(f * 0.3f) * 32767.0f) / 32767.0f);
            in.SetScriptedAxis(NamedAxis::Vertical, f == 33 ? 0.123456789f : -0.5f);
            in.SetScriptedButton(NamedButton::Fire1, f % 4 < 2);
        }
        if (f == 45) in.ReleaseAll();
        if (f == 50) in.SetScreenSize(960, 540);
    }
    static constexpr int Frames = 70;
};

class ReplayTest : public ::testing::Test {
protected:
    // Records Session into `file`; returns the snapshots and frame lengths the recorded run saw.
    void Record(const std::filesystem::path& file, std::vector<std::string>& seen, std::vector<float>& times,
                nlohmann::ordered_json game = {{"level", 1}}) {
        Input in;
        Engine::ReplayRecorder recorder;
        recorder.Start(in);
        for (int f = 0; f < Session::Frames; ++f) {
            float dt = recorder.BeginFrame(Session::FrameTime(f), Fixed);
            in.BeginFeed();
            Session::Feed(f, in);
            in.EndFeed(dt);
            seen.push_back(Snapshot(in));
            times.push_back(dt);
            recorder.EndFrame();
        }
        recorder.Stop();
        Engine::ReplayHeader header;
        header.gameVersion = "1.2";
        header.contentHash = "00000000000000aa";
        header.seed = 99;
        header.screenWidth = 540;
        header.screenHeight = 960;
        header.game = std::move(game);
        std::string error;
        ASSERT_TRUE(recorder.Save(file, header, error)) << error;
    }

    std::string Load(const std::filesystem::path& file, Engine::ReplayPlayer& player) {
        std::string error;
        return player.Load(file, "1.2", "00000000000000aa", error) ? std::string() : error;
    }

    Testing::TempFolder temp;
};

TEST_F(ReplayTest, PlaybackFeedsTheSameInputWithTheSameFrameLengthsOnEveryFrame) {
    std::filesystem::path file = temp.Path() / "sub" / "run.replay"; // the folder is made
    std::vector<std::string> seen;
    std::vector<float> times;
    Record(file, seen, times);

    Engine::ReplayPlayer player;
    ASSERT_EQ(Load(file, player), "");
    EXPECT_EQ(player.Header().frames, Session::Frames);
    EXPECT_EQ(player.Header().seed, 99u);
    EXPECT_EQ(player.Header().game.value("level", 0), 1);
    Input in;
    for (int f = 0; f < Session::Frames; ++f) {
        ASSERT_FALSE(player.Finished());
        float dt = player.BeginFrame(Fixed);
        in.BeginFeed();
        player.Feed(in);
        in.EndFeed(dt);
        EXPECT_EQ(dt, times[static_cast<std::size_t>(f)]) << "frame " << f;
        EXPECT_EQ(Snapshot(in), seen[static_cast<std::size_t>(f)]) << "frame " << f;
        player.EndFrame();
    }
    EXPECT_TRUE(player.Finished());
    // Uneven lengths are played in whole half milliseconds, the fixed one as itself.
    EXPECT_EQ(times[0], Fixed);
    EXPECT_FLOAT_EQ(times[20], 0.013f);
    EXPECT_FLOAT_EQ(times[22], 0.0125f);
    EXPECT_FLOAT_EQ(times[45], 0.5f);
}

TEST_F(ReplayTest, OnlyChangesAreStored) {
    // A held key, a still mouse and an unmoved stick over a long run cost nothing per frame.
    std::filesystem::path file = temp.Path() / "idle.replay";
    Input in;
    Engine::ReplayRecorder recorder;
    recorder.Start(in);
    const int frames = 60 * 60 * 4;
    for (int f = 0; f < frames; ++f) {
        float dt = recorder.BeginFrame(Fixed, Fixed);
        in.BeginFeed();
        in.SetKey(Key::Space, true);
        in.SetMousePosition({5, 5});
        in.SetScriptedAxis(NamedAxis::Horizontal, 0.5f);
        in.EndFeed(dt);
        recorder.EndFrame();
    }
    EXPECT_LT(recorder.BodySize(), 32u);
    std::string error;
    ASSERT_TRUE(recorder.Save(file, {}, error)) << error;
    EXPECT_LT(std::filesystem::file_size(file), 1024u);

    // A mouse that reports sixteen times a frame costs one position a frame.
    const std::size_t idle = recorder.BodySize();
    for (int f = 0; f < 600; ++f) {
        float dt = recorder.BeginFrame(Fixed, Fixed);
        in.BeginFeed();
        for (int report = 0; report < 16; ++report)
            in.SetMousePosition({static_cast<float>(f * 16 + report), 5});
        in.EndFeed(dt);
        recorder.EndFrame();
    }
    EXPECT_LE(recorder.BodySize() - idle, 600u * 9u + 8u); // a position is an op and two floats

    // A pad that reports its two stick axes in turn, four times a frame, costs two values a frame.
    const std::size_t moved = recorder.BodySize();
    in.BeginFeed();
    in.ConnectGamepad(3);
    in.EndFeed(Fixed);
    for (int f = 0; f < 600; ++f) {
        float dt = recorder.BeginFrame(Fixed, Fixed);
        in.BeginFeed();
        for (int report = 0; report < 4; ++report) {
            in.SetGamepadAxis(3, GamepadAxis::LeftX, static_cast<float>((f * 4 + report) % 100) / 100.0f);
            in.SetGamepadAxis(3, GamepadAxis::LeftY, -static_cast<float>((f * 4 + report) % 90) / 100.0f);
        }
        in.EndFeed(dt);
        recorder.EndFrame();
    }
    // An axis record: op, device, axis and a value of at most a varint tag and a float.
    EXPECT_LE(recorder.BodySize() - moved, 600u * 2u * 8u + 16u);
}

TEST_F(ReplayTest, EachKindOfBadFileIsRefusedWithOneLine) {
    std::filesystem::path good = temp.Path() / "good.replay";
    std::vector<std::string> seen;
    std::vector<float> times;
    Record(good, seen, times);
    const std::string bytes = Testing::ReadBytes(good);
    const std::size_t newline = bytes.find('\n');
    ASSERT_NE(newline, std::string::npos);
    const auto header = nlohmann::json::parse(bytes.substr(0, newline));
    const std::string body = bytes.substr(newline + 1);
    auto withHeader = [&body](nlohmann::json h) { return h.dump() + "\n" + body; };
    auto changed = [&header](const char* key, nlohmann::json value) {
        nlohmann::json h = header;
        h[key] = std::move(value);
        return h;
    };
    std::string flipped = bytes;
    flipped[newline + 1 + body.size() / 2] ^= 0x5a;

    struct Case {
        const char* name;
        std::string content;
        const char* expected; // in the error line
    };
    const Case cases[] = {
        {"an older format version", withHeader(changed("formatVersion", 1)), "format version 1"},
        {"a newer format version", withHeader(changed("formatVersion", 3)), "format version 3"},
        {"other game version", withHeader(changed("gameVersion", "1.3")), "game version 1.3"},
        {"other content", withHeader(changed("contentHash", "00000000000000bb")), "other content"},
        {"cut in the body", bytes.substr(0, bytes.size() - 9), "truncated"},
        {"cut in the header", bytes.substr(0, newline / 2), "truncated"},
        {"a changed byte", flipped, "corrupt"},
        {"bytes added", bytes + "xyz", "corrupt"},
        {"a header that is not JSON", "{\"format\": \"orvane-replay\", \n" + body, "corrupt"},
        {"a header field missing", withHeader([&] {
             nlohmann::json h = header;
             h.erase("seed");
             return h;
         }()),
         "corrupt"},
        {"a header field of the wrong type", withHeader(changed("frames", "many")), "corrupt"},
        // Numbers that no cast could hold, or of the wrong sign: refused, never read through a conversion.
        {"a format version beyond any integer", withHeader(changed("formatVersion", 1e300)), "corrupt"},
        {"a fractional format version", withHeader(changed("formatVersion", 1.5)), "corrupt"},
        {"a negative seed", withHeader(changed("seed", -5)), "corrupt"},
        {"a frame count near the largest integer", withHeader(changed("frames", INT64_MAX)), "corrupt"},
        {"a screen wider than any", withHeader(changed("screenWidth", 1e20)), "corrupt"},
        {"a negative body length", withHeader(changed("bodyBytes", -1)), "corrupt"},
        {"not a replay", "{\"SavedLevels\": []}\n", "not a replay"},
        {"a format name of another type", withHeader(changed("format", 88120)), "not a replay"},
        {"empty", "", "truncated"},
    };
    for (const Case& c : cases) {
        std::filesystem::path file = temp.Path() / "bad.replay";
        Testing::WriteBytes(file, c.content);
        Engine::ReplayPlayer player;
        std::string error = Load(file, player);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
        EXPECT_NE(error.find("bad.replay"), std::string::npos) << c.name << ": " << error;
        // The replay list reads the same headers: a bad one is an answer there too, never a thrown error.
        Engine::ReplayHeader listed;
        std::string why;
        EXPECT_NO_THROW(Engine::ReadReplayHeader(file, listed, why)) << c.name;
    }
    Engine::ReplayPlayer player;
    EXPECT_NE(Load(temp.Path() / "missing.replay", player), "");
}

TEST_F(ReplayTest, ABrokenBodyWithAMatchingChecksumIsRefusedOrPlayedNeverCrashes) {
    // The checksum catches damage; a body made wrong on purpose must still be read safely.
    std::filesystem::path good = temp.Path() / "good.replay";
    std::vector<std::string> seen;
    std::vector<float> times;
    Record(good, seen, times);
    const std::string bytes = Testing::ReadBytes(good);
    const std::size_t newline = bytes.find('\n');
    nlohmann::json header = nlohmann::json::parse(bytes.substr(0, newline));
    const std::string body = bytes.substr(newline + 1);
    auto fnv = [](const std::string& s) {
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : s)
            h = (h ^ c) * 1099511628211ull;
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
        return std::string(text);
    };
    std::mt19937 random(5);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::string broken = body;
        if (round % 3 == 0) broken.resize(random() % broken.size());
        for (int n = 0; n < 1 + round % 4; ++n)
            broken[random() % broken.size()] = static_cast<char>(random());
        header["bodyBytes"] = broken.size();
        header["bodyHash"] = fnv(broken);
        std::filesystem::path file = temp.Path() / "made.replay";
        Testing::WriteBytes(file, header.dump() + "\n" + broken);
        Engine::ReplayPlayer player;
        std::string error = Load(file, player);
        if (!error.empty()) {
            ++refused;
            EXPECT_NE(error.find("corrupt"), std::string::npos) << error;
            continue;
        }
        Input in; // what decoded plays without harm
        while (!player.Finished()) {
            float dt = player.BeginFrame(Fixed);
            EXPECT_GE(dt, 0.0f);
            in.BeginFeed();
            player.Feed(in);
            in.EndFeed(dt);
            player.EndFrame();
        }
    }
    EXPECT_GT(refused, 200);
}

TEST(ContentHashTest, ChangesWithAnyFileAndOnlyThen) {
    Testing::TempFolder root;
    std::filesystem::create_directories(root.Path() / "scenes");
    Testing::WriteBytes(root.Path() / "build.json", "{}");
    Testing::WriteBytes(root.Path() / "scenes" / "A.json", "[1]");
    const std::string first = Engine::ContentHash(root.Path());
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(Engine::ContentHash(root.Path()), first);
    Testing::WriteBytes(root.Path() / "scenes" / "A.json", "[2]");
    const std::string edited = Engine::ContentHash(root.Path());
    EXPECT_NE(edited, first);
    std::filesystem::rename(root.Path() / "scenes" / "A.json", root.Path() / "scenes" / "B.json");
    EXPECT_NE(Engine::ContentHash(root.Path()), edited);
}

} // namespace
