/*
 * Helpers for menus that build a screen at run time from an existing one: look up a screen's
 * entry, reach its parts by path, copy a part, then relabel it. The lookups return null when
 * nothing matches, and SetLabel accepts null, so a Child result can be passed straight to it.
 */
#include "shell/MenuScreens.h"

#include "platform/content/Instantiate.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"

namespace Orvane::MenuScreens {

// The pointer leads into the menu's own vector, so it must not be used after an entry is added to
// Canvases.
const CanvasByButton* EntryNamed(MainMenu& menu, const std::string& name) {
    for (const CanvasByButton& entry : menu.Canvases())
        if (entry.CanvasName == name) return &entry;
    return nullptr;
}

Engine::GameObject* Child(Engine::GameObject& parent, const char* path) {
    Engine::Transform* t = parent.transform.Find(path);
    return t ? &t->gameObject() : nullptr;
}

Engine::GameObject* Clone(const Engine::GameObject& original, const std::string& name) {
    Engine::Transform* parent = original.transform.parent();
    Engine::GameObject* copy = Engine::Instantiate(original, parent ? &parent->gameObject() : nullptr);
    copy->SetName(name);
    return copy;
}

void SetLabel(Engine::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponentInChildren<Engine::Text>(true)) label->SetText(text);
}

Engine::Text* AddMessageLine(Engine::GameObject& heading, float scale, const std::string& text) {
    Engine::GameObject* line = Clone(heading, "Message");
    // A line of its own under the heading's rectangle, as high as its smaller text needs.
    if (auto* rect = line->GetComponent<Engine::UIRect>()) {
        const Engine::Vector2 size = rect->sizeDelta();
        const float height = size.y * scale;
        rect->SetSizeDelta({size.x, height});
        rect->SetAnchoredPosition(rect->anchoredPosition() -
                                  Engine::Vector2{0, size.y * 0.5f + height * 0.5f + 4.0f});
    }
    Engine::Text* t = line->GetComponent<Engine::Text>();
    if (t) {
        t->fontSize *= scale;
        t->bold = false;
        t->SetText(text);
    }
    // Null when the heading has no text of its own; the copied object stays in the scene even
    // then.
    return t;
}

} // namespace Orvane::MenuScreens
