// A subscription ends with its subscriber: events raised after a subscribing object was destroyed skip it.
#include "core/CoreDelegate.h"
#include "core/EventArgs.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace Orvane;

namespace {

// Destroys the listener's object for good, as the end of a frame does.
void Gone(Engine::Component* c) {
    Engine::GameObject::Destroy(&c->gameObject());
    Engine::World::EndOfFrame();
}

std::vector<std::string> heard;

struct Listener : Engine::Component {
    ENGINE_COMPONENT(Listener)
public:
    void OnScore(const ScoreArgs* args) {
        heard.push_back(gameObject().Name() + ":" + std::to_string(args->CurrentScore));
    }
    void OnPing() { heard.push_back(gameObject().Name()); }
};

class SubscriptionLifetimeTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        heard.clear();
    }
    static Listener* Make(const char* name) {
        return Engine::GameObject::Create(name)->AddComponent<Listener>();
    }
};

} // namespace

TEST_F(SubscriptionLifetimeTest, ADestroyedSubscriberIsSkippedUncountedAndDroppedAtTheNextChange) {
    Listener* a = Make("a");
    Listener* b = Make("b");
    CoreEvent e;
    e.Subscribe(CoreDelegate::Bind<&Listener::OnScore>(a));
    e.Subscribe(CoreDelegate::Bind<&Listener::OnScore>(b));
    e.Subscribe(CoreDelegate::Bind<&Listener::OnScore>(a));
    Gone(a);

    EXPECT_EQ(e.Count(), 1u);
    RaiseWith<ScoreArgs>(e, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:3"}));

    // A new object may take the freed slot (and even the same address): it does not inherit the subscription.
    Listener* c = Make("c");
    RaiseWith<ScoreArgs>(e, 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:3", "b:4"}));
    e.Subscribe(CoreDelegate::Bind<&Listener::OnScore>(c));
    EXPECT_EQ(e.Count(), 2u);

    Gone(b);
    Gone(c);
    EXPECT_FALSE(e.HasSubscribers());
    RaiseWith<ScoreArgs>(e, 5);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(SubscriptionLifetimeTest, ActionsEndWithTheirSubscriberAndOtherTargetsStay) {
    Listener* a = Make("a");
    int calls = 0;
    ActionEvent e;
    e.Subscribe(Action::Bind<&Listener::OnPing>(a));
    e.Subscribe(Action::Function([&] { ++calls; }));
    e.Raise();
    Gone(a);
    e.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.Count(), 1u);
}
