// An audio source living on a scene object, so content can give an object a sound and game code can find it
// with the object. Content names it "AudioSource":
//
//   { "type": "AudioSource", "clip": "sounds/LevelMusic.json", "volume": 0.8, "loop": true,
//     "playOnAwake": true }
//
// The source is made on first use and freed with the component. Disabling the object stops it, as a
// silent object should not keep sounding.
#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

#include <string>

namespace Engine {

class AudioSourceComponent : public Component {
public:
    static constexpr const char* StaticTypeName = "AudioSource";
    const char* TypeName() const override { return StaticTypeName; }

    AudioSourceComponent() = default;
    AudioSourceComponent(const AudioSourceComponent&) = delete;
    AudioSourceComponent& operator=(const AudioSourceComponent&) = delete;
    ~AudioSourceComponent() override;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The engine source; empty only when every source slot of the sound service is taken.
    AudioSource& Source();

    // A clip field written as a content path ("sounds/Hit.json"); an empty path is no clip. Loading a path
    // that names no readable clip is a content error.
    static void ClipField(Fields& f, const char* name, std::string& path, AudioClipRef& clip);

private:
    AudioSource source;
    bool sourceMade = false;
    std::string clipPath;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
};

} // namespace Engine
