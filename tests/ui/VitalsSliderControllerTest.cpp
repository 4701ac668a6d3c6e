/*
 * Checks that the sliders an enemy carries follow the hits it takes, appear only once it is hurt
 * and stay over it. Build makes a camera and one object with a health and a shield slider, and
 * takes that object's agent as text. A test then lifts the enemy's two invincibility triggers,
 * hits it and reads the sliders; checks of a bar's visibility or place run a frame after the hit
 * first. The last two tests use enemy templates of the shipped game, so they change the content
 * root and put it back.
 */
#include "ui/VitalsSliderController.h"
#include "agents/Enemy.h"
#include "platform/content/Assets.h"
#include "platform/content/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"
#include "support/TestWorld.h"

#include <string>

using namespace Orvane;

namespace {

// An enemy carrying its own health and shield bars on a small canvas, as the large enemies do.
class VitalsSliderControllerTest : public Testing::WorldTest {
protected:
    // The text is put into the component list just before a comma, so it must hold at least one
    // component and must not end in a comma itself. Both sliders start at 1 of 1, which lets a
    // test tell an untouched bar from one the controller has set. Only the health bar has an
    // anchor.
    void Build(const std::string& enemyComponents) {
        Testing::BuildScene(R"({"objects": [
          {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 10}]},
          {"name": "Gunship", "layer": 27, "position": [2, 3, 0], "components": [)" +
                            enemyComponents + R"(,
              {"type": "VitalsSliderController", "vitalsSliders": [
                {"vitalsSliderType": "HealthBar", "sliderToControl": {"object": "Gunship/Bars/Health", "component": "Slider"}},
                {"vitalsSliderType": "ShieldBar", "sliderToControl": {"object": "Gunship/Bars/Shield", "component": "Slider"}}]}],
            "children": [{"name": "Bars", "components": [{"type": "Canvas"},
                {"type": "VitalsBarAnchor", "bar": {"object": "Gunship/Bars/Health", "component": "UIRect"},
                 "slider": {"object": "Gunship/Bars/Health", "component": "Slider"}, "worldOffset": [0, 1]}],
              "children": [
                {"name": "Health", "components": [{"type": "UIRect", "size": [100, 10]},
                    {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "interactable": false}]},
                {"name": "Shield", "components": [{"type": "UIRect", "size": [100, 10]},
                    {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "interactable": false}]}]}]}]})");
        health = Engine::World::ActiveScene().Find("Gunship/Bars/Health")->GetComponent<Engine::Slider>();
        shield = Engine::World::ActiveScene().Find("Gunship/Bars/Shield")->GetComponent<Engine::Slider>();
    }
    Engine::Slider* health = nullptr;
    Engine::Slider* shield = nullptr;
};

} // namespace

TEST_F(VitalsSliderControllerTest, AnEnemysBarsFollowWhatEachHitTook) {
    Build(R"({"type": "Enemy", "health": 100, "shield": 20})");
    Testing::RunFrames(1);
    auto* enemy = Engine::World::ActiveScene().Find("Gunship")->GetComponent<Enemy>();
    // Both triggers are lifted so that the hits below count.
    enemy->SetIsInvincibleTrigger1(false);
    enemy->SetIsInvincibleTrigger2(false);
    enemy->OnActivation.Raise(nullptr); // no record: the bars keep what they show
    // Still the maximum from the scene, not the enemy's 100.
    EXPECT_EQ(health->maxValue, 1.0f);
    enemy->TakeHit(10); // the shield takes it
    // The slider takes the plain amount left, not a fraction: 20 - 10 = 10, with the full shield
    // of 20 as its maximum. The health bar was not touched and keeps its maximum of 1.
    EXPECT_EQ(shield->value(), 10.0f);
    EXPECT_EQ(shield->maxValue, 20.0f);
    EXPECT_EQ(health->maxValue, 1.0f);
    enemy->TakeHit(70); // 10 of shield, 60 of health
    // The remaining shield of 10 leaves 60 of the 70 for the health: 100 - 60 = 40. This first
    // loss of health also sets the bar's maximum to 100.
    EXPECT_EQ(health->value(), 40.0f);
    EXPECT_EQ(health->maxValue, 100.0f);
}

TEST_F(VitalsSliderControllerTest, TheBarShowsOverItsEnemyOnlyOnceItIsHurt) {
    Build(R"({"type": "Enemy", "health": 100, "shield": 0})");
    Testing::RunFrames(2);
    Engine::GameObject* bar = Engine::World::ActiveScene().Find("Gunship/Bars/Health");
    // At full health the anchor has hidden the bar by now.
    EXPECT_FALSE(bar->activeSelf());
    auto* enemy = Engine::World::ActiveScene().Find("Gunship")->GetComponent<Enemy>();
    enemy->SetIsInvincibleTrigger1(false);
    enemy->SetIsInvincibleTrigger2(false);
    // With no shield the whole hit goes to the health.
    enemy->TakeHit(25);
    Testing::RunFrames(1);
    ASSERT_TRUE(bar->activeSelf());
    // Centred one world unit above the enemy on the screen.
    const Engine::Vector2 expected = Engine::Camera::Main()->WorldToScreenPoint({2, 4, 0});
    // The enemy stands at (2, 3) and the anchor's offset is (0, 1), which gives the world point
    // (2, 4).
    const Engine::Rect screen = bar->GetComponent<Engine::UIRect>()->ScreenRect();
    EXPECT_NEAR(screen.Center().x, expected.x, 1.0f);
    EXPECT_NEAR(screen.Center().y, expected.y, 1.0f);
}

