/*
 * Runs the music on a single static track, which holds the audio source, the identifier and the
 * pause flag. PlayMusic makes the source when there is none and reuses it afterwards; FreeSound
 * stops it but keeps it, and Reset destroys it.
 */
#include "platform/fx/SoundManager.h"

#include "platform/audio/AudioSource.h"

namespace Engine::SoundManager {

namespace {
struct Track {
    AudioSource source;
    int id = 0;
    bool paused = false;
};
Track& track() {
    static Track t;
    return t;
}
} // namespace

void PlayMusic(int id, AudioClipRef clip, const MusicOptions& options) {
    Track& t = track();
    if (!t.source) t.source = AudioSource::Create();
    // Set before the source is checked, so PlayingId and IsPaused answer alike when no source
    // could be made.
    t.id = id;
    t.paused = false;
    if (!t.source) return;
    t.source.Stop();
    t.source.SetOutputGroup(options.group);
    t.source.SetClip(std::move(clip));
    t.source.SetLoop(options.loop);
    t.source.SetVolume(options.volume);
    t.source.Play();
}

void PauseTrack() {
    Track& t = track();
    t.paused = true;
    if (t.source) t.source.Pause();
}

void PlayTrack() {
    Track& t = track();
    t.paused = false;
    if (t.source) t.source.UnPause();
}

void FreeSound(int id) {
    Track& t = track();
    // 0 marks an empty track, so it never counts as a match.
    if (id == 0 || t.id != id) return;
    if (t.source) t.source.Stop();
    t.id = 0;
    t.paused = false;
}

int PlayingId() {
    return track().id;
}

bool IsPaused() {
    return track().paused;
}

void Reset() {
    Track& t = track();
    if (t.source) t.source.Destroy();
    t = Track{};
}

} // namespace Engine::SoundManager
