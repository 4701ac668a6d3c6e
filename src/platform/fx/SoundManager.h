// The presentation layer's music track: one looping voice that plays a clip under an identifier, pauses
// and resumes as a whole, and lets a sound go by its identifier.
//
// The track is a single audio source made on first use and kept until the world is reset; a new clip
// replaces the old one on the same voice. Without a sound device every call is silent and harmless.
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"

namespace Engine {

namespace SoundManager {

struct MusicOptions {
    bool loop = true;
    float volume = 1.0f;
    AudioMixerGroup group{};
};

// Plays `clip` on the music track under `id`, replacing whatever played there.
void PlayMusic(int id, AudioClipRef clip, const MusicOptions& options);
void PauseTrack();
// Resumes the music track after PauseTrack.
void PlayTrack();
// Stops and lets go of the sound playing under `id`; another identifier is left alone.
void FreeSound(int id);
// The identifier now on the track (0 for none), and whether the track is paused.
int PlayingId();
bool IsPaused();
// Lets the track go; the next PlayMusic makes a fresh one.
void Reset();

} // namespace SoundManager
} // namespace Engine
