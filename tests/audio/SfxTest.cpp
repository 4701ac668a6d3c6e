/*
 * Checks that the sound components of enemies and players play the right clip when their agent
 * raises an event. Each entry in SoundEffects pairs a clip and its volume with an event. SfxEnemy
 * and SfxPlayer listen to the agent on their own object, and the clip then plays through the
 * shared SfxSource pool. The tests build an object from JSON, raise events with TakeHit and
 * Eliminate, and ask Sounding() what can be heard. Entries without a clip and components without
 * an agent are reported while the scene is being built.
 */
#include "audio/SfxEnemy.h"
#include "audio/SfxPlayer.h"

#include "agents/Player.h"
#include "audio/AudioTestWorld.h"
#include "audio/SfxSource.h"
#include "core/ProjectConstants.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <map>

using namespace Orvane;
using AudioTests::RunFrames;

namespace {

// The enemy side of the damage model, enough to raise enemy events.
class SoundTestEnemy : public AgentCollidable {
    ENGINE_COMPONENT(SoundTestEnemy)
public:
    float VitalsMultiplier() const override { return 1; }
    int OpposingFactionMunitionLayer() const override { return ProjectLayers::PlayerMunition; }
    int OpposingFactionLayer() const override { return ProjectLayers::Player; }

protected:
    // Left empty because the tests call TakeHit directly and need no collision.
    void HitByOpposingFactionMunition(Engine::Collider2D&) override {}
};
// Lets scene JSON create the component by its type name.
ENGINE_REGISTER_COMPONENT(SoundTestEnemy);

// Clip name -> how many pooled sources are playing it.
std::map<std::string, int> Sounding() {
    std::map<std::string, int> names;
    // Instance() would create the pool, so one that does not exist yet counts as silent and is not
    // made by merely looking.
    if (!SfxSource::IsInitialized()) return names;
    // Finished sources stay in this list until a later request collects them, so only those still
    // playing are counted.
    for (const auto& source : SfxSource::Instance()->InUse())
        if (source->Source().IsPlaying()) ++names[source->Source().Clip()->Name()];
    return names;
}

constexpr const char* enemyBindings = R"([
    {"volumetricAC": {"ac": "sounds/Hit.json", "volume": 0.6}, "enemyEventTrigger": "TakeHit"},
    {"volumetricAC": {"ac": "sounds/ExplosionSmall.json"}, "enemyEventTrigger": "Elimination"}])";

class SfxTest : public AudioTests::AudioWorld {
protected:
    Engine::GameObject* BuildOne(const std::string& object) {
        Testing::BuildScene(R"({"objects": [)" + object + "]}");
        // The object's text is parsed a second time to learn its name, so it must be a complete
        // JSON object with a name.
        return Engine::World::ActiveScene().Find(nlohmann::json::parse(object)["name"].get<std::string>());
    }
};

TEST_F(SfxTest, EachEnemyBindingPlaysItsOwnClipOnEveryPooledCopy) {
    // The source object stays inactive and serves only as a template; the copies are switched on
    // after cloning.
    Engine::GameObject* source = BuildOne(R"({"name": "Drone", "active": false, "components": [
        {"type": "SoundTestEnemy", "health": 100},
        {"type": "SfxEnemy", "SoundEffects": )" +
                                          std::string(enemyBindings) + "}]}");
    ASSERT_NE(source, nullptr);
    Engine::GameObject* copies[2] = {Engine::Instantiate(*source), Engine::Instantiate(*source)};
    for (Engine::GameObject* copy : copies)
        copy->SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(Sounding().empty());

    for (int round = 0; round < 2; ++round) { // a copy back from the pool keeps its bindings
        for (Engine::GameObject* copy : copies) {
            copy->GetComponent<SoundTestEnemy>()->TakeHit(1);
            RunFrames(1);
        }
        EXPECT_EQ(Sounding(), (std::map<std::string, int>{{"Hit", 2}})) << "round " << round;
        // Only the first copy is eliminated, so a single explosion shows that each component hears
        // its own agent alone.
        copies[0]->GetComponent<SoundTestEnemy>()->Eliminate();
        EXPECT_EQ(Sounding()["ExplosionSmall"], 1);
        EXPECT_EQ(Sounding()["Hit"], 2);
        // Two seconds let every clip run out, so that the next round starts from silence.
        RunFrames(120);
        EXPECT_TRUE(Sounding().empty());
        for (Engine::GameObject* copy : copies) {
            // Switching off and on stands for a trip through the object pool. The events must be
            // bound exactly once afterwards: a lost binding would give fewer than 2 hits in the
            // next round, a doubled one more.
            copy->SetActive(false);
            copy->SetActive(true);
        }
    }
    const auto& inUse = SfxSource::Instance()->InUse();
    ASSERT_FALSE(inUse.empty());
    // Nothing has asked for a sound since the last round, so its finished sources are still
    // listed. The first of them played Hit, whose binding sets 0.6.
    EXPECT_FLOAT_EQ(inUse[0]->Source().Volume(), 0.6f);
    EXPECT_EQ(Engine::Log::Count(), 0u) << Engine::Log::Lines()[0];
}

