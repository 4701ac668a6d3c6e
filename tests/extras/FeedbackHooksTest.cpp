/*
 * Checks the components that play feedback lists when something happens to ships, enemies,
 * bullets, buttons, health bars and background objects. The scenes give each hook numbered test
 * lists, and a test then raises an event, calls a trigger handler or presses a button. Which list
 * plays on which object is read from FeedbackPlayer, and how often from its rumble count. That
 * player is shared and a mark plays for 5 s, so tests stop the marks between cases and compare
 * counts before and after instead of expecting fixed totals.
 */
#include "agents/Enemy.h"
#include "agents/Player.h"
#include "backgrounds/BackgroundObjectsSpawner.h"
#include "core/CoreDelegate.h"
#include "extras/BackgroundEnvFeedbacks.h"
#include "extras/BulletFeedbacks.h"
#include "extras/ButtonClickSfxManager.h"
#include "extras/PlayerFeedbacks.h"
#include "extras/PlayerHealthBarShakeFeedback.h"
#include "level/Level.h"
#include "platform/content/Assets.h"
#include "platform/fx/FeedbackEffects.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "support/TestWorld.h"
#include "weapons/Munition.h"

#include <memory>
#include <string>
#include <vector>

using namespace Orvane;
using Engine::FeedbackPlayer;

namespace {

// The fixture lists feedbacks/Mark1 .. Mark12: each flashes the screen for 5 s and rumbles once, so a
// test can tell which list plays and how often.
const Engine::FeedbackEffects* Mark(int i) {
    // The cast gives null if the data is of another type. The caller borrows the pointer and must
    // not delete it.
    return dynamic_cast<const Engine::FeedbackEffects*>(
        Engine::Content::LoadData("feedbacks/Mark" + std::to_string(i)).get());
}
// Gives the JSON value for a feedback field: MarkRef(3) is {"data": "feedbacks/Mark3"}, ready to
// be joined into a scene's text.
std::string MarkRef(int i) {
    return R"({"data": "feedbacks/Mark)" + std::to_string(i) + R"("})";
}
// Each play of a mark adds one rumble, so the growth of this count is the number of plays on any
// object. The total carries on from earlier plays, so only differences mean anything.
std::uint64_t Plays() {
    return FeedbackPlayer::LastRumble().count;
}

class FeedbackHooksTest : public Testing::WorldTest {
protected:
    Engine::GameObject* Find(const char* path) { return Engine::World::ActiveScene().Find(path); }
    // Which of the marks play on `target`.
    std::vector<int> Playing(const Engine::GameObject* target) {
        // Marks are tried from 1 to 12, so the result is in ascending order whatever order they
        // were played in. A mark played twice still appears once, and counting repeats is left to
        // Plays().
        std::vector<int> marks;
        for (int i = 1; i <= 12; ++i)
            if (FeedbackPlayer::IsPlaying(Mark(i), target)) marks.push_back(i);
        return marks;
    }
    // A mark lasts 5 s, far longer than a test case, so without this the mark of one case would
    // still show up in the next.
    void StopAll() {
        for (int i = 1; i <= 12; ++i)
            FeedbackPlayer::Stop(Mark(i));
    }
};

} // namespace

