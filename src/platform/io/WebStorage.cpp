#include "platform/io/WebStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::WebStorage {

#ifdef __EMSCRIPTEN__
const char* DataFolder() {
    return "/persist";
}

void Persist() {
    // web/pre.js mounts the folder and keeps at most one sync running, queueing the next one.
    EM_ASM({
        if (Module.orvanePersist) Module.orvanePersist();
    });
}
#else
const char* DataFolder() {
    return "";
}

void Persist() {}
#endif

} // namespace Engine::WebStorage
