#include "platform/audio/MixerBackend.h"

#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>

namespace Engine {

std::unique_ptr<MixerBackend> MixerBackend::Open(int voices, std::string& reason) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: clips are kept in exactly this format and handed over without conversion.
    if (Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, AudioClip::Channels, 1024, nullptr, 0) !=
        0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG); // without Vorbis only OGG files fail, each with its own line
    Mix_AllocateChannels(voices);
    return std::unique_ptr<MixerBackend>(new MixerBackend(voices));
}

MixerBackend::~MixerBackend() {
    AudioClip::StopSynthesis(); // no chunk is made for a device that is going
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::Start(int voice, const AudioClip& clip, bool loop, float gain) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.DeviceChunk());
    started[static_cast<std::size_t>(voice)] = false;
    if (!chunk) return;
    SetGain(voice, gain);
    started[static_cast<std::size_t>(voice)] = Mix_PlayChannel(voice, chunk, loop ? -1 : 0) == voice;
}

void MixerBackend::Stop(int voice) {
    if (started[static_cast<std::size_t>(voice)]) Mix_HaltChannel(voice);
    started[static_cast<std::size_t>(voice)] = false;
}

void MixerBackend::Pause(int voice) {
    Mix_Pause(voice);
}
void MixerBackend::Resume(int voice) {
    Mix_Resume(voice);
}

void MixerBackend::SetGain(int voice, float gain) {
    // Channel volumes top out at full level; louder requests play at full level.
    int volume = static_cast<int>(std::lround(std::fmin(std::fmax(gain, 0.0f), 1.0f) * MIX_MAX_VOLUME));
    Mix_Volume(voice, volume);
}

bool MixerBackend::Ended(int voice, const AudioClip& clip, bool loop, float elapsed) {
    // A voice the device never took (no samples) keeps time like the silent output. A loop whose clip was
    // still being synthesised when it started sounds from the frame the clip is ready.
    if (!started[static_cast<std::size_t>(voice)]) {
        if (loop && clip.IsRendered())
            if (auto* chunk = static_cast<Mix_Chunk*>(clip.DeviceChunk()))
                started[static_cast<std::size_t>(voice)] = Mix_PlayChannel(voice, chunk, -1) == voice;
        return !loop && elapsed >= clip.Length();
    }
    if (!Mix_Playing(voice)) {
        started[static_cast<std::size_t>(voice)] = false;
        return true;
    }
    if (!loop && elapsed > clip.Length() + StallSeconds) {
        failed = true;
        return true;
    }
    return false;
}

} // namespace Engine
