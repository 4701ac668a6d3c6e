/*
 * Works out a field's world rectangle and builds the physics parts that cover it. Awake only books
 * Initialize for the Fields stage; there a derived class calls FindFieldBoundries, which picks the
 * source and hands it to SetBoundriesToRect. AddBoxCollider2D copies size and centre out of the
 * boundaries, so they must be found first, and a later change to them does not reach the collider.
 */
#include "space/GameField.h"

#include "backgrounds/ScrollingBackground.h"
#include "core/Initializer.h"
#include "platform/content/Fields.h"
#include "platform/physics/Collider2D.h"
#include "space/Dimensions.h"
#include "space/LevelCamera.h"

namespace Orvane {

void GameField::Reflect(Engine::Fields& f) {
    f.Field("fieldSource", fieldSource);
    f.Field("offset", offset);
    f.Field("offsetTop", offsetTop);
    f.Field("offsetBottom", offsetBottom);
    f.Field("offsetRight", offsetRight);
    f.Field("offsetLeft", offsetLeft);
    f.Field("inputField", inputField);
    f.Field("boundries", boundries);
}

void GameField::Awake() {
    Initializer::Register<&GameField::Initialize>(this, StartupStage::Fields);
}

void GameField::FindFieldBoundries() {
    Engine::Rect rect{};
    switch (fieldSource) {
    case FieldSource::Input:
        rect = inputField;
        break;
    case FieldSource::BackgroundDimensions: {
        ScrollingBackground* background = ScrollingBackground::Instance();
        // Returning before SetBoundriesToRect keeps the boundaries loaded from the scene instead
        // of replacing them with an empty rectangle.
        if (!background) return;
        rect = Dimensions::Vector2ToRect(background->MainBackgroundTemplateDimensions());
        break;
    }
    case FieldSource::Viewfield: {
        LevelCamera* camera = LevelCamera::Instance();
        if (!camera) return;
        rect = camera->Viewfield();
        break;
    }
    }
    SetBoundriesToRect(rect);
}

// The side offsets are fractions of the source size, while offset is in world units. With x 0,
// width 10, offsetLeft 0.1, offsetRight 0.2 and offset 1, the trimmed sides are 1 and 8, and the
// result starts at 0 with width 9.
void GameField::SetBoundriesToRect(Engine::Rect rect) {
    float left = rect.x + rect.width * offsetLeft;
    float right = rect.x + rect.width * (1 - offsetRight);
    float bottom = rect.y + rect.height * offsetBottom;
    float top = rect.y + rect.height * (1 - offsetTop);
    boundries = {left - offset, bottom - offset, right - left + 2 * offset, top - bottom + 2 * offset};
}

void GameField::AddRigidBody2D() {
    auto* body = gameObject().AddComponent<Engine::Rigidbody2D>();
    body->bodyType = Engine::RigidbodyType2D::Kinematic;
}

void GameField::AddBoxCollider2D() {
    auto* box = gameObject().AddComponent<Engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = boundries.Size();
    box->offset = boundries.Center();
    box->RefreshShape();
}

} // namespace Orvane
