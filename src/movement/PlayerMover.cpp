/*
 * Moves the ship by player input. The base Update moves it first, then the position is clamped to
 * the play field, so the ship is not left outside at the end of the update. Speeds are stored
 * within a range fixed at load and scaled by the player's factor when read.
 */
#include "movement/PlayerMover.h"

#include "input/InputHandler.h"
#include "input/PlayerInput.h"

#include "core/ProjectConstants.h"
#include "level/CurrentMultiplier.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "space/PlayField.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(PlayerMover);

void PlayerMover::Reflect(Engine::Fields& f) {
    Mover::Reflect(f);
    f.Field("maxSpeed", maxSpeed);
    // Runs after the base has loaded speed, and keeps the range from being empty when maxSpeed is
    // missing or too low.
    if (f.Loading()) maxSpeed = std::max(maxSpeed, speed);
}

void PlayerMover::Update() {
    Mover::Update();
    KeepInBoundries();
}

float PlayerMover::CurrentSpeed() const {
    return currentSpeed * CurrentMultiplier::PlayerSpeedMultiplier();
}

void PlayerMover::SetCurrentSpeed(float value) {
    // Tested first because every comparison with NaN is false, so it would otherwise reach the
    // last branch and be stored. With speed 5 and maxSpeed 9, 12 stores 9 and 3 stores 5.
    if (std::isnan(value))
        currentSpeed = speed;
    else if (value > maxSpeed)
        currentSpeed = maxSpeed;
    else if (value < speed)
        currentSpeed = speed;
    else
        currentSpeed = value;
}

void PlayerMover::FindCurrentDirection() {
    // The level's input handler publishes the player's direction (touch, pointer, keys, pads, the pilot);
    // without one (a bare scene) the named axes steer directly. Either way a diagonal is not faster.
    Engine::Vector2 direction = PlayerInput::Direction;
    if (!InputHandler::Instance()) {
        Engine::Input& input = Engine::Input::Instance();
        direction = {input.GetAxis(Engine::NamedAxis::Horizontal),
                     input.GetAxis(Engine::NamedAxis::Vertical)};
    }
    float length = direction.Magnitude();
    // Only lengths above 1 are cut: (1, 1) becomes about (0.71, 0.71), while (0.3, 0.4) stays and
    // moves at half speed.
    CurrentDirection = length > 1 ? direction / length : direction;
}

void PlayerMover::KeepInBoundries() {
    PlayField* field = PlayField::Instance();
    if (!field) return;
    Engine::Rect r = field->Boundary();
    // A boundary of almost no size would pin the ship to a single point, so it is ignored.
    if (r.width * r.width + r.height * r.height < Directions::ZeroSqrTolerance) return;
    Engine::Vector3 p = transform().position();
    p.x = std::max(r.xMin(), std::min(p.x, r.xMax()));
    p.y = std::max(r.yMin(), std::min(p.y, r.yMax()));
    transform().SetPosition(p);
}

} // namespace Orvane
