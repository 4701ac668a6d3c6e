// The sound service: opens the output once at start-up and advances every source once per frame.
// Sound is never required: with --headless, or when the device is missing or fails later, the service
// runs silent and keeps every source's state (playing, time, finished) exactly as it would sound, which
// is also what tests read. Closing stops everything and empties all sources, groups and mixers.
#pragma once

namespace Engine {

class AudioDevice {
public:
    // True when sound is audible; otherwise silent, with one log line if a device was wanted but failed.
    static bool Open(bool headless);
    static void Close();
    // Once per frame with unscaled frame time: sound goes on while the game is paused.
    static void Update(float deltaTime);
    static bool IsAudible();
    // Voices sounding now, one-shots included.
    static int ActiveVoices();
};

} // namespace Engine
