/*
 * Scrolls the level by moving a few parent objects each frame, so that whatever hangs under them
 * comes along. Awake finds the ScrollingBackground on the same object, takes the main speed from
 * its first layer and creates the two ground parents. A later start-up stage checks that each
 * layer has its treadmill object, and Update then passes each parent to Move, which also brings it
 * back to the origin after a long way.
 */
#include "backgrounds/Treadmill.h"

#include "agents/Player.h" // Level keeps a handle to its Player
#include "backgrounds/ScrollingBackground.h"
#include "backgrounds/TransformTools.h"
#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "level/Level.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/time/Time.h"

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Treadmill);

void Treadmill::Awake() {
    instance = this;
    canProcessBackgroundLayers = true;
    ScrollingBackground* background = GetComponent<ScrollingBackground>();
    scrollingBackground = background;
    if (!background) {
        Engine::Log::Write(
            "Treadmill: was unable to find the scrolling background script, the treadmill script must be "
            "assigned to the same object which contains the scrolling background.");
    } else if (!background->BackgroundLayers().empty()) {
        // Copied once, so a later change to the first layer's Speed, such as a stop at the final
        // image, does not reach the placeholders and ground enemies.
        mainBackgroundSpeed = background->BackgroundLayers().front().Speed;
        // Must run after the stage in which ScrollingBackground::Pool creates the treadmill
        // objects.
        Initializer::Register<&Treadmill::FindIfAllLayersHaveTreadmillTransform>(this, StartupStage::Links);
    } else {
        canProcessBackgroundLayers = false;
        Engine::Log::Write(
            "Treadmill: your scrolling background script needs to have the first layer set so that the "
            "treadmill can use its settings.");
    }
    placeholders = Engine::GameObject::Create("----- Placeholders On Treadmill -----");
    groundEnemies = Engine::GameObject::Create("----- Ground Enemies On Treadmill -----");
}

// One layer without its object stops the movement of all background layers; the placeholders and
// ground enemies keep moving.
void Treadmill::FindIfAllLayersHaveTreadmillTransform() {
    ScrollingBackground* background = scrollingBackground.Get();
    if (!background) return;
    for (const BackgroundLayer& layer : background->BackgroundLayers()) {
        if (!layer.TreadmillTransform) {
            Engine::Log::Write(
                "Treadmill: can't find the treadmill transform on one of your background layers.");
            canProcessBackgroundLayers = false;
            return;
        }
    }
}

// Travel runs towards negative coordinates, so the limit is passed by falling below it. Only the
// axis of travel is tested, but the reset clears all three coordinates of the parent.
void Treadmill::Move(Engine::GameObject& hierarchy, Engine::Vector3 direction, float distance) {
    hierarchy.transform.Translate(direction * distance);
    Engine::Vector3 p = hierarchy.transform.position();
    float along = Level::IsVertical() ? p.y : p.x;
    if (along < ProjectConstants::ResettingDistance) TransformTools::ResetParentPosition(hierarchy);
}

void Treadmill::Update() {
    Engine::Vector3 direction;
    if (Level::IsVertical())
        direction = {0, -1, 0};
    else if (Level::IsHorizontal())
        direction = {-1, 0, 0};
    else
        return;
    // Scaling by frame time keeps the speed independent of the frame rate: a multiplier of 1.5 and
    // a frame of 0.02 give 0.03, so a layer with Speed 2 moves 0.06.
    const float step = speedMultiplier * Engine::Time::deltaTime();
    ScrollingBackground* background = scrollingBackground.Get();
    if (canProcessBackgroundLayers && background) {
        for (BackgroundLayer& layer : background->BackgroundLayers())
            // Layers get their treadmill objects at stage 2; until then there is nothing to move.
            if (Engine::GameObject* parent = layer.TreadmillTransform.Get())
                Move(*parent, direction, layer.Speed * step);
    }
    if (Engine::GameObject* parent = placeholders.Get()) Move(*parent, direction, mainBackgroundSpeed * step);
    if (Engine::GameObject* parent = groundEnemies.Get())
        Move(*parent, direction, mainBackgroundSpeed * step);
}

} // namespace Orvane
