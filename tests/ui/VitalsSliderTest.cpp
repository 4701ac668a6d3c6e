/*
 * Checks that hits and pickups refresh the right bar of a ship and leave the other bar alone. The
 * fixture builds a ship and two sliders, gives each bar its slider and then binds both bars to the
 * ship. Each test first puts a slider into a state the ship would not produce, acts on the ship
 * and reads the slider back, so a slider that keeps its odd state shows that no update reached it.
 */
#include "ui/VitalsSlider.h"
#include "agents/Player.h"
#include "platform/scene/World.h"
#include "platform/ui/Slider.h"
#include "support/TestWorld.h"

#include <utility>

using namespace Orvane;

namespace {

// A ship at health 100 and shield 50 with its two bars.
class VitalsSliderTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Testing::BuildScene(R"({"objects": [
            {"name": "Ship", "layer": 25, "components": [{"type": "Player", "health": 100, "shield": 50}]},
            {"name": "HealthBar", "components": [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1}]},
            {"name": "ShieldBar", "components": [{"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1}]}]})");
        ship = Engine::World::ActiveScene().Find("Ship")->GetComponent<Player>();
        healthSlider = Engine::World::ActiveScene().Find("HealthBar")->GetComponent<Engine::Slider>();
        shieldSlider = Engine::World::ActiveScene().Find("ShieldBar")->GetComponent<Engine::Slider>();
        // Only the shield bar gets a type below; this one relies on the default type being health.
        health.sliderToControl = healthSlider;
        shield.vitalsSliderType = VitalsSliderType::ShieldBar;
        shield.sliderToControl = shieldSlider;
        health.Initialize(ship);
        shield.Initialize(ship);
        health.Initialize(ship); // a second spawn of the same ship adds nothing
        Testing::RunFrames(1);
    }
    static std::pair<float, float> Read(const Engine::Slider* s) { return {s->value(), s->maxValue}; }

    Player* ship = nullptr;
    Engine::Slider* healthSlider = nullptr;
    Engine::Slider* shieldSlider = nullptr;
    VitalsSlider health, shield;
};

} // namespace

TEST_F(VitalsSliderTest, DamageMovesOnlyTheBarOfWhatItTook) {
    // Both triggers are cleared before the first hit, because the expected numbers need the full
    // damage to land.
    ship->SetIsInvincibleTrigger1(false);
    ship->SetIsInvincibleTrigger2(false);
    healthSlider->SetValueWithoutNotify(0.5f); // so an update is visible
    ship->TakeHit(20);                         // the shield takes it all
    EXPECT_EQ(Read(shieldSlider), std::make_pair(30.0f, 50.0f));
    EXPECT_EQ(healthSlider->value(), 0.5f);
    // The shield has 30 left, so 90 - 30 = 60 gets through and health ends at 100 - 60 = 40.
    ship->TakeHit(90); // the rest of the shield, then 60 of health
    EXPECT_EQ(Read(healthSlider), std::make_pair(40.0f, 100.0f));
}

TEST_F(VitalsSliderTest, PickupsReReadOnlyTheBarsTheyConcern) {
    struct Case {
        PickupType type;
        bool health, shield;
    } cases[] = {{PickupType::Heal, true, true},
                 {PickupType::Health, true, false},
                 {PickupType::Shield, false, true},
                 {PickupType::HealthUpgrade, true, false},
                 {PickupType::Coin, false, false}};
    for (const Case& c : cases) {
        // A maximum of 1 can't be mistaken for the ship's 100 or 50, so maxValue alone tells
        // whether a bar was read again. The true maxima stay the same through all cases,
        // HealthUpgrade included: the call is expected to refresh bars, not to raise a vital.
        healthSlider->maxValue = 1;
        healthSlider->SetValueWithoutNotify(0);
        shieldSlider->maxValue = 1;
        shieldSlider->SetValueWithoutNotify(0);
        ship->NotifiyOfPickup(c.type);
        EXPECT_EQ(healthSlider->maxValue == 100.0f, c.health) << static_cast<int>(c.type);
        EXPECT_EQ(shieldSlider->maxValue == 50.0f, c.shield) << static_cast<int>(c.type);
    }
}
