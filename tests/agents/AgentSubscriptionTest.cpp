// Listeners of an agent's events: a listener destroyed before the agent raises is not called.
#include "AgentTestSupport.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

using namespace Orvane;
using AgentTests::TestEnemy;

namespace {

// Destroys the listener's object for good, as the end of a frame does.
void Gone(Engine::Component* c) {
    Engine::GameObject::Destroy(&c->gameObject());
    Engine::World::EndOfFrame();
}

struct HitListener : Engine::Component {
    ENGINE_COMPONENT(HitListener)
public:
    void OnHit() { ++hits; }
    static inline int hits = 0;
};

class AgentSubscriptionTest : public AgentTests::AgentTest {
protected:
    TestEnemy* Drone() {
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
    drone->SetIsInvincibleTrigger1(false);
    auto* stays = Engine::GameObject::Create("Stays")->AddComponent<HitListener>();
    auto* goes = Engine::GameObject::Create("Goes")->AddComponent<HitListener>();
    drone->Subscribe(CoreDelegate::Bind<&HitListener::OnHit>(goes), AgentEvent::TakeHit);
    drone->Subscribe(CoreDelegate::Bind<&HitListener::OnHit>(stays), AgentEvent::TakeHit);
    drone->TakeHit(1);
    ASSERT_EQ(HitListener::hits, 2);

    Gone(goes);
    drone->TakeHit(1);
    EXPECT_EQ(HitListener::hits, 3);
    EXPECT_EQ(drone->OnTakeHit.Count(), 1u);
}
