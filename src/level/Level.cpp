/*
 * Runs the life cycle of a level's ship and its totals. Awake resets the static direction and
 * loading flags and registers four start-up stages: the ship is cloned, placed and announced, then
 * the level is marked as loaded. From then on an elimination of the ship starts a routine that
 * either brings the same ship back after a delay or ends the game. Score and coins are added with
 * an event that carries the new total, and stop counting at game over.
 */
#include "level/Level.h"
#include "core/Saturating.h"

#include "level/Practice.h"

#include "agents/Player.h"
#include "core/Initializer.h"
#include "core/ProjectConstants.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/content/Instantiate.h"
#include "pools/InGamePoolManager.h"
#include "shell/GameManager.h"
#include "space/PlayField.h"

#include <algorithm>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(Level);

namespace {
constexpr const char* levelTypeNames[] = {"VerticalScrolling2D", "HorizontalScrolling2D"};
constexpr const char* playerSourceNames[] = {"ByLevel", "ByGameManager"};
} // namespace

std::span<const char* const> EnumNames(LevelType) {
    return levelTypeNames;
}
std::span<const char* const> EnumNames(PlayerSource) {
    return playerSourceNames;
}

void Level::Reflect(Engine::Fields& f) {
    f.Field("levelType", levelType);
    f.Field("spaceBetween2DDepthIndices", spaceBetween2DDepthIndices);
    f.Field("playerLives", playerLives);
    f.Field("playerMaxLives", playerMaxLives);
    f.Field("timeToRespawnPlayer", timeToRespawnPlayer);
    f.Field("playerSource", playerSource);
    f.Field("playerComp", playerComp);
    f.Field("spawnXPositionRatio", spawnXPositionRatio);
    f.Field("spawnYPositionRatio", spawnYPositionRatio);
    f.Field("PlayerDepthIndex", playerDepthIndex);
    // The spacing must be positive: a loaded 0 or -2 becomes 1. Outside loading the value passes
    // through unchanged.
    if (f.Loading() && spaceBetween2DDepthIndices <= 0) spaceBetween2DDepthIndices = 1.0f;
}

void Level::Awake() {
    instance = this;
    isFinishedLoading = false;
    isGameOver = false;
    InGamePoolManager::Clear();
    isVertical = levelType != LevelType::HorizontalScrolling2D;
    isHorizontal = levelType == LevelType::HorizontalScrolling2D;
    is2D = true;
    // The stages depend on each other: placement needs the ship that creation stores in
    // playerInPlay, and listeners of the announcement should find it in position. When creation
    // stores no ship, the next two do nothing and the level still finishes loading.
    Initializer::Register<&Level::CreatePlayer>(this, StartupStage::Creation);
    Initializer::Register<&Level::InitializePlayerPosition>(this, StartupStage::Placement);
    Initializer::Register<&Level::RaiseOnPlayerSpawn>(this, StartupStage::Announcement);
    Initializer::Register<&Level::SetFinishedLoadingToTrue>(this, StartupStage::Finish);
}

// The flag is static and would outlive this level, so it is cleared here. Stopping the routines
// ends a respawn that is still waiting.
void Level::OnDestroy() {
    isFinishedLoading = false;
    StopAllRoutines();
}

Player* Level::ClonePlayer(const Engine::PrefabRef& source) {
    Engine::GameObject* clone = Engine::Instantiate(*source.Get());
    return clone->GetComponent<Player>();
}

// ByGameManager takes the manager's ship for the scrolling direction and falls back to playerComp
// when there is none; ByLevel uses playerComp alone. A failure returns before playerInPlay is
// assigned, which the later stages check.
void Level::CreatePlayer() {
    Player* player = nullptr;
    Engine::GameObject* clone = nullptr;
    if (playerSource == PlayerSource::ByGameManager) {
        const Engine::PrefabRef* chosen = nullptr;
        if (GameManager::IsInitialized()) {
            GameManager* manager = GameManager::Instance();
            chosen = isVertical ? &manager->PlayerVertical() : &manager->PlayerHorizontal();
        }
        if (chosen && *chosen) {
            clone = Engine::Instantiate(*chosen->Get());
            player = clone->GetComponent<Player>();
            // A chosen template without a Player ends the search: playerComp is tried only when
            // the manager offers no template.
            if (!player) {
                Engine::Log::Write(
                    "Level: was unable to find the player component from the player extracted from the "
                    "game manager, did you assign a proper player to the game manager in the main "
                    "menu?");
                return;
            }
        } else {
            Engine::Log::Write(
                "Level: If you select the game manager option for the player in the level script you "
                "will need to have a proper player assigned to the main menu scene and to start the "
                "level from the main menu.");
            if (!playerComp) {
                Engine::Log::Write(
                    "Level: attempting to use the level player instead of the game manager and that "
                    "failed as well, please input a player prefab in the level player slot.");
                return;
            }
            clone = Engine::Instantiate(*playerComp.Get());
            player = clone->GetComponent<Player>();
        }
    } else {
        if (!playerComp) {
            Engine::Log::Write("Level: you need to input a player in the player comp slot.");
            return;
        }
        clone = Engine::Instantiate(*playerComp.Get());
        player = clone->GetComponent<Player>();
    }
    // A template without a Player leaves its clone in the scene, idle; the level has no player.
    if (!player) return;
    playerInPlay = player;
    Engine::GameObject& ship = player->gameObject();
    ship.SetLayer(ProjectLayers::Player);
    // With the game manager's ship and no level template there is no name to copy: the chosen template's
    // own name keeps the clone recognisable.
    ship.SetName(playerComp ? playerComp.Name() : Engine::StripCloneSuffix(ship.Name()));
    Engine::GameObject* holder = Engine::GameObject::Create("----- Player -----");
    ship.SetParent(holder);
    ship.SetActive(true);
    // Subscribed once, as a respawn reuses this same ship.
    player->Subscribe(CoreDelegate::Bind<&Level::InitiateRespawnPlayer>(this), AgentEvent::Elimination);
    player->PrepareSpareParticleWeapons();
    isPlayerAlive = true;
}

