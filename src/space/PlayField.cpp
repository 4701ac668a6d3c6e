#include "space/PlayField.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(PlayField);

void PlayField::Reflect(Engine::Fields& f) {
    GameField::Reflect(f);
    // Older scenes give the rectangle itself; it stands until a source replaces it.
    f.Field("boundary", boundries);
}

void PlayField::Awake() {
    instance = this;
    GameField::Awake();
}

void PlayField::Initialize() {
    FindFieldBoundries();
    AddRigidBody2D();
    AddBoxCollider2D();
}

} // namespace Orvane
