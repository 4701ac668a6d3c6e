// An enemy that flies in from its side, stops, and then dodges in short straight hops to stay in front of
// the player: once the player lines up with it across the scrolling axis it waits a moment and hops the way
// the player was moving, inside the play field shrunk by its offsets.
//
// Timed steps compare game time with an absolute hold time, so a pause holds them and an old value left from
// an earlier life is simply in the past.
#pragma once
#include "movement/Mover.h"
#include "spawning/ISideSpawnable.h"

#include <array>
#include <span>

namespace Orvane {

class PlayerMover;

enum class ManeuverState {
    StartingMove = 0,
    Waiting = 1,
    TargetAhead = 2,
    SettingManeuverMove = 3,
    DoingManeuverMove = 4
};
std::span<const char* const> EnumNames(ManeuverState);

// The dodge directions by the side they lean to, three each. The diagonals are not unit length.
struct RamdomDirections {
    using Table = std::array<Engine::Vector2, 3>;
    static constexpr Table Rightward{{{0.5f, 0.5f}, {1, 0}, {0.5f, -0.5f}}};
    static constexpr Table Leftward{{{-0.5f, 0.5f}, {-1, 0}, {-0.5f, -0.5f}}};
    static constexpr Table Upward{{{0.5f, 0.5f}, {0, 1}, {-0.5f, 0.5f}}};
    static constexpr Table Downward{{{0.5f, -0.5f}, {0, -1}, {-0.5f, -0.5f}}};
};

class AIMover : public Mover, public ISideSpawnable {
    ENGINE_COMPONENT(AIMover)
public:
    static constexpr int MaxMoveAttempts = 5;
    // Squared distance at or below which a move has reached its target.
    static constexpr float ArrivalSqrDistance = 0.1f;

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    FourDirection InitialDirection() const override { return initialDirection; }
    void SetInitialDirection(FourDirection direction) override { initialDirection = direction; }
    Engine::GameObject& SideSpawnableGameObject() const override { return gameObject(); }
    const std::string& SideSpawnableName() const override;

    // Start-up stages 4 and 5.
    void FindMoverFieldAfterOffset();
    void CachePlayerMoverComp();

    ManeuverState CurrentManeuverState() const { return maneuverState; }
    Engine::Vector2 TargetPosition() const { return targetPosition; }
    Engine::Rect MoverField() const { return moverField; }

    float OffsetTop = 0;
    float OffsetBottom = 0;
    float OffsetLeft = 0;
    float OffsetRight = 0;

protected:
    void FindCurrentDirection() override;

private:
    Engine::Vector2 Position2D() const;
    bool IsAtTarget() const;
    bool IsInsideMoverField(Engine::Vector2 p) const;
    bool IsPlayerAligned() const;
    Engine::Vector2 FindManeuverDirection();
    Engine::Vector2 PickFrom(const RamdomDirections::Table& table);

    FourDirection initialDirection = FourDirection::Down;
    float firstMoveDistance = 0;
    float maneuverDistance = 0;
    float timeBeforeManeuver = 0;
    float timeForNextManeuver = 0;
    float avgColliderWidth = 0;
    ManeuverState maneuverState = ManeuverState::StartingMove;
    Engine::Vector2 targetPosition{};
    double holdManeuverTime = 0;
    int moveAttemptsCounter = 0;
    Engine::Rect moverField{};
    Engine::Ref<PlayerMover> playerMover;
    FourDirection playerCurrentFourDirection = FourDirection::None;
    bool isLateEnabled = false;
};

} // namespace Orvane
