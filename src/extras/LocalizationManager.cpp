/*
 * Start logs the language in use before any change, then compares it with DefaultLanguage, a field
 * the designer can set, and steps once if they differ.
 */
#include "extras/LocalizationManager.h"

#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/ui/Localization.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(LocalizationManager);

void LocalizationManager::Reflect(Engine::Fields& f) {
    f.Field("DefaultLanguage", DefaultLanguage);
}

void LocalizationManager::Start() {
    Engine::Log::Write(Engine::Localization::CurrentLanguage());
    if (Engine::Localization::CurrentLanguage() != DefaultLanguage) Engine::Localization::NextLanguage();
}

} // namespace Quillon
