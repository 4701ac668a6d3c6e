#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

std::vector<std::string> contacts;

// Notes every trigger contact; optionally takes its own object out of play on the first one.
struct ContactProbe : Component {
    ENGINE_COMPONENT(ContactProbe)
public:
    bool deactivateOnHit = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        contacts.push_back(gameObject().Name() + "+" + other.gameObject().Name());
        if (deactivateOnHit) gameObject().SetActive(false);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        contacts.push_back(gameObject().Name() + "-" + other.gameObject().Name());
    }
};

ENGINE_REGISTER_COMPONENT(ContactProbe);

class ContactDeliveryTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        contacts.clear();
        Physics2D::World().Layers() = LayerMatrix{}; // every layer sees every other
    }
    GameObject* Body(const char* name, Vector2 at, float radius, Vector2 velocity = {}) {
        GameObject* o = GameObject::Create(name);
        o->transform.localPosition = {at.x, at.y, 0};
        if (!velocity.IsZero()) o->AddComponent<Rigidbody2D>()->velocity = velocity;
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = true;
        c->RefreshShape();
        o->AddComponent<ContactProbe>();
        return o;
    }
};

} // namespace

TEST_F(ContactDeliveryTest, AFastBulletCannotSkipAShipBetweenTwoSteps) {
    Body("Ship", {0, 0}, 0.5f);
    GameObject* bullet = Body("Bullet", {0, -3}, 0.05f, {0, 300}); // 5 units a step, the ship is 1 thick
    Testing::RunFrames(1);
    EXPECT_GT(bullet->transform.position().y, 1.5f); // it is past the ship after one step
    EXPECT_EQ(contacts,
              (std::vector<std::string>{"Ship+Bullet", "Bullet+Ship", "Ship-Bullet", "Bullet-Ship"}));
}

TEST_F(ContactDeliveryTest, ACallbackThatDeactivatesItsObjectEndsTheDeliveryToIt) {
    Body("Ship", {0, 0}, 0.5f)->GetComponent<ContactProbe>()->deactivateOnHit = true;
    Body("Bullet", {0, 0.2f}, 0.1f)->GetComponent<ContactProbe>()->deactivateOnHit = true;
    Testing::RunFrames(3);
    // Whichever side hears of the contact first leaves play in its callback; the other side of the same
    // contact is then not delivered, and nothing follows.
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_TRUE(contacts[0] == "Ship+Bullet" || contacts[0] == "Bullet+Ship") << contacts[0];
}

TEST_F(ContactDeliveryTest, ACopyEnabledAndPutInPlaceInOneFrameIsPlacedNotSwept) {
    Body("Wall", {5, 0}, 0.5f);
    GameObject* copy = Body("Copy", {0, 0}, 0.1f);
    copy->SetActive(false);
    Testing::RunFrames(1);
    copy->SetActive(true);                      // out of its pool at the pool's place...
    copy->transform.localPosition = {10, 0, 0}; // ...and put where it is needed, across the wall
    Testing::RunFrames(2);
    EXPECT_TRUE(contacts.empty());
}

TEST_F(ContactDeliveryTest, AnObjectMovedByGameCodeIsSweptAndLayersAreRespected) {
    Body("Wall", {5, 0}, 0.5f);
    GameObject* mover = Body("Mover", {0, 0}, 0.1f);
    Testing::RunFrames(1);
    mover->transform.localPosition = {10, 0, 0}; // jumps across the wall between two steps
    Testing::RunFrames(1);
    EXPECT_EQ(contacts.size(), 4u);
    contacts.clear();
    Physics2D::World().SetLayerCollision(0, 0, false);
    mover->transform.localPosition = {0, 0, 0};
    Testing::RunFrames(1);
    EXPECT_TRUE(contacts.empty());
}
