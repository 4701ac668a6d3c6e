/*
 * Compares the current boss with the last one seen in each late update and swaps the clip on the
 * audio manager's music source when a fight begins or ends. The level's clip is remembered at the
 * first swap and handed back at the second.
 */
#include "audio/BossMusic.h"

#include "agents/Boss.h"
#include "audio/AudioManager.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(BossMusic);

void BossMusic::Reflect(Engine::Fields& f) {
    Engine::AudioSourceComponent::ClipField(f, "bossMusic", bossMusicPath, bossMusic);
}

void BossMusic::LateUpdate() {
    Boss* boss = Boss::Current();
    if (boss == shownBoss.Get()) return;
    shownBoss = boss;
    // A boss replaced directly by another matches neither branch, so the theme plays on without
    // restarting.
    if (boss && !isPlayingBossMusic) {
        AudioManager* audio = AudioManager::Instance();
        Engine::AudioSourceComponent* music = audio ? audio->MusicSource() : nullptr;
        if (!music || !bossMusic) return;
        // Taken before Switch, which overwrites the source's clip.
        levelMusic = music->Source().Clip();
        Switch(bossMusic);
        isPlayingBossMusic = true;
    } else if (!boss && isPlayingBossMusic) {
        Switch(levelMusic);
        isPlayingBossMusic = false;
    }
}

void BossMusic::Switch(const Engine::AudioClipRef& clip) {
    AudioManager* audio = AudioManager::Instance();
    Engine::AudioSourceComponent* music = audio ? audio->MusicSource() : nullptr;
    if (!music) return;
    Engine::AudioSource& source = music->Source();
    // A paused game keeps its music paused; the new clip waits for the resume.
    const bool paused = source.IsPaused();
    source.Stop();
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    if (paused) source.Pause();
}

} // namespace Orvane
