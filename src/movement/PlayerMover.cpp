/*
 * Steers the ship from the shared input direction and keeps its whole picture inside the player's
 * area. Start measures the sprite extents once, and each Update lets the base mover run before
 * clamping the position with them. Speed is stored within its own limits, and the player's
 * multiplier is applied only when it is read.
 */
#include "movement/PlayerMover.h"

#include "input/InputHandler.h"
#include "input/PlayerInput.h"

#include "core/ProjectConstants.h"
#include "level/CurrentMultiplier.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "space/PlayField.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(PlayerMover);

void PlayerMover::Reflect(Engine::Fields& f) {
    Mover::Reflect(f);
    f.Field("maxSpeed", maxSpeed);
    // Raises a loaded maximum that lies below the base speed, so the range used by SetCurrentSpeed
    // is never empty: speed 8 with maxSpeed 0 loads as 8 and 8.
    if (f.Loading()) maxSpeed = std::max(maxSpeed, speed);
}

void PlayerMover::Start() {
    MeasureReach();
}

void PlayerMover::MeasureReach() {
    std::vector<Engine::SpriteRenderer*> renderers;
    gameObject().GetComponentsInChildren(renderers, true);
    const Engine::Vector3 p = transform().position();
    reachLeft = reachRight = reachBottom = reachTop = 0;
    for (const Engine::SpriteRenderer* renderer : renderers) {
        Engine::Rect b = renderer->Bounds();
        // A renderer without area would otherwise let its position stretch the reach.
        if (b.width <= 0 || b.height <= 0) continue;
        // With the centre at x 2, bounds from 1.5 to 3 give a left reach of 0.5 and a right reach
        // of 1. Starting from 0 keeps a reach from going negative when a sprite lies wholly on one
        // side.
        reachLeft = std::max(reachLeft, p.x - b.xMin());
        reachRight = std::max(reachRight, b.xMax() - p.x);
        reachBottom = std::max(reachBottom, p.y - b.yMin());
        reachTop = std::max(reachTop, b.yMax() - p.y);
    }
}

void PlayerMover::Update() {
    Mover::Update();
    // Must follow the base update, so the position it leaves is corrected in the same frame.
    KeepInBoundries();
}

float PlayerMover::CurrentSpeed() const {
    // The multiplier stays out of the stored value, so the result may exceed maxSpeed while it is
    // in force.
    return currentSpeed * CurrentMultiplier::PlayerSpeedMultiplier();
}

void PlayerMover::SetCurrentSpeed(float value) {
    // Tested first because comparisons with NaN are false: it would fall through to the last
    // branch and be stored.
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
    // Input (1, 1) has length 1.41 and becomes about (0.71, 0.71), while (0.3, 0.4) stays as it
    // is, so a half push still moves slower. Zero input is never divided.
    CurrentDirection = length > 1 ? direction / length : direction;
}

void PlayerMover::KeepInBoundries() {
    PlayField* field = PlayField::Instance();
    if (!field) return;
    Engine::Rect r = field->PlayerArea();
    // An area with practically no size is ignored, as clamping to it would pin the ship to one
    // point.
    if (r.width * r.width + r.height * r.height < Directions::ZeroSqrTolerance) return;
    // An area narrower than the ship holds it at its middle.
    auto keep = [](float v, float low, float high) {
        // An area from 0 to 4 with reaches of 3 on both sides gives low 3 and high 1, so the ship
        // sits at 2.
        return low > high ? (low + high) * 0.5f : std::max(low, std::min(v, high));
    };
    Engine::Vector3 p = transform().position();
    p.x = keep(p.x, r.xMin() + reachLeft, r.xMax() - reachRight);
    p.y = keep(p.y, r.yMin() + reachBottom, r.yMax() - reachTop);
    transform().SetPosition(p);
}

} // namespace Orvane
