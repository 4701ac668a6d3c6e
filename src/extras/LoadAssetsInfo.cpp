/*
 * Loads the text once in Start and makes one copy of the template per line. The text is kept even
 * when the content or template is unset and no rows are made.
 */
#include "extras/LoadAssetsInfo.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/content/Instantiate.h"
#include "platform/io/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Quillon {

ENGINE_REGISTER_COMPONENT(LoadAssetsInfo);

void LoadAssetsInfo::Reflect(Engine::Fields& f) {
    f.Field("scrollContent", scrollContent);
    f.Field("lineTemplate", lineTemplate);
}

void LoadAssetsInfo::Start() {
    loadedText = Engine::Resources::LoadText(ResourcePath).value_or("");
    Engine::GameObject* content = scrollContent.Get();
    if (!content || !lineTemplate) return;
    std::size_t begin = 0;
    while (begin <= loadedText.size()) {
        std::size_t end = loadedText.find('\n', begin);
        if (end == std::string::npos) end = loadedText.size();
        std::string line = loadedText.substr(begin, end - begin);
        // Lines ending in CRLF leave a carriage return after the split at '\n'.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        begin = end + 1;
        // For "a\n", size 2, the second pass begins at 2, finds an empty rest and stops, so one
        // row is made. Blank lines in the middle still get a row, and empty text makes none.
        if (end == loadedText.size() && line.empty()) break; // the file's final line break
        Engine::GameObject* element = Engine::Instantiate(*lineTemplate.Get(), content);
        if (Engine::Text* text = element ? element->GetComponent<Engine::Text>() : nullptr)
            text->SetText(line);
    }
}

} // namespace Quillon
