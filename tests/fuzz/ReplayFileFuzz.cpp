// The replay reader: any bytes are a replay or one line of refusal, and a replay it accepts plays into the
// input system without harm. The first byte chooses what the rest is:
//   'F' — a whole file, read as a list's header and then loaded for play (game version "fuzz", content
//         "00000000000000ff"), so that the header's checks are reached;
//   'B' — two bytes of frame count (little-endian) and then a body, given a correct header and checksum,
//         so that the record decoder is reached past the checksum.
#include "platform/app/Replay.h"
#include "platform/input/Input.h"

#include "FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr const char* GameVersion = "fuzz";
constexpr const char* ContentHash = "00000000000000ff";

std::string Fnv1a(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::filesystem::path File() {
    static const std::filesystem::path path = Engine::DataFolder::Path() / "fuzz.replay";
    return path;
}

void Write(std::string_view bytes) {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void LoadAndPlay() {
    std::string error;
    Engine::ReplayHeader listed;
    if (!Engine::ReadReplayHeader(File(), listed, error) && error.empty()) __builtin_trap();
    error.clear();
    Engine::ReplayPlayer player;
    if (!player.Load(File(), GameVersion, ContentHash, error)) {
        // A refusal is one line.
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
        return;
    }
    if (!error.empty()) __builtin_trap();
    // The reader bounds what it accepts; a long run of empty frames is still cheap to play.
    Engine::Input input;
    while (!player.Finished()) {
        float dt = player.BeginFrame(1.0f / 60.0f);
        if (!(dt >= 0.0f && dt <= 1.0f)) __builtin_trap();
        input.BeginFeed();
        player.Feed(input);
        input.EndFeed(dt);
        player.EndFrame();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::SetUpOnce();
    if (size < 1) return 0;
    const std::string_view rest = Fuzz::Text(data + 1, size - 1);
    if (data[0] == 'F') {
        Write(rest);
    } else if (data[0] == 'B') {
        if (rest.size() < 2) return 0;
        const int frames = static_cast<unsigned char>(rest[0]) | static_cast<unsigned char>(rest[1]) << 8;
        const std::string_view body = rest.substr(2);
        nlohmann::ordered_json header = {{"format", Engine::ReplayHeader::FormatName},
                                         {"formatVersion", Engine::ReplayHeader::CurrentFormatVersion},
                                         {"gameVersion", GameVersion},
                                         {"contentHash", ContentHash},
                                         {"seed", 1},
                                         {"frames", frames},
                                         {"screenWidth", 540},
                                         {"screenHeight", 960},
                                         {"game", {{"level", 1}}},
                                         {"bodyBytes", body.size()},
                                         {"bodyHash", Fnv1a(body)}};
        Write(header.dump() + "\n" + std::string(body));
    } else {
        return 0;
    }
    LoadAndPlay();
    return 0;
}
