/*
 * Start reads the resource once and keeps the copy in loadedText, so LoadedText() answers even
 * when the object carries no text component.
 */
#include "extras/LoadCredits.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/io/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(LoadCredits);

void LoadCredits::Start() {
    loadedText = Engine::Resources::LoadText(ResourcePath).value_or("");
    if (Engine::Text* text = gameObject().GetComponent<Engine::Text>()) text->SetText(loadedText);
}

} // namespace Quillon
