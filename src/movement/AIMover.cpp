/*
 * Runs a repeating dodge cycle in which FindCurrentDirection turns the present state into
 * CurrentDirection. The entry move leads to Waiting, lining up with the player starts a timed
 * pause, and the hop that follows ends back in Waiting. Two values carry the cycle across frames:
 * targetPosition tells when a move is over, holdManeuverTime when a pause is. The start-up
 * callbacks have to fill moverField and playerMover before a hop can be chosen.
 */
#include "movement/AIMover.h"

#include "agents/Player.h"
#include "core/Initializer.h"
#include "level/Level.h"
#include "movement/PlayerMover.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "space/PlayField.h"

#include <cmath>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(AIMover);

namespace {
// Listed in the order of the ManeuverState values 0 to 4, so a new or moved state needs the same
// change here.
constexpr const char* maneuverStateNames[] = {"StartingMove", "Waiting", "TargetAhead", "SettingManeuverMove",
                                              "DoingManeuverMove"};
}

std::span<const char* const> EnumNames(ManeuverState) {
    return maneuverStateNames;
}

void AIMover::Reflect(Engine::Fields& f) {
    Mover::Reflect(f);
    f.Field("InitialDirection", initialDirection);
    f.Field("firstMoveDistance", firstMoveDistance);
    f.Field("maneuverDistance", maneuverDistance);
    f.Field("timeBeforeManeuver", timeBeforeManeuver);
    f.Field("timeForNextManeuver", timeForNextManeuver);
    f.Field("avgColliderWidth", avgColliderWidth);
    f.Field("OffsetTop", OffsetTop);
    f.Field("OffsetBottom", OffsetBottom);
    f.Field("OffsetLeft", OffsetLeft);
    f.Field("OffsetRight", OffsetRight);
}

void AIMover::Awake() {
    Mover::Awake();
    Initializer::Register<&AIMover::FindMoverFieldAfterOffset>(this, StartupStage::Systems);
    Initializer::Register<&AIMover::CachePlayerMoverComp>(this, StartupStage::Links);
}

const std::string& AIMover::SideSpawnableName() const {
    return gameObject().Name();
}

// Each offset is a fraction of the field's size cut from its own side. With xMin -5, width 10,
// OffsetLeft 0.1 and OffsetRight 0.2, the mover field runs from -4 to 3. Without a play field the
// result is an empty rectangle, which no hop target can lie inside.
void AIMover::FindMoverFieldAfterOffset() {
    PlayField* field = PlayField::Instance();
    Engine::Rect p = field ? field->Boundary() : Engine::Rect{};
    float xMin = p.xMin() + p.width * OffsetLeft;
    float xMax = p.xMin() + p.width * (1 - OffsetRight);
    float yMin = p.yMin() + p.height * OffsetBottom;
    float yMax = p.yMin() + p.height * (1 - OffsetTop);
    moverField = {xMin, yMin, xMax - xMin, yMax - yMin};
}

void AIMover::CachePlayerMoverComp() {
    Level* level = Level::Instance();
    if (!level) {
        Engine::Log::Write(
            "AIMover: AIMover needs to find an instance of the level script in order to locate the "
            "player mover. AI mover was unable to find an instance of the level.");
        return;
    }
    Player* player = level->PlayerComp();
    if (!player) {
        Engine::Log::Write(
            "AIMover: AIMover needs to find an instance of the player comp to be able to coordinate "
            "the maneuver moves. It was unable to locate the player comp inside the instance of the "
            "level.");
        return;
    }
    playerMover = player->gameObject().GetComponent<PlayerMover>();
    if (!playerMover)
        Engine::Log::Write(
            "AIMover: AIMover was unable to find the player mover comp, something wrong went with "
            "caching the player mover comp inside the player script.");
}

void AIMover::Update() {
    if (!isLateEnabled) {
        maneuverState = ManeuverState::StartingMove;
        // Taken on the first update after enabling, so a position or initial direction set between
        // the two still counts.
        targetPosition =
            Position2D() + Directions::FourDirectionToVector2(initialDirection) * firstMoveDistance;
        isLateEnabled = true;
    }
    Mover::Update();
}

void AIMover::OnDisable() {
    // Every spawn from the pool starts with a fresh entry move.
    isLateEnabled = false;
}

Engine::Vector2 AIMover::Position2D() const {
    Engine::Vector3 p = transform().position();
    return {p.x, p.y};
}

// The squared limit of 0.1 is a radius of about 0.32 units, so a move may end slightly short of
// its target or past it.
bool AIMover::IsAtTarget() const {
    return (Position2D() - targetPosition).SqrMagnitude() <= ArrivalSqrDistance;
}

bool AIMover::IsInsideMoverField(Engine::Vector2 p) const {
    return p.x > moverField.xMin() && p.x < moverField.xMax() && p.y > moverField.yMin() &&
           p.y < moverField.yMax();
}

