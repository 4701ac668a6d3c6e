/*
 * Ties one sound source to a scene object's life: loading content fills its settings, enabling may
 * start it, disabling stops it and destruction frees it. Reflect reads the fields, then pushes
 * them into the source, which Source() makes on first call.
 */
#include "platform/audio/AudioSourceComponent.h"

#include "platform/content/Assets.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Engine {

[[maybe_unused]] static const bool AudioSourceComponent_registered = ComponentRegistry::Register(
    AudioSourceComponent::StaticTypeName, []() -> Component* { return new AudioSourceComponent(); });

AudioSourceComponent::~AudioSourceComponent() {
    // Does nothing after OnDestroy, since the handle is stale by then.
    source.Destroy();
}

void AudioSourceComponent::ClipField(Fields& f, const char* name, std::string& path, AudioClipRef& clip) {
    f.Field(name, path);
    if (!f.Loading()) return;
    clip.reset();
    if (path.empty()) return;
    auto fail = [&](const std::string& reason) {
        if (const nlohmann::json* node = f.Find(name)) f.Child(*node, name).Fail(reason);
        f.Fail(reason);
    };
    std::string file;
    try {
        file = Content::Resolve(path);
    } catch (const ContentError&) {
        fail("the clip path \"" + path + "\" leaves the content folder");
    }
    clip = AudioClip::Load(file);
    if (!clip) fail("no clip could be read from \"" + path + "\"");
}

void AudioSourceComponent::Reflect(Fields& f) {
    AudioClipRef clip;
    ClipField(f, "clip", clipPath, clip);
    f.Field("volume", volume);
    f.Field("loop", loop);
    f.Field("playOnAwake", playOnAwake);
    if (f.Loading()) {
        if (volume < 0) volume = 0;
        AudioSource& s = Source();
        s.SetClip(clip);
        s.SetVolume(volume);
        s.SetLoop(loop);
    }
}

AudioSource& AudioSourceComponent::Source() {
    // The flag, not the handle's validity, decides: a failed Create is not tried again, and no new
    // source appears after OnDestroy.
    if (!sourceMade) {
        source = AudioSource::Create();
        sourceMade = true;
    }
    return source;
}

void AudioSourceComponent::OnEnable() {
    // Testing for a clip first spares the log line Play writes without one.
    if (playOnAwake && Source().Clip()) Source().Play();
}

void AudioSourceComponent::OnDisable() {
    // Uses the field directly, so disabling an object that never made a source does not take a
    // slot.
    source.Stop();
}

void AudioSourceComponent::OnDestroy() {
    source.Destroy();
}

} // namespace Engine