TEST_F(FeedbackHooksTest, TheShipPlaysTheFeedbackOfEachOfItsEvents) {
    Testing::BuildScene(R"({"objects": [{"name": "Ship", "layer": 25, "components": [
        {"type": "Player", "health": 100, "shield": 50},
        {"type": "PlayerFeedbacks", "healthDamageFeedback": )" +
                        MarkRef(1) + R"(, "healFeedback": )" + MarkRef(2) + R"(, "speedUpFeedback": )" +
                        MarkRef(3) + R"(, "powerUpFeedback": )" + MarkRef(4) + R"(, "healShieldFeedback": )" +
                        MarkRef(5) + R"(, "shieldDamageFeedback": )" + MarkRef(6) +
                        R"(, "pointPickUpFeedback": )" + MarkRef(7) + R"(, "deathFeedback": )" + MarkRef(8) +
                        "}]}]}");
    Testing::RunFrames(1);
    Engine::GameObject* object = Find("Ship");
    Player* ship = object->GetComponent<Player>();
    // Heal and HealHealth share mark 2, as both events lead to the one heal feedback.
    struct Case {
        AgentEvent event;
        int mark;
    } cases[] = {
        {AgentEvent::HealthDamage, 1}, {AgentEvent::Heal, 2},           {AgentEvent::HealHealth, 2},
        {AgentEvent::SpeedChange, 3},  {AgentEvent::WeaponsUpgrade, 4}, {AgentEvent::HealShield, 5},
        {AgentEvent::ShieldDamage, 6}, {AgentEvent::PointPickup, 7},    {AgentEvent::Elimination, 8}};
    for (const Case& c : cases) {
        ASSERT_NE(ship->Event(c.event), nullptr) << c.mark;
        // The events are raised without arguments, so the hook has to choose its feedback without
        // reading any.
        ship->Event(c.event)->Raise(nullptr);
        EXPECT_EQ(Playing(object), std::vector<int>{c.mark}) << c.mark;
        StopAll();
    }
    // Events without a feedback of their own play nothing.
    ship->OnCoinsPickup.Raise(nullptr);
    // StopAll ended the last case, so a mark found now could only come from these two events.
    ship->OnInvincibilityStart.Raise(nullptr);
    EXPECT_TRUE(Playing(object).empty());
}

// The hook's subscriptions belong to it: once it is gone the ship's events play nothing, and the ship's
// other listeners still hear them.
TEST_F(FeedbackHooksTest, AFeedbackHookThatIsGoneNoLongerPlays) {
    Testing::BuildScene(R"({"objects": [{"name": "Ship", "layer": 25, "components": [
        {"type": "Player", "health": 100, "shield": 50},
        {"type": "PlayerFeedbacks", "healthDamageFeedback": )" +
                        MarkRef(1) + R"(, "healFeedback": )" + MarkRef(2) + "}]}]}");
    Testing::RunFrames(1);
    Engine::GameObject* object = Find("Ship");
    Player* ship = object->GetComponent<Player>();
    ship->OnHeal.Raise(nullptr);
    // The hook is first seen to work. Otherwise the silence after its removal would prove nothing.
    ASSERT_EQ(Playing(object), std::vector<int>{2});
    StopAll();
    int heard = 0;
    ship->OnHeal.Subscribe(CoreDelegate::Function([&heard](const EventArgs*) { ++heard; }));
    Engine::GameObject::Destroy(object->GetComponent<Quillon::PlayerFeedbacks>());
    // The component is gone once a frame has run after Destroy, and the ASSERT below makes sure of
    // it before the events are raised again.
    Testing::RunFrames(1);
    ASSERT_EQ(object->GetComponent<Quillon::PlayerFeedbacks>(), nullptr);
    const auto before = Plays();
    ship->OnHeal.Raise(nullptr);
    ship->OnHealthDamage.Raise(nullptr);
    // The count covers plays on any object, while Playing looks at the ship alone.
    EXPECT_EQ(Plays(), before);
    EXPECT_TRUE(Playing(object).empty());
    // This listener joined after the first heal, so it has heard only the second.
    EXPECT_EQ(heard, 1);
}

