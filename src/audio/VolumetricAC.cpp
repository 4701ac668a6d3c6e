/*
 * Reflects a clip with its volume; ClipField receives both the path and the clip handle.
 */
#include "audio/VolumetricAC.h"

#include "platform/audio/AudioSourceComponent.h"
#include "platform/content/Fields.h"

namespace Orvane {

void VolumetricAC::Reflect(Engine::Fields& f) {
    Engine::AudioSourceComponent::ClipField(f, "ac", acPath, ac);
    f.Field("volume", volume);
}

} // namespace Orvane
