/*
 * Runs a scene with an audio manager, a boss theme and an inactive boss through whole frames, and
 * watches which clip the manager's music source holds. The level's clip is captured before the
 * boss appears, so both the swap and the return are judged against the same reference. The theme
 * reacts while a frame runs, so each change of the boss's active state is followed by RunFrames
 * before anything is checked.
 */
#include "audio/BossMusic.h"

#include "agents/Boss.h"
#include "audio/AudioManager.h"
#include "audio/AudioTestWorld.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

using namespace Orvane;
using AudioTests::RunFrames;

namespace {

class BossMusicTest : public AudioTests::AudioWorld {};

TEST_F(BossMusicTest, TheBossThemePlaysWhileABossIsInPlayAndTheLevelMusicComesBack) {
    Testing::BuildScene(R"({ "objects": [
        { "name": "Audio", "components": [ { "type": "AudioManager", "backgroundMusic": "sounds/LevelMusic.json" } ] },
        { "name": "Theme", "components": [ { "type": "BossMusic", "bossMusic": "sounds/BossMusic.json" } ] },
        { "name": "Boss", "active": false, "components": [ { "type": "Boss", "bossPhases": [
            { "BossSubPhases": [ { "object": "Boss/Part", "component": "BossSubPhase" } ] } ] } ],
          "children": [ { "name": "Part", "components": [ { "type": "BossSubPhase", "health": 1,
              "boss": { "object": "Boss", "component": "Boss" } } ] } ] } ] })");
    AudioManager& audio = *AudioManager::Instance();
    audio.SetBackgroundMusic();
    // A handle onto the live source, not a snapshot: the checks below see through it the clip and
    // pause state that others change.
    Engine::AudioSource music = audio.MusicSource()->Source();
    const Engine::AudioClipRef level = music.Clip();
    ASSERT_NE(level, nullptr);
    auto* theme = Engine::World::ActiveScene().Find("Theme")->GetComponent<BossMusic>();
    Engine::GameObject* boss = Engine::World::ActiveScene().Find("Boss");
    RunFrames(2);
    EXPECT_FALSE(theme->IsPlayingBossMusic());

    boss->SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(theme->IsPlayingBossMusic());
    EXPECT_NE(music.Clip(), level);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Loop());

    // A pause while the boss leaves keeps the music paused on the level theme.
    audio.PauseMusic();
    boss->SetActive(false);
    RunFrames(1);
    EXPECT_FALSE(theme->IsPlayingBossMusic());
    EXPECT_EQ(music.Clip(), level);
    EXPECT_TRUE(music.IsPaused());
    audio.UnPauseMusic();
    // The level clip is already back in place, so lifting the pause is enough to hear it.
    EXPECT_TRUE(music.IsPlaying());
}

} // namespace
