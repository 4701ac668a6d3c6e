// The game's own sounds: every recipe loads cleanly, sounds at a healthy level without clipping and
// lasts as long as its use allows. Set ORVANE_SOUND_DUMP=<dir> to also write each one as a WAV to listen to.
#include "AudioTestSupport.h"

#include <cstdlib>
#include <filesystem>

namespace Engine::Testing {
namespace {

namespace fs = std::filesystem;

TEST_F(HeadlessAudio, ShippedSoundsLoadAtHealthyLevelsAndLengths) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"PlayerShot", 0.05f, 0.2f},   {"EnemyShot", 0.05f, 0.25f},
        {"MissileLaunch", 0.2f, 0.8f}, {"Hit", 0.03f, 0.2f},
        {"ShieldHit", 0.1f, 0.5f},     {"ExplosionSmall", 0.2f, 0.8f},
        {"ExplosionBig", 0.6f, 2.0f},  {"Pickup", 0.2f, 0.6f},
        {"Heal", 0.3f, 1.0f},          {"WeaponUpgrade", 0.3f, 1.0f},
        {"Coin", 0.1f, 0.5f},          {"Point", 0.03f, 0.2f},
        {"Life", 0.5f, 1.5f},          {"DetonatorWarning", 0.3f, 1.0f},
        {"LevelComplete", 1.5f, 5.0f}, {"GameOver", 2.0f, 6.0f},
        {"UIClick", 0.01f, 0.1f},      {"UISelect", 0.05f, 0.25f},
        {"UIBack", 0.05f, 0.25f},      {"UIToggle", 0.03f, 0.15f},
        {"MenuMusic", 10.0f, 30.0f},   {"LevelMusic", 10.0f, 30.0f},
    };
    const char* dump = std::getenv("ORVANE_SOUND_DUMP");
    const fs::path dir = fs::path(ContentDir()) / "sounds";
    for (const Case& c : cases) {
        Log::Clear();
        AudioClipRef clip = AudioClip::Load(dir / (std::string(c.name) + ".json"));
        ASSERT_TRUE(clip) << c.name << ": " << (Log::Lines().empty() ? "" : Log::Lines()[0]);
        EXPECT_EQ(Log::Count(), 0u) << c.name << ": " << Log::Lines()[0];
        EXPECT_GE(clip->Length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->Length(), c.maxSeconds) << c.name;
        EXPECT_LE(clip->Peak(), 0.9f) << c.name;
        EXPECT_GE(clip->Peak(), 0.3f) << c.name;
        if (dump) clip->WriteWav(fs::path(dump) / (std::string(c.name) + ".wav"));
    }
}

} // namespace
} // namespace Engine::Testing