TEST_F(FeedbackHooksTest, HooksWithMissingListsOrAgentsPlayNothingAndKeepWorking) {
    // The ship's hook has only a death feedback and no others. "Lone" has both kinds of hook but
    // neither a Player nor an Enemy for them to listen to.
    Testing::BuildScene(R"({"objects": [
        {"name": "Ship", "layer": 25, "components": [{"type": "Player", "health": 100},
            {"type": "PlayerFeedbacks", "deathFeedback": )" +
                        MarkRef(8) + R"(}]},
        {"name": "Lone", "components": [{"type": "PlayerFeedbacks", "healFeedback": )" +
                        MarkRef(2) + R"(},
            {"type": "EnemyFeedbacks", "deathFeedback": )" +
                        MarkRef(3) + R"(}]}]})");
    Testing::RunFrames(1);
    Player* ship = Find("Ship")->GetComponent<Player>();
    const auto before = Plays();
    ship->OnHealthDamage.Raise(nullptr);
    ship->OnHeal.Raise(nullptr);
    EXPECT_EQ(Plays(), before);
    ship->OnElimination.Raise(nullptr);
    // The events without a list did not upset the hook: the one feedback it has still plays,
    // exactly once.
    EXPECT_EQ(Plays(), before + 1);
    EXPECT_EQ(Playing(Find("Ship")), std::vector<int>{8});
    // Further frames give the hooks without an agent time to go wrong, and they must still play
    // nothing.
    Testing::RunFrames(30);
    EXPECT_TRUE(Playing(Find("Lone")).empty());
}

TEST_F(FeedbackHooksTest, AnEnemyPlaysItsHitsItsEndAndAFlightFeedbackUntilItIsGone) {
    Testing::BuildScene(R"({"objects": [{"name": "Drone", "layer": 27, "components": [
        {"type": "Enemy", "health": 3},
        {"type": "EnemyFeedbacks", "healthDamageFeedback": )" +
                        MarkRef(1) + R"(, "deathFeedback": )" + MarkRef(2) + R"(, "flyFeedback": )" +
                        MarkRef(3) + "}]}]}");
    Engine::GameObject* object = Find("Drone");
    Enemy* drone = object->GetComponent<Enemy>();
    // The flight feedback waits: nothing yet at about 0.15 s, playing by about 0.25 s. The log
    // line with the drone's name appears at the same point, once.
    Testing::RunSeconds(0.15);
    EXPECT_TRUE(Playing(object).empty());
    EXPECT_EQ(Testing::CountLogLines("Drone"), 0);
    Testing::RunSeconds(0.1);
    EXPECT_EQ(Playing(object), std::vector<int>{3});
    EXPECT_EQ(Testing::CountLogLines("Drone"), 1);
    drone->OnHealthDamage.Raise(nullptr);
    // The flight feedback goes on beneath the others; a hit or the elimination adds its mark and
    // does not replace it.
    EXPECT_EQ(Playing(object), (std::vector<int>{1, 3}));
    drone->OnElimination.Raise(nullptr);
    EXPECT_EQ(Playing(object), (std::vector<int>{1, 2, 3}));
    Engine::GameObject::Destroy(object);
    Testing::RunFrames(1);
    // Asked without a target, since the drone no longer exists: does the mark play anywhere at
    // all?
    EXPECT_FALSE(FeedbackPlayer::IsPlaying(Mark(3)));
    EXPECT_TRUE(FeedbackPlayer::IsPlaying(Mark(2))); // the end plays on past the object
}

TEST_F(FeedbackHooksTest, APlayerBulletIsStoppedOnlyByWhatCannotBeDestroyed) {
    Testing::BuildScene(R"({"objects": [
        {"name": "Munitions", "components": [{"type": "MunitionPoolPlayer"}]},
        {"name": "Bolt", "layer": 26, "components": [{"type": "CircleCollider2D", "isTrigger": true},
            {"type": "BulletFeedbacks", "canBeDestroyedFeedback": )" +
                        MarkRef(1) + R"(, "canNotBeDestroyedFeedback": )" + MarkRef(2) + R"(}]},
        {"name": "Wall", "position": [10, 0, 0], "components": [{"type": "CircleCollider2D"},
            {"type": "Tag", "tag": "CantBeDestroy"}]},
        {"name": "Cloud", "position": [20, 0, 0], "components": [{"type": "CircleCollider2D"},
            {"type": "Tag", "tag": "PlayerCanDestroy"}]},
        {"name": "Dust", "position": [30, 0, 0], "components": [{"type": "CircleCollider2D"},
            {"type": "Tag", "tag": "Other"}]}]})");
    Testing::RunFrames(1);
    Engine::GameObject* bolt = Find("Bolt");
    auto* hooks = bolt->GetComponent<Quillon::BulletFeedbacks>();
    // Calls the trigger handler directly, so the colliders can stand 10 units apart and no physics
    // step is needed.
    auto touch = [&](const char* name) {
        hooks->OnTriggerEnter2D(*Find(name)->GetComponent<Engine::Collider2D>());
    };
    // The wall comes last because it is the one that switches the bolt off. The two before it must
    // leave the bolt flying.
    touch("Dust");
    EXPECT_TRUE(bolt->activeSelf());
    EXPECT_FALSE(FeedbackPlayer::IsPlaying(Mark(1)) || FeedbackPlayer::IsPlaying(Mark(2)));
    touch("Cloud");
    EXPECT_TRUE(bolt->activeSelf());
    // The feedback plays on the object that was hit, not on the bolt, which may be switched off by
    // the same touch.
    EXPECT_EQ(Playing(Find("Cloud")), std::vector<int>{1});
    touch("Wall");
    EXPECT_FALSE(bolt->activeSelf());
    EXPECT_EQ(Playing(Find("Wall")), std::vector<int>{2});
}

TEST_F(FeedbackHooksTest, AMunitionPlaysItsFeedbackAtEveryHitAndADroppedEnemyAtItsStart) {
    Testing::BuildScene(R"({"objects": [
        {"name": "Bolt", "layer": 26, "components": [{"type": "Bullet", "speed": 0, "damage": 1},
            {"type": "BulletOnHitFeedback", "onHitFeedbacks": )" +
                        MarkRef(4) + R"(}]},
        {"name": "Dropped", "components": [{"type": "EnemyDropEnemyFeedback", "enemyDropEnemy": )" +
                        MarkRef(5) + R"(}]}]})");
    Testing::RunFrames(1);
    // This hook needs no event: its feedback plays as soon as the component has started.
    EXPECT_EQ(Playing(Find("Dropped")), std::vector<int>{5});
    Munition* bolt = Find("Bolt")->GetComponent<Munition>();
    const auto before = Plays();
    // Hits count once the level has loaded.
    const bool wasLoaded = Level::IsFinishedLoading();
    Level::SetIsFinishedLoading(true);
    bolt->NotifyOfOnHit();
    bolt->NotifyOfOnHit();
    Level::SetIsFinishedLoading(wasLoaded);
    // Both hits play. The list of marks below shows 4 only once, so the count is what proves the
    // second.
    EXPECT_EQ(Plays(), before + 2);
    EXPECT_EQ(Playing(Find("Bolt")), std::vector<int>{4});
}

TEST_F(FeedbackHooksTest, TheDelayedHealthBarFollowsHalfASecondLateOncePerShip) {
    Testing::BuildScene(R"({"objects": [
        {"name": "Level", "components": [{"type": "Level"}]},
        {"name": "Ship", "layer": 25, "components": [{"type": "Player", "health": 100, "shield": 0}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Health Bar", "components": [{"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [0, 1],
                "size": [300, 26]}, {"type": "PlayerHealthBarShakeFeedback", "healthDamageFeedback": )" +
                        MarkRef(6) + R"(, "delayHealthBar": {"object": "Canvas/Health Bar/Delayed"}}],
             "children": [{"name": "Delayed", "components": [{"type": "UIRect", "anchorMin": [0, 0],
                "anchorMax": [1, 1]}, {"type": "Image"}]}]}]}]})");
    Testing::RunFrames(1);
    Player* ship = Find("Ship")->GetComponent<Player>();
    auto* bar = Find("Canvas/Health Bar")->GetComponent<Quillon::PlayerHealthBarShakeFeedback>();
    // The ship is handed to the level before the spawn is announced, so a listener that asks the
    // level for it finds it.
    Level::Instance()->SetPlayerComp(ship);
    Level::Instance()->RaiseOnPlayerSpawn();
    Level::Instance()->RaiseOnPlayerSpawn(); // a respawn of the same ship
    // Both invincibility triggers are cleared so that the hits below reduce health.
    ship->SetIsInvincibleTrigger1(false);
    ship->SetIsInvincibleTrigger2(false);
    const auto before = Plays();
    ship->TakeHit(30);
    // One hit, one play: if the second spawn had subscribed the bar again, this would be two.
    EXPECT_EQ(Plays(), before + 1);
    EXPECT_EQ(Playing(Find("Canvas/Health Bar")), std::vector<int>{6});
    // 0.45 s after the hit the bar is still full. At about 0.55 s the half second is over and it
    // shows 70 of 100, which is 0.7.
    Testing::RunSeconds(0.45);
    EXPECT_FLOAT_EQ(bar->DelayedFill(), 1.0f);
    Testing::RunSeconds(0.1);
    EXPECT_NEAR(bar->DelayedFill(), 0.7f, 1e-5f);
    // The delayed bar stretches from the left of its parent: its right anchor is the fill.
    EXPECT_NEAR(Find("Canvas/Health Bar/Delayed")->GetComponent<Engine::UIRect>()->anchorMax.x, 0.7f, 1e-5f);
    // Hits in a row: the bar lands where the last one left health.
    ship->TakeHit(20);
    // The first hit leaves 50 and the second, 0.2 s later, leaves 40. At about 0.55 s only the
    // first has landed, giving 0.5. The second is due at 0.7 s, so at 0.75 s the bar reads 0.4.
    Testing::RunSeconds(0.2);
    ship->TakeHit(10);
    Testing::RunSeconds(0.35);
    EXPECT_NEAR(bar->DelayedFill(), 0.5f, 1e-5f);
    Testing::RunSeconds(0.2);
    EXPECT_NEAR(bar->DelayedFill(), 0.4f, 1e-5f);
    // A heal lifts it with the ship's bar, so the next loss shows from where health stands.
    ship->Heal(40);
    // Health goes from 40 to 80, and the bar rises to 0.8 within a frame. Only losses are delayed.
    Testing::RunFrames(1);
    EXPECT_NEAR(bar->DelayedFill(), 0.8f, 1e-5f);
    ship->TakeHit(30);
    Testing::RunFrames(1);
    // The new hit leaves 50, but the bar still shows 0.8 until its half second has passed.
    EXPECT_NEAR(bar->DelayedFill(), 0.8f, 1e-5f);
    Testing::RunSeconds(0.55);
    EXPECT_NEAR(bar->DelayedFill(), 0.5f, 1e-5f);
}

TEST_F(FeedbackHooksTest, ADelayedBarThatStartsAfterTheFirstSpawnStillFollowsTheShip) {
    // The canvas begins switched off, so its feedback component has not started when the spawn is
    // announced.
    Testing::BuildScene(R"({"objects": [
        {"name": "Level", "components": [{"type": "Level"}]},
        {"name": "Ship", "layer": 25, "components": [{"type": "Player", "health": 100, "shield": 0}]},
        {"name": "Canvas", "active": false, "components": [{"type": "Canvas"},
            {"type": "PlayerHealthBarShakeFeedback", "delayHealthBar": {"object": "Canvas/Delayed"}}], "children": [
            {"name": "Delayed", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1]}]}]}]})");
    Testing::RunFrames(1);
    Player* ship = Find("Ship")->GetComponent<Player>();
    Level::Instance()->SetPlayerComp(ship);
    Level::Instance()->RaiseOnPlayerSpawn(); // nobody listens yet
    // Find also returns objects that are switched off, which is how the canvas can be fetched
    // here.
    Find("Canvas")->SetActive(true);
    Testing::RunFrames(1); // the bar starts now
    ship->SetIsInvincibleTrigger1(false);
    ship->SetIsInvincibleTrigger2(false);
    ship->TakeHit(60);
    // The bar missed the event but must have found the ship by itself. After the half second it
    // shows 40 of 100.
    Testing::RunSeconds(0.6);
    EXPECT_NEAR(Find("Canvas")->GetComponent<Quillon::PlayerHealthBarShakeFeedback>()->DelayedFill(), 0.4f,
                1e-5f);
}

