// A game field: an axis-aligned world rectangle that bounds one concern of the play space.
//
// Every field starts from a source rectangle (the camera's viewfield, the main background centred on the
// origin, or its own designer rectangle), trims fractions off its sides and grows it by a margin, once, at
// start-up stage 2, after the camera has published the viewfield. Collider offsets are the rectangle's world
// centre, so a field object belongs at the world origin, unrotated and unscaled.
#pragma once
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "space/SpaceEnums.h"

namespace Orvane {

class GameField : public Engine::Component {
public:
    void Reflect(Engine::Fields& f) override;
    void Awake() override;

    // The colour in which tools draw the field.
    virtual Engine::Color GizmosColor() const = 0;
    // Start-up stage 2.
    virtual void Initialize() = 0;
    // Trims the rectangle by the side fractions, grows it by `offset`, and keeps it as the boundaries.
    virtual void SetBoundriesToRect(Engine::Rect rect);
    virtual void AddRigidBody2D();
    virtual void AddBoxCollider2D();
    // Takes the source rectangle; leaves the boundaries as they are when the source is missing.
    void FindFieldBoundries();

    Engine::Rect Boundries() const { return boundries; }
    FieldSource GetFieldSource() const { return fieldSource; }

protected:
    FieldSource fieldSource = FieldSource::Viewfield;
    float offset = 0;
    float offsetTop = 0;
    float offsetBottom = 0;
    float offsetRight = 0;
    float offsetLeft = 0;
    Engine::Rect inputField{};
    Engine::Rect boundries{};
};

} // namespace Orvane