// Compares x in a vertical level and y in a horizontal one; with avgColliderWidth 0.5, a player at
// x 1.4 is aligned with an enemy at x 1.0. The caller must have checked playerMover, which is
// dereferenced here without a test.
bool AIMover::IsPlayerAligned() const {
    Engine::Vector3 player = playerMover->transform().position();
    Engine::Vector3 own = transform().position();
    if (Level::IsVertical()) return std::fabs(player.x - own.x) <= avgColliderWidth;
    if (Level::IsHorizontal()) return std::fabs(player.y - own.y) <= avgColliderWidth;
    return false;
}

void AIMover::FindCurrentDirection() {
    double now = Engine::Time::time();
    switch (maneuverState) {
    case ManeuverState::StartingMove:
        if (IsAtTarget()) {
            maneuverState = ManeuverState::Waiting;
            CurrentDirection = {};
        } else {
            CurrentDirection = Directions::FourDirectionToVector2(initialDirection);
        }
        break;
    case ManeuverState::Waiting:
        CurrentDirection = {};
        if (!playerMover) {
            Engine::Log::Write(
                "AIMover: AIMover is dependent on the player mover to operate. An AIMover was "
                "unable to find a player mover comp. Did you forget a level script with the player "
                "plugged in to it.");
            break;
        }
        if (IsPlayerAligned()) {
            // The player's direction is captured once, at the moment of alignment. Later turns
            // don't change the side of the coming hop, and moving out of line doesn't cancel it.
            playerCurrentFourDirection = playerMover->CurrentFourDirection();
            maneuverState = ManeuverState::TargetAhead;
        }
        break;
    case ManeuverState::TargetAhead:
        CurrentDirection = {};
        // holdManeuverTime serves two pauses in turn: here it still holds the rest after the last
        // hop, then it is reused for the delay before the next one. If a hop ends at 10 with
        // timeForNextManeuver 2 and timeBeforeManeuver 0.5, the next pick comes no sooner than
        // 12.5.
        if (now >= holdManeuverTime) {
            holdManeuverTime = now + timeBeforeManeuver;
            maneuverState = ManeuverState::SettingManeuverMove;
        }
        break;
    case ManeuverState::SettingManeuverMove: {
        if (now < holdManeuverTime) {
            CurrentDirection = {};
            break;
        }
        Engine::Vector2 d = FindManeuverDirection();
        // A zero pick keeps the state, so the pick is tried again next frame.
        if (!Directions::IsZero(d)) maneuverState = ManeuverState::DoingManeuverMove;
        CurrentDirection = d;
        break;
    }
    case ManeuverState::DoingManeuverMove:
        // CurrentDirection is left as the pick set it, which keeps the hop on a straight line to
        // targetPosition.
        if (IsAtTarget()) {
            maneuverState = ManeuverState::Waiting;
            holdManeuverTime = now + timeForNextManeuver;
        }
        break;
    }
}

// The side is chosen by the captured player direction. In a vertical level anything but Left, None
// included, prefers Rightward; in a horizontal one anything but Up prefers Downward.
Engine::Vector2 AIMover::FindManeuverDirection() {
    const RamdomDirections::Table* preferred = nullptr;
    const RamdomDirections::Table* fallback = nullptr;
    if (Level::IsVertical()) {
        bool left = playerCurrentFourDirection == FourDirection::Left;
        preferred = left ? &RamdomDirections::Leftward : &RamdomDirections::Rightward;
        fallback = left ? &RamdomDirections::Rightward : &RamdomDirections::Leftward;
    } else if (Level::IsHorizontal()) {
        bool up = playerCurrentFourDirection == FourDirection::Up;
        preferred = up ? &RamdomDirections::Upward : &RamdomDirections::Downward;
        fallback = up ? &RamdomDirections::Downward : &RamdomDirections::Upward;
    } else {
        return {};
    }
    Engine::Vector2 position = Position2D();
    bool preferredFits = false;
    // One fitting direction is enough to keep the preferred side. The fallback side isn't tested
    // here, so PickFrom may still find nothing in it.
    for (Engine::Vector2 d : *preferred)
        if (IsInsideMoverField(position + d * maneuverDistance)) preferredFits = true;
    return PickFrom(preferredFits ? *preferred : *fallback);
}

// Draws with repetition, so it can fail even though a direction fits: if one of three does and
// draws are even, five misses have a chance of (2/3)^5, about 13%. The caller then stays in its
// state and draws again.
Engine::Vector2 AIMover::PickFrom(const RamdomDirections::Table& table) {
    Engine::Vector2 position = Position2D();
    moveAttemptsCounter = MaxMoveAttempts;
    while (moveAttemptsCounter > 0) {
        Engine::Vector2 d =
            table[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(table.size())))];
        // Uses the table vector unscaled, so diagonal hops are shorter: with maneuverDistance 2 a
        // straight hop covers 2 units and a diagonal one about 1.41.
        targetPosition = position + d * maneuverDistance;
        --moveAttemptsCounter;
        if (IsInsideMoverField(targetPosition)) return d;
    }
    return {};
}

} // namespace Orvane
