/*
 * Start applies the limit once, when the component starts, and keeps no state.
 */
#include "extras/ScreenRotationgSetting.h"

#include "platform/app/Screen.h"
#include "platform/content/ComponentRegistry.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(ScreenRotationgSetting);

void ScreenRotationgSetting::Start() {
    Engine::Screen::AutorotateLandscapeOnly();
}

} // namespace Quillon
