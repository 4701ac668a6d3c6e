// What the sound bookkeeping asks of an output: start, stop, pause and level voices by number, and say
// when a voice has run out. The bookkeeping itself (sources, groups, times) lives above, the same for all.
#pragma once

namespace Engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool Audible() const = 0;
    virtual void Start(int voice, const AudioClip& clip, bool loop, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    // Whether a sounding voice has come to its end; `elapsed` is how long it has sounded unpaused.
    virtual bool Ended(int voice, const AudioClip& clip, bool loop, float elapsed) = 0;
    // Set once the output has stopped taking sound; the owner then carries on silent.
    virtual bool Failed() const { return false; }
};

} // namespace Engine