void Level::InitializePlayerPosition() {
    Player* player = playerInPlay.Get();
    if (!player) return;
    // A higher depth index gives a lower z: with a spacing of 1 and index 2, z is -2.
    float z = is2D ? -spaceBetweenIndices * static_cast<float>(playerDepthIndex) : 0.0f;
    if (PlayField* field = PlayField::Instance()) {
        Engine::Rect r = field->Boundary();
        // A boundary of zero width and height leaves the spawn position as it was. Otherwise the
        // ratios pick the point: x -5, width 10 and ratio 0.5 give 0.
        if (!(r.width == 0 && r.height == 0))
            playerSpawnPosition = {r.x + r.width * spawnXPositionRatio, r.y + r.height * spawnYPositionRatio,
                                   z};
    }
    player->transform().SetPosition(playerSpawnPosition);
}

void Level::InitiateRespawnPlayer(const EventArgs*) {
    StartRoutine(RespawnPlayer());
}

// Reads the life count without spending one; that is left to callers of AdjustPlayerLives or
// SetPlayerLives. With 1 life the ship returns after timeToRespawnPlayer; with 0 the game is over
// without a wait.
Engine::Routine Level::RespawnPlayer() {
    isPlayerAlive = false;
    if (playerLives > 0) {
        co_await Engine::WaitForSeconds(timeToRespawnPlayer);
        // Fetched after the wait, since the ship may have been destroyed meanwhile.
        Player* player = playerInPlay.Get();
        if (!player) {
            Engine::Log::Write("Level: is missing its player componenet.");
            co_return;
        }
        player->transform().SetPosition(playerSpawnPosition);
        player->gameObject().SetActive(true);
        isPlayerAlive = true;
        RaiseOnPlayerSpawn();
        co_return;
    }
    // Set before the event, so that listeners calling IsGameOver read true.
    isGameOver = true;
    RaiseOnGameOver();
}

// std::clamp needs an upper bound no lower than the lower one, so a negative maximum counts as 0.
// With a maximum of 5, 9 becomes 5 and -1 becomes 0. No event is raised.
void Level::SetPlayerLives(int value) {
    playerLives = std::clamp(value, 0, std::max(0, playerMaxLives));
}

// With a ship in play, a non-zero adjustment is announced even when the limits absorb it: at 5 of
// 5 lives, adding 1 keeps 5 and still raises the event.
void Level::AdjustPlayerLives(int adjustment) {
    playerLives = std::max(0, std::min(playerLives + adjustment, playerMaxLives));
    if (adjustment != 0 && playerInPlay)
        RaiseWith<PlayerSpawnArgs>(OnPlayerLivesChange, playerInPlay.Get(), playerLives);
}

// Once the game is over its result is final: what the game-over screen shows and the save keeps. Shots
// still in flight may destroy enemies after the ship's last life; they earn nothing.
void Level::AddScore(int addedScore) {
    if (isGameOver) return;
    currentScore = SaturatingAdd(currentScore, addedScore);
    RaiseWith<ScoreArgs>(OnScoreChange, currentScore);
}

void Level::AddCoins(int addedCoins) {
    if (isGameOver) return;
    currentCoins = SaturatingAdd(currentCoins, addedCoins);
    RaiseWith<CoinsArgs>(OnCoinsChange, currentCoins);
}

// In invulnerable practice a request for false still sets true. While the ship waits to respawn,
// nothing is set.
void Level::SetPlayerToInvincible(bool isInvincible) {
    if (Player* player = playerInPlay.Get(); player && isPlayerAlive)
        player->SetIsInvincibleTrigger2(isInvincible || Practice::IsInvulnerable());
}

void Level::NotifyOfLevelStart(const LevelArgs& levelArgs) {
    RaiseOnLevelStart(levelArgs);
}
void Level::RaiseOnLevelStart(const LevelArgs& levelArgs) {
    OnLevelStart.Raise(&levelArgs);
}
void Level::RaiseOnLevelEnd() {
    OnLevelEnd.Raise(nullptr);
}
void Level::RaiseOnGameOver() {
    OnGameOver.Raise(nullptr);
}

// Serves both the start-up announcement and each respawn. Invulnerability goes on before the
// event, so listeners meet the ship in its final state.
void Level::RaiseOnPlayerSpawn() {
    Player* player = playerInPlay.Get();
    if (player && Practice::IsInvulnerable()) player->SetIsInvincibleTrigger2(true); // each life, in practice
    if (player) RaiseWith<PlayerSpawnArgs>(OnPlayerSpawn, player, playerLives);
}

void Level::RaiseOnScoreChange(const ScoreArgs& args) {
    OnScoreChange.Raise(&args);
}
void Level::RaiseOnCoinsChange(const CoinsArgs& args) {
    OnCoinsChange.Raise(&args);
}

Player* Level::PlayerComp() const {
    return playerInPlay.Get();
}
// Replaces the reference only: layer, elimination subscription and isPlayerAlive are set up in
// CreatePlayer.
void Level::SetPlayerComp(Player* player) {
    playerInPlay = player;
}

void Level::SetFinishedLoadingToTrue() {
    isFinishedLoading = true;
}

} // namespace Orvane
