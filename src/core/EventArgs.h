// Event argument records: filled once by their constructor, never changed, shared by every subscriber of
// one raise. Events without data pass no record (a null pointer).
#pragma once
#include "core/EventEnums.h"
#include "platform/base/Math.h"
#include "platform/scene/Object.h"

namespace Engine {
// Only a pointer to this type is stored below, so the declaration is enough; code that reaches
// into the object must include its full definition.
class GameObject;
}

namespace Orvane {

class Player;
// Taken only by reference in a constructor declared here and defined elsewhere, so this header
// needs no complete type.
struct Vitals;

class EventArgs {
public:
    // Being virtual, this lets a record be destroyed through an EventArgs pointer, and makes the
    // type polymorphic so that dynamic_cast can recover the derived record.
    virtual ~EventArgs() = default;
};

class BossSubPhaseArgs : public EventArgs {
public:
    explicit BossSubPhaseArgs(int bossPhaseIndex) : BossPhaseIndex(bossPhaseIndex) {}
    // A const member rules out assignment, so a new value needs a new record; copy construction
    // still works.
    const int BossPhaseIndex;
};

class CoinsArgs : public EventArgs {
public:
    explicit CoinsArgs(int currentCoins) : CurrentCoins(currentCoins) {}
    const int CurrentCoins;
};

class LevelArgs : public EventArgs {
public:
    explicit LevelArgs(int levelIndex) : LevelIndex(levelIndex) {}
    const int LevelIndex;
};

class LevelUIEventArgs : public EventArgs {
public:
    explicit LevelUIEventArgs(LevelUIEvent uiEvent) : UIEvent(uiEvent) {}
    const LevelUIEvent UIEvent;
};

class MainUIEventArgs : public EventArgs {
public:
    explicit MainUIEventArgs(MainUIEvent uiEvent) : UIEvent(uiEvent) {}
    const MainUIEvent UIEvent;
};

class MoverChangeArgs : public EventArgs {
public:
    explicit MoverChangeArgs(MoverState state) : State(state) {}
    const MoverState State;
};

class ParticleHitArgs : public EventArgs {
public:
    ParticleHitArgs(float hitAngle, Engine::Vector3 hitPosition, Engine::GameObject* hitGO)
        : HitAngle(hitAngle), HitPosition(hitPosition), HitGO(hitGO) {}
    const float HitAngle;
    const Engine::Vector3 HitPosition;
    // The pointer is const, the object is not: a subscriber can change the object but cannot
    // redirect the record. Destroying the record leaves the object alone.
    Engine::GameObject* const HitGO;
};

class PickupArgs : public EventArgs {
public:
    explicit PickupArgs(Orvane::PickupType pickupType) : PickupType(pickupType) {}
    // The enum needs its namespace here because the member has the same name and would otherwise
    // clash with it inside the class.
    const Orvane::PickupType PickupType;
};

class PlayerSpawnArgs : public EventArgs {
public:
    PlayerSpawnArgs(Player* playerComponent, int playerLives)
        : PlayerComponent(playerComponent), PlayerLives(playerLives) {}
    // Not owned: the record has no destructor code that would release the player.
    Player* const PlayerComponent;
    const int PlayerLives;
};

class ScoreArgs : public EventArgs {
public:
    explicit ScoreArgs(int currentScore) : CurrentScore(currentScore) {}
    const int CurrentScore;
};

class VitalsBarChangeArgs : public EventArgs {
public:
    // All four parameters are floats, so the compiler won't catch swapped arguments. The order is
    // current before full, health before shield: (30, 100, 5, 50) means health 30 of 100 and
    // shield 5 of 50.
    VitalsBarChangeArgs(float health, float fullHealth, float shield, float fullShield)
        : CurrentHealthBar(health), CurrentFullHealthBar(fullHealth), CurrentShieldhBar(shield),
          CurrentFullShieldBar(fullShield) {}
    // Copies health, full health, shield and full shield, not the maximum values.
    explicit VitalsBarChangeArgs(const Vitals& vitals);
    const float CurrentHealthBar;
    const float CurrentFullHealthBar;
    const float CurrentShieldhBar;
    const float CurrentFullShieldBar;
};

} // namespace Orvane
