// Listeners of an agent's events: a listener destroyed before the agent raises is not called.
#include "AgentTestSupport.h"

#include "agents/EnemyDetonator.h"
#include "agents/Player.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

using namespace Orvane;
using AgentTests::TestEnemy;

namespace {

// Destroys the listener's object for good, as the end of a frame does.
void Gone(Engine::Component* c) {
    Engine::GameObject::Destroy(&c->gameObject());
    // Finishes the destruction now, so that the listener is gone before the next hit instead of at
    // some later frame.
    Engine::World::EndOfFrame();
}

struct HitListener : Engine::Component {
    ENGINE_COMPONENT(HitListener)
public:
    void OnHit() { ++hits; }
    // Shared by all listeners and kept after one is destroyed, so calls can still be counted; a
    // test must reset it, since it also outlives the test.
    static inline int hits = 0;
};

class AgentSubscriptionTest : public AgentTests::AgentTest {
protected:
    TestEnemy* Drone() {
        // Health of 100 keeps the drone alive through the hits of 1, as an elimination would take
        // it out of play.
        auto* object = Build({{{"name", "Drone"},
                               {"layer", ProjectLayers::Enemies},
                               {"components", {{{"type", "TestEnemy"}, {"health", 100}, {"shield", 0}}}}}});
        return object->GetComponent<TestEnemy>();
    }
};

} // namespace

TEST_F(AgentSubscriptionTest, AListenerDestroyedBeforeTheEventIsNotCalled) {
    HitListener::hits = 0;
    TestEnemy* drone = Drone();
    // An invincible agent raises no TakeHit, so this trigger is cleared before the hits.
    drone->SetIsInvincibleTrigger1(false);
    auto* stays = Engine::GameObject::Create("Stays")->AddComponent<HitListener>();
    auto* goes = Engine::GameObject::Create("Goes")->AddComponent<HitListener>();
    // The listener to be destroyed subscribes first, so the raise after its end has to get past
    // the dead entry to reach the living one.
    drone->Subscribe(CoreDelegate::Bind<&HitListener::OnHit>(goes), AgentEvent::TakeHit);
    drone->Subscribe(CoreDelegate::Bind<&HitListener::OnHit>(stays), AgentEvent::TakeHit);
    drone->TakeHit(1);
    ASSERT_EQ(HitListener::hits, 2);

    Gone(goes);
    drone->TakeHit(1);
    // One more than the 2 before: the living listener was called, the destroyed one was not.
    EXPECT_EQ(HitListener::hits, 3);
    // The dead subscription is also dropped from the event, leaving 1 of the 2.
    EXPECT_EQ(drone->OnTakeHit.Count(), 1u);
}

// Every event an agent offers reaches the subscribers of its named event, and only that one.
TEST_F(AgentSubscriptionTest, EachEventNumberReachesItsNamedEvent) {
    auto* ship = Build({{{"name", "Ship"}, {"components", {{{"type", "Player"}}}}}})->GetComponent<Player>();
    auto* mine = Build({{{"name", "Mine"}, {"components", {{{"type", "EnemyDetonator"}}}}}})
                     ->GetComponent<EnemyDetonator>();
    // A null named event marks one the agent does not offer: Drop and DetonationStart for the
    // ship, PickUp and CoinPickup for the mine.
    struct Case {
        Agent* agent;
        AgentEvent event;
        CoreEvent* named;
    } cases[] = {
        {ship, AgentEvent::Activation, &ship->OnActivation},
        {ship, AgentEvent::Elimination, &ship->OnElimination},
        {ship, AgentEvent::TakeHit, &ship->OnTakeHit},
        {ship, AgentEvent::HealthDamage, &ship->OnHealthDamage},
        {ship, AgentEvent::ShieldDamage, &ship->OnShieldDamage},
        {ship, AgentEvent::TakeCollision, &ship->OnTakeCollision},
        {ship, AgentEvent::DealCollision, &ship->OnDealCollision},
        {ship, AgentEvent::InvincibilityStart, &ship->OnInvincibilityStart},
        {ship, AgentEvent::InvincibilityEnd, &ship->OnInvincibilityEnd},
        {ship, AgentEvent::PickUp, &ship->OnPickUp},
        {ship, AgentEvent::Heal, &ship->OnHeal},
        {ship, AgentEvent::HealHealth, &ship->OnHealHealth},
        {ship, AgentEvent::HealShield, &ship->OnHealShield},
        {ship, AgentEvent::HealthUpgrade, &ship->OnHealthUpgrade},
        {ship, AgentEvent::ShieldUpgrade, &ship->OnShieldUpgrade},
        {ship, AgentEvent::InvincibilityPickup, &ship->OnInvinciblityPickup},
        {ship, AgentEvent::LivesPickup, &ship->OnLivesPickup},
        {ship, AgentEvent::WeaponsUpgrade, &ship->OnWeaponsUpgrade},
        {ship, AgentEvent::WeaponsDowngrade, &ship->OnWeaponsDowngrade},
        {ship, AgentEvent::VisualUpgrade, &ship->OnVisualUpgrade},
        {ship, AgentEvent::VisualDowngrade, &ship->OnVisualDowngrade},
        {ship, AgentEvent::SpeedChange, &ship->OnSpeedChange},
        {ship, AgentEvent::PointPickup, &ship->OnPointsPickup},
        {ship, AgentEvent::CoinPickup, &ship->OnCoinsPickup},
        {ship, AgentEvent::Drop, nullptr},
        {ship, AgentEvent::DetonationStart, nullptr},
        {mine, AgentEvent::Activation, &mine->OnActivation},
        {mine, AgentEvent::DealCollision, &mine->OnDealCollision},
        {mine, AgentEvent::Drop, &mine->OnDrop},
        {mine, AgentEvent::DetonationStart, &mine->OnDetonationStart},
        {mine, AgentEvent::PickUp, nullptr},
        {mine, AgentEvent::CoinPickup, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agent->gameObject().Name() + " " + std::to_string(static_cast<int>(c.event)));
        int heard = 0;
        // Holds the counts of the table's named events on both agents before subscribing, so a
        // subscription landing on the wrong event or the wrong agent shows up as well.
        std::vector<std::size_t> before;
        for (const Case& other : cases)
            before.push_back(other.named ? other.named->Count() : 0);
        Engine::Log::Clear();
        c.agent->Subscribe(CoreDelegate::Function([&](const EventArgs*) { ++heard; }), c.event);
        EXPECT_EQ(c.agent->Offers(c.event), c.named != nullptr);
        // An event that is not offered costs exactly one log line; an offered one logs nothing.
        EXPECT_EQ(Engine::Log::Count(), c.named ? 0u : 1u);
        for (std::size_t i = 0; i < std::size(cases); ++i)
            if (cases[i].named) {
                // Just the row's own event may grow by 1; when the agent lacks the event, no count
                // may change.
                EXPECT_EQ(cases[i].named->Count(), before[i] + (cases[i].named == c.named ? 1u : 0u)) << i;
            }
        if (c.named) {
            c.named->Raise(nullptr);
            EXPECT_EQ(heard, 1);
            // The delegate holds a reference to heard, which ends with this pass, so it must not
            // stay subscribed.
            c.named->Clear();
        }
    }
}
