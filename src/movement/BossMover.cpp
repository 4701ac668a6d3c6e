/*
 * Moves a boss in two phases that hand over through hasEntered: the Enter routine tweens it to its
 * station, then Update takes over its position.
 */
#include "movement/BossMover.h"

#include "level/Level.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/fx/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "space/PlayField.h"

#include <cmath>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(BossMover);

void BossMover::Reflect(Engine::Fields& f) {
    f.Field("stationX", stationX);
    f.Field("stationY", stationY);
    f.Field("entranceTime", entranceTime);
    f.Field("swayWidth", swayWidth);
    f.Field("swayPeriod", swayPeriod);
    f.Field("bobHeight", bobHeight);
    // Update divides by the period, so zero can't be let through, and a negative one would reverse
    // the sway.
    if (f.Loading() && swayPeriod <= 0) swayPeriod = 1;
}

const std::string& BossMover::SideSpawnableName() const {
    return gameObject().Name();
}

// Recomputed from the current boundary at each call, keeping the object's own z.
Engine::Vector3 BossMover::Station() const {
    const PlayField* field = PlayField::Instance();
    const Engine::Rect r = field ? field->Boundary() : Engine::Rect{};
    return {r.x + r.width * stationX, r.y + r.height * stationY, gameObject().transform.position().z};
}

void BossMover::OnEnable() {
    hasEntered = false;
    weaveTime = 0;
    // Copies switched on while the pools fill do not fly.
    if (Level::IsFinishedLoading()) StartRoutine(Enter());
}

Engine::Routine BossMover::Enter() {
    // The wave placed the boss at its side; it glides to its station, slowing as it arrives.
    co_await Engine::WaitForNextFrame{};
    StartRoutine(Engine::Tween::MoveTo(&gameObject(), Station(), entranceTime, Engine::Ease::OutQuad));
    // Waits exactly as long as the tween runs, so Update doesn't set the position while the tween
    // is still moving it.
    co_await Engine::WaitForSeconds(entranceTime);
    hasEntered = true;
}

void BossMover::Update() {
    if (!hasEntered) return;
    weaveTime += Engine::Time::deltaTime();
    const PlayField* field = PlayField::Instance();
    const Engine::Rect r = field ? field->Boundary() : Engine::Rect{};
    const float w = 6.2831853f * weaveTime / swayPeriod;
    // Offsets are added to the station, not to the last position, so errors don't build up. At a
    // quarter period sin(w) is 1 and sin(2w) is 0: the boss is at full sway with no bob, tracing a
    // figure of eight.
    Engine::Vector3 p = Station();
    p.x += std::sin(w) * swayWidth * r.width;
    p.y += std::sin(2 * w) * bobHeight * r.height;
    gameObject().transform.SetPosition(p);
}

} // namespace Orvane
