/*
 * Every call here acts on the one AudioWorld. Opening installs the silent backend first and
 * replaces it only once a mixer device has opened, so both silent outcomes leave a usable output
 * behind.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioWorld.h"
#include "platform/audio/HeadlessBackend.h"
#include "platform/audio/MixerBackend.h"
#include "platform/base/Log.h"

#include <string>

namespace Engine {

bool AudioDevice::Open(bool headless) {
    AudioWorld& world = AudioWorld::Get();
    world.Reset();
    world.SetBackend(std::make_unique<HeadlessBackend>());
    if (headless) return false;
    std::string reason;
    auto mixer = MixerBackend::Open(AudioWorld::MaxVoices, reason);
    if (!mixer) {
        Log::Write("AudioDevice: no sound device (" + reason + "); the game runs silent");
        return false;
    }
    world.SetBackend(std::move(mixer));
    return true;
}

void AudioDevice::Close() {
    AudioWorld& world = AudioWorld::Get();
    // Reset runs before the swap so that voices stop on the output that is playing them.
    world.Reset();
    world.SetBackend(std::make_unique<HeadlessBackend>());
}

void AudioDevice::Update(float deltaTime) {
    AudioWorld::Get().Update(deltaTime);
}
bool AudioDevice::IsAudible() {
    return AudioWorld::Get().Backend().Audible();
}
int AudioDevice::ActiveVoices() {
    return AudioWorld::Get().ActiveVoices();
}

} // namespace Engine