TEST_F(FeedbackHooksTest, EveryButtonPressHasItsFeedbackAndBackButtonsTheirOwn) {
    Testing::BuildScene(R"({"objects": [
        {"name": "Clicks", "components": [{"type": "ButtonClickSfxManager", "clickSoundFeedbacks": )" +
                        MarkRef(7) + R"(, "backSoundFeedbacks": )" + MarkRef(8) +
                        R"(, "backButtonNames": ["Back", "Main Menu"]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Play", "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Back", "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Main Menu", "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Locked", "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]}]}]})");
    Testing::RunFrames(1);
    // A name listed in backButtonNames gets mark 8, and other buttons get mark 7. "Locked" is not
    // interactable, so pressing it plays nothing.
    struct Case {
        const char* button;
        std::vector<int> marks;
    } cases[] = {
        {"Canvas/Play", {7}}, {"Canvas/Back", {8}}, {"Canvas/Main Menu", {8}}, {"Canvas/Locked", {}}};
    for (const Case& c : cases) {
        Find(c.button)->GetComponent<Engine::Button>()->Press();
        EXPECT_EQ(Playing(Find(c.button)), c.marks) << c.button;
        StopAll();
    }
    // The manager's direct operations, as a designer may wire them.
    auto* manager = Find("Clicks")->GetComponent<Quilla::ButtonClickSfxManager>();
    manager->PlayBackSound();
    // No button was pressed, so the mark is looked for without a target.
    EXPECT_TRUE(FeedbackPlayer::IsPlaying(Mark(8)));
    StopAll();
    // A manager switched off hears no presses.
    Find("Clicks")->SetActive(false);
    Find("Canvas/Play")->GetComponent<Engine::Button>()->Press();
    EXPECT_FALSE(FeedbackPlayer::IsPlaying(Mark(7)));
}

TEST_F(FeedbackHooksTest, ABackgroundObjectBreaksOnceUnderPlayerFireAndGoesBackToItsPool) {
    // The first spawn is set 60 s away, so the spawner sends out nothing by itself and the test
    // holds the only copy.
    Testing::BuildScene(R"({"objects": [
        {"name": "Drifters", "components": [{"type": "BackgroundObjectsSpawner", "RandomObjectsLayers": [
            {"Templates": [{"template": "drifters/Puff"}], "WaitTimeBeforeFirstSpawn": 60}]}]},
        {"name": "Bolt", "layer": 26, "components": [{"type": "CircleCollider2D"},
            {"type": "Tag", "tag": "PlayerBullet"}]},
        {"name": "Enemy Bolt", "layer": 29, "components": [{"type": "CircleCollider2D"},
            {"type": "Tag", "tag": "EnemyBullet"}]}]})");
    Testing::RunFrames(1);
    BackgroundObjectsSpawner* spawner = BackgroundObjectsSpawner::Instance();
    Engine::GameObject* puff = spawner->SpawnObject(0, "Layer00Puff");
    ASSERT_NE(puff, nullptr);
    auto* env = puff->GetComponent<Quillon::BackgroundEnvFeedbacks>();
    auto hit = [&](const char* by) { env->OnTriggerEnter2D(*Find(by)->GetComponent<Engine::Collider2D>()); };
    const Engine::FeedbackEffects* breakList =
        dynamic_cast<const Engine::FeedbackEffects*>(Engine::Content::LoadData("feedbacks/Break").get());
    // Only player fire breaks the object; a touch by the enemy's bolt leaves it whole.
    hit("Enemy Bolt");
    EXPECT_FALSE(env->IsTakeHit());
    hit("Bolt");
    EXPECT_TRUE(env->IsTakeHit());
    EXPECT_TRUE(FeedbackPlayer::IsPlaying(breakList, puff));
    // The list is stopped while the object is still breaking, so that a second play from the next
    // hit would be noticed.
    FeedbackPlayer::Stop(breakList);
    hit("Bolt"); // already breaking: nothing more
    EXPECT_FALSE(FeedbackPlayer::IsPlaying(breakList, puff));
    // The broken object stays up while its feedback runs: still active at about 0.55 s, switched
    // off and back in its queue by about 0.65 s.
    Testing::RunSeconds(0.55);
    EXPECT_TRUE(puff->activeSelf());
    Testing::RunSeconds(0.1);
    EXPECT_FALSE(puff->activeSelf());
    EXPECT_EQ(spawner->QueuedCount("Layer00Puff"), 1u);
    // Sent out again, the same copy is whole and breaks again.
    EXPECT_EQ(spawner->SpawnObject(0, "Layer00Puff"), puff);
    // The copy is reused rather than made anew, so its hit mark must be cleared on the way out or
    // it could never break again.
    EXPECT_FALSE(env->IsTakeHit());
    hit("Bolt");
    EXPECT_TRUE(FeedbackPlayer::IsPlaying(breakList, puff));
}

TEST_F(FeedbackHooksTest, ABrokenObjectWithoutASpawnerIsRemoved) {
    Testing::BuildScene(R"({"objects": [
        {"name": "Puff", "components": [{"type": "CircleCollider2D"}, {"type": "BackgroundEnvFeedbacks"}]},
        {"name": "Bolt", "layer": 26, "components": [{"type": "CircleCollider2D"},
            {"type": "Tag", "tag": "PlayerBullet"}]}]})");
    Testing::RunFrames(1);
    Find("Puff")->GetComponent<Quillon::BackgroundEnvFeedbacks>()->OnTriggerEnter2D(
        *Find("Bolt")->GetComponent<Engine::Collider2D>());
    Testing::RunSeconds(0.7);
    // With no spawner to take it back, the object is destroyed after the delay. Find would still
    // return one that was merely switched off, so null means it is really gone.
    EXPECT_EQ(Find("Puff"), nullptr);
}
