// The per-level controller: creates and respawns the player's ship, counts lives, score and coins, and
// announces the level's start, end and game over.
#pragma once
#include "core/CoreDelegate.h"
#include "core/EventArgs.h"
#include "platform/base/Math.h"
#include "platform/content/Assets.h"
#include "platform/scene/Component.h"

#include <span>

namespace Orvane {

class Player;

// The values match positions in the name lists behind EnumNames, so both must keep the same order.
enum class LevelType { VerticalScrolling2D = 0, HorizontalScrolling2D = 1 };
enum class PlayerSource { ByLevel = 0, ByGameManager = 1 };
std::span<const char* const> EnumNames(LevelType);
std::span<const char* const> EnumNames(PlayerSource);

class Level : public Engine::Component {
    ENGINE_COMPONENT(Level)
public:
    static Level* Instance() { return instance.Get(); }
    static bool IsVertical() { return isVertical; }
    static bool IsHorizontal() { return isHorizontal; }
    static bool Is2D() { return is2D; }
    static bool IsFinishedLoading() { return isFinishedLoading; }
    static void SetIsFinishedLoading(bool value) { isFinishedLoading = value; }
    static float SpaceBetweenIndices() { return spaceBetweenIndices; }
    static void SetSpaceBetweenIndices(float value) { spaceBetweenIndices = value; }
    static bool IsUsingInfiniteSpawner() { return isUsingInfiniteSpawner; }
    static void SetIsUsingInfiniteSpawner(bool value) { isUsingInfiniteSpawner = value; }

    // OnPlayerSpawn and OnPlayerLivesChange carry the ship and the lives left; OnLevelEnd and
    // OnGameOver carry a null argument pointer, which listeners must not read.
    CoreEvent OnPlayerSpawn;
    CoreEvent OnPlayerLivesChange;
    CoreEvent OnLevelStart;
    CoreEvent OnLevelEnd;
    CoreEvent OnGameOver;
    CoreEvent OnScoreChange;
    CoreEvent OnCoinsChange;

    void Reflect(Engine::Fields& f) override;
    void Awake() override;
    void OnDestroy() override;

    int PlayerLives() const { return playerLives; }
    void SetPlayerLives(int value);
    int PlayerMaxLives() const { return playerMaxLives; }
    float SpaceBetween2DDepthIndices() const { return spaceBetween2DDepthIndices; }
    LevelType GetLevelType() const { return levelType; }
    // The ship in play, null before creation or once it is gone; not the playerComp template
    // below.
    Player* PlayerComp() const;
    void SetPlayerComp(Player* player);
    int PlayerDepthIndex() const { return playerDepthIndex; }
    bool IsPlayerAlive() const { return isPlayerAlive; }
    bool IsGameOver() const { return isGameOver; }
    Engine::Vector3 PlayerSpawnPosition() const { return playerSpawnPosition; }
    int CurrentScore() const { return currentScore; }
    int CurrentCoins() const { return currentCoins; }

    void AdjustPlayerLives(int adjustment);
    void AddScore(int addedScore);
    void AddCoins(int addedCoins);
    void SetPlayerToInvincible(bool isInvincible);
    void NotifyOfLevelStart(const LevelArgs& levelArgs);
    void RaiseOnLevelStart(const LevelArgs& levelArgs);
    void RaiseOnLevelEnd();
    // Raises the event and no more: isGameOver is set by RespawnPlayer, so calling this alone does
    // not stop score and coins.
    void RaiseOnGameOver();
    void RaiseOnPlayerSpawn();
    void RaiseOnScoreChange(const ScoreArgs& args);
    void RaiseOnCoinsChange(const CoinsArgs& args);

    // Start-up stages.
    void CreatePlayer();
    void InitializePlayerPosition();
    void SetFinishedLoadingToTrue();

private:
    void InitiateRespawnPlayer(const EventArgs* args);
    Engine::Routine RespawnPlayer();
    Player* ClonePlayer(const Engine::PrefabRef& source);

    static inline Engine::Ref<Level> instance;
    // Static state outlives a level, so Awake sets the direction and loading flags anew.
    static inline bool isVertical = true;
    static inline bool isHorizontal = false;
    static inline bool is2D = false;
    static inline bool isFinishedLoading = false;
    // Z distance between neighbouring depth indices, used when the ship is placed, so it must be
    // set before that stage.
    static inline float spaceBetweenIndices = 1.0f;
    static inline bool isUsingInfiniteSpawner = false;

    LevelType levelType = LevelType::VerticalScrolling2D;
    float spaceBetween2DDepthIndices = 1.0f;
    // An elimination whose routine finds 0 here ends the game.
    int playerLives = 0;
    int playerMaxLives = 0;
    float timeToRespawnPlayer = 1.0f;
    PlayerSource playerSource = PlayerSource::ByLevel;
    // The template to clone, not the ship itself: the source for ByLevel and the fallback for
    // ByGameManager.
    Engine::PrefabRef playerComp;
    Engine::Ref<Player> playerInPlay;
    // Share of the play field's width, measured from its x: 0 is that edge, 0.5 the middle, 1 the
    // far edge.
    float spawnXPositionRatio = 0.5f;
    float spawnYPositionRatio = 0.5f;
    int playerDepthIndex = 0;
    // False from an elimination until the respawn, and it stays false when no life is left.
    bool isPlayerAlive = false;
    bool isGameOver = false;
    // Computed at placement and reused by each respawn, so a later change of the play field does
    // not move it.
    Engine::Vector3 playerSpawnPosition{};
    int currentScore = 0;
    int currentCoins = 0;
};

} // namespace Orvane