TEST_F(SfxTest, PlayerBindingsFollowThePlayersEvents) {
    Engine::GameObject* ship = BuildOne(R"({"name": "Ship", "components": [
        {"type": "Player", "health": 10, "shield": 5},
        {"type": "SfxPlayer", "SoundEffects": [
            {"volumetricAC": {"ac": "sounds/ShieldHit.json"}, "playerEventTrigger": "ShieldDamage"},
            {"volumetricAC": {"ac": "sounds/Hit.json"}, "playerEventTrigger": "HealthDamage"}]}]})");
    ASSERT_NE(ship, nullptr);
    RunFrames(1);
    Player* player = ship->GetComponent<Player>();
    // Both triggers are cleared so that invincibility can't swallow the hit.
    player->SetIsInvincibleTrigger1(false);
    player->SetIsInvincibleTrigger2(false);
    player->TakeHit(2); // the shield takes it
    // The shield of 5 covers a hit of 2, so health is not touched. Comparing the whole map also
    // proves that the HealthDamage clip stayed silent.
    EXPECT_EQ(Sounding(), (std::map<std::string, int>{{"ShieldHit", 1}}));
}

TEST_F(SfxTest, ABindingWithoutAClipIsReportedByAgentNameAndNeverSubscribes) {
    Engine::GameObject* drone = BuildOne(R"({"name": "Drone", "components": [
        {"type": "SoundTestEnemy", "health": 100},
        {"type": "SfxEnemy", "SoundEffects": [
            {"volumetricAC": {"volume": 0.5}, "enemyEventTrigger": "TakeHit"},
            {"volumetricAC": {"ac": "sounds/ExplosionSmall.json"}, "enemyEventTrigger": "Elimination"}]}]})");
    // Reported during the build, before any frame or event.
    ASSERT_EQ(Engine::Log::Count(), 1u);
    EXPECT_EQ(Engine::Log::Lines()[0],
              "volumetricACTriggeredByAgentEvent: One of your volume audio clips which is "
              "triggered by a player or an enemy named: Drone is missing its clip.");
    RunFrames(1);
    drone->GetComponent<SoundTestEnemy>()->TakeHit(1);
    EXPECT_TRUE(Sounding().empty());
    EXPECT_EQ(Engine::Log::Count(), 1u); // the pool was never asked for an empty clip
    drone->GetComponent<SoundTestEnemy>()->Eliminate();
    // One bad entry does not disable the others on the same component.
    EXPECT_EQ(Sounding()["ExplosionSmall"], 1);
}

struct NoAgentCase {
    const char* component;
    const char* message;
};

TEST_F(SfxTest, ASoundComponentWithoutAnAgentSaysWhichKindItIs) {
    const NoAgentCase cases[] = {
        {"SfxPlayer",
         "SfxPlayer: a SFX Player has been added to a game object which isn't a player. SFX player "
         "is only applied to game objects with the Player component."},
        {"SfxEnemy",
         "SfxPlayer: a SFX Enemy has been added to a game object which isn't an enemy. SFX Enemy is "
         "only applied to game objects with the enemy component or something thatinherits from an "
         "enemy."},
    };
    for (const NoAgentCase& c : cases) {
        // Each case needs a fresh world and an empty log, or the second would count two lines. The
        // content root is then set again, in the same order as in the fixture's SetUp.
        Testing::ResetWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        BuildOne(R"({"name": "Rock", "components": [{"type": ")" + std::string(c.component) +
                 R"(", "SoundEffects": []}]})");
        ASSERT_EQ(Engine::Log::Count(), 1u) << c.component;
        EXPECT_EQ(Engine::Log::Lines()[0], c.message);
    }
}

} // namespace
