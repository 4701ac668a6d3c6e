#include "space/PlayField.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIRect.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(PlayField);

void PlayField::Reflect(Engine::Fields& f) {
    GameField::Reflect(f);
    // Older scenes give the rectangle itself; it stands until a source replaces it.
    f.Field("boundary", boundries);
    f.Field("levelDisplay", levelDisplay);
}

void PlayField::Awake() {
    instance = this;
    GameField::Awake();
}

Engine::Rect PlayField::PlayerArea() const {
    Engine::Rect area = boundries;
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || levelDisplay.empty()) return area;
    const float middle = area.y + area.height * 0.5f;
    float top = area.yMax();
    for (const Engine::Ref<Engine::UIRect>& element : levelDisplay) {
        Engine::UIRect* rect = element.Get();
        if (!rect || !rect->gameObject().activeInHierarchy()) continue;
        Engine::Rect screen = rect->ScreenRect();
        Engine::Vector3 low = camera->ScreenToWorldPoint({screen.x, screen.y});
        Engine::Vector3 high = camera->ScreenToWorldPoint({screen.xMax(), screen.yMax()});
        // Only what covers the field's upper half from above counts: side panels and the controls at the
        // bottom leave the ship's ceiling alone.
        bool overField = high.x > area.xMin() && low.x < area.xMax();
        if (!overField || low.y <= middle || high.y <= low.y) continue;
        top = std::min(top, low.y);
    }
    area.height = std::max(top - area.y, 0.0f);
    return area;
}

void PlayField::Initialize() {
    FindFieldBoundries();
    AddRigidBody2D();
    AddBoxCollider2D();
}

} // namespace Orvane
