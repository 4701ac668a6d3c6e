/*
 * Ends silent voices by elapsed time alone; a looping voice never ends here.
 */
#include "platform/audio/HeadlessBackend.h"

#include "platform/audio/AudioClip.h"

namespace Engine {

bool HeadlessBackend::Ended(int, const AudioClip& clip, bool loop, float elapsed) {
    return !loop && elapsed >= clip.Length();
}

} // namespace Engine