TEST_F(VitalsSliderControllerTest, AControllerWithoutAnAgentSaysSoAndLeavesItsBars) {
    // A sprite renderer takes the place of the enemy, so the controller finds no agent. No frame
    // is run: the search and its log line belong to the building of the scene, and there is one
    // line although the controller has two sliders.
    Build(R"({"type": "SpriteRenderer"})");
    EXPECT_EQ(Testing::CountLogLines("VitalsSliderController: Was unable to find agent."), 1);
    EXPECT_EQ(health->value(), 1.0f);
}

TEST_F(VitalsSliderControllerTest, TheLargeEnemiesOfTheGameCarryAHealthBar) {
    // Remembers the content root when it is made and restores it on the way out, also when a
    // failed assertion returns early. It must therefore be made before SetRoot is called.
    struct RootGuard {
        std::string previous = Engine::Content::Root();
        ~RootGuard() { Engine::Content::SetRoot(previous); }
    } guard;
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    for (const char* path : {"enemies/Gunship", "enemies/GunshipHorizontal", "enemies/Turret"}) {
        SCOPED_TRACE(path);
        Engine::GameObject* copy = Engine::Instantiate(*Engine::Content::LoadTemplate(path));
        ASSERT_NE(copy->GetComponent<VitalsSliderController>(), nullptr);
        // The argument includes inactive children, which matters because a bar is hidden until its
        // enemy is hurt.
        auto* slider = copy->GetComponentInChildren<Engine::Slider>(true);
        ASSERT_NE(slider, nullptr);
        auto* enemy = copy->GetComponent<Enemy>();
        enemy->SetIsInvincibleTrigger1(false);
        enemy->SetIsInvincibleTrigger2(false);
        enemy->TakeHit(100); // more than any shield: the health bar moves
        // Compared with the slider's own maximum, so the test holds whatever health the templates
        // give.
        EXPECT_LT(slider->value(), slider->maxValue);
    }
}

// Copies of a shipped large enemy (a copy of a copy too, as a pool makes its spares) each carry their own
// bar over themselves, wherever they are put and however they move.
TEST_F(VitalsSliderControllerTest, CopiedEnemiesShowTheirBarsOverThemselves) {
    struct RootGuard {
        std::string previous = Engine::Content::Root();
        ~RootGuard() { Engine::Content::SetRoot(previous); }
    } guard;
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    // Needed for its camera, which the screen positions below are worked out with; the enemy it
    // makes is not checked.
    Build(R"({"type": "Enemy", "health": 100, "shield": 0})");
    Engine::GameObject* first =
        Engine::Instantiate(*Engine::Content::LoadTemplate("enemies/Turret"), {-3, -2, 0}, 0);
    // Copied from a copy, so its anchor must refer to its own bar and not to the first one's;
    // otherwise a bar would be missing over one of them.
    Engine::GameObject* second = Engine::Instantiate(*first, {4, 5, 0}, 0);
    Engine::GameObject* copies[] = {first, second};
    Testing::RunFrames(1); // started: their bars read full health
    for (Engine::GameObject* copy : copies) {
        auto* enemy = copy->GetComponent<Enemy>();
        enemy->SetIsInvincibleTrigger1(false);
        enemy->SetIsInvincibleTrigger2(false);
        enemy->TakeHit(4); // through the shield into the health, not a kill
    }
    Testing::RunFrames(1);
    // Moved after its bar has appeared, so the bar has to follow and not merely start in the right
    // place.
    second->transform.SetPosition({1, -6, 0});
    Testing::RunFrames(1);
    for (Engine::GameObject* copy : copies) {
        SCOPED_TRACE(copy == first ? "first" : "second");
        auto* rect =
            copy->GetComponentInChildren<Engine::Slider>(true)->gameObject().GetComponent<Engine::UIRect>();
        ASSERT_TRUE(rect->gameObject().activeInHierarchy());
        // These bars sit 0.7 above their enemy. For the second one, now at (1, -6), the point is
        // (1, -5.3).
        const Engine::Vector2 expected = Engine::Camera::Main()->WorldToScreenPoint(
            copy->transform.position() + Engine::Vector3{0, 0.7f, 0});
        const Engine::Rect screen = rect->ScreenRect();
        EXPECT_NEAR(screen.Center().x, expected.x, 1.0f);
        EXPECT_NEAR(screen.Center().y, expected.y, 1.0f);
    }
}
