// The shipped ships and enemies carry their effects: every weapon a muzzle flash, every munition and
// particle weapon an impact, every agent a hit flash that paints real renderers, every ship three looks,
// and particle weapons on at least one ship and two enemies.
#include "agents/Agent.h"
#include "effects/FlashFX.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"
#include "weapons/ArmamentFX.h"
#include "weapons/VisualUpgrade.h"
#include "weapons/WeaponMunition.h"
#include "weapons/WeaponParticle.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Orvane {
namespace {

// Turns each .json file directly inside the folder into the name the content loader takes:
// ships/X.json becomes "ships/X". Subfolders are not entered, other extensions are skipped, and
// the order is unspecified, so the tests must not depend on it.
std::vector<std::string> Templates(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(ORVANE_DEFAULT_CONTENT "/templates/") + folder))
        if (e.path().extension() == ".json") names.push_back(folder + "/" + e.path().stem().string());
    return names;
}

class ShippedEffectsTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
    }
    // Loads a template by name and creates it in the test world. A failed load is recorded with
    // the name and returns null, so callers must check the result before using it.
    Engine::GameObject* Make(const std::string& name) {
        auto prefab = Engine::Content::LoadTemplate(name);
        if (!prefab) {
            ADD_FAILURE() << name;
            return nullptr;
        }
        return Engine::Instantiate(*prefab);
    }
    int particleAgents = 0;
    // Checks an agent's weapons and flash; returns whether it has particle weapons.
    bool CheckAgent(Agent& agent, const std::string& name) {
        const FlashFX* flash = agent.GetComponent<FlashFX>();
        EXPECT_NE(flash, nullptr) << name << " flashes when hit";
        // The checks in here are EXPECT, since an ASSERT can only leave a function that returns
        // nothing. A null flash therefore needs this guard before its renderers are read.
        if (flash) {
            EXPECT_FALSE(flash->TargetRenderers().empty()) << name;
            for (const auto& r : flash->TargetRenderers())
                EXPECT_TRUE(r) << name << ": a flash renderer that is not there";
        }
        for (const auto& slot : agent.MunitionWeapons()) {
            if (!slot) continue;
            EXPECT_NE(slot->GetComponent<WeaponFireFX>(), nullptr)
                << name << "/" << slot->gameObject().Name();
            if (const WeaponMunitionStage* stage = slot->CurrentStage()) {
                // The munition's template is searched as text, so nothing is created here.
                // EveryMunitionShowsAnImpact creates the munitions and checks the component
                // itself.
                auto munition = Engine::Content::LoadTemplate(stage->MunitionTemplate->path);
                EXPECT_NE(munition->root.dump().find("MunitionHitFX"), std::string::npos)
                    << name << ": " << stage->MunitionTemplate->path << " shows an impact";
            }
        }
        bool particles = false;
        for (const auto& slot : agent.ParticleWeapons()) {
            if (!slot) continue;
            // One filled slot is enough to count the agent, whatever the checks below find.
            particles = true;
            EXPECT_NE(slot->GetComponent<WeaponFireFX>(), nullptr)
                << name << "/" << slot->gameObject().Name();
            EXPECT_NE(slot->GetComponent<ParticleHitFX>(), nullptr)
                << name << "/" << slot->gameObject().Name();
            EXPECT_NE(slot->PS(), nullptr) << name;
        }
        return particles;
    }
};

// The ASSERTs end the test at the first ship that cannot be made or has no Agent. The EXPECTs let
// the loop go on, so one run reports the gaps of several ships.
TEST_F(ShippedEffectsTest, EveryShipFlashesHasThreeLooksAndOneFiresParticles) {
    int withParticles = 0;
    for (const std::string& name : Templates("ships")) {
        Engine::GameObject* ship = Make(name);
        ASSERT_NE(ship, nullptr);
        Agent* agent = ship->GetComponent<Agent>();
        ASSERT_NE(agent, nullptr) << name;
        // A ship adds at most 1, however many particle weapons it has.
        withParticles += CheckAgent(*agent, name) ? 1 : 0;
        EXPECT_NE(ship->GetComponent<VisualUpgrade>(), nullptr) << name;
        // Each look is searched for by name under the ship, so a ship with only "Look 1" and "Look
        // 3" counts 2 and fails.
        int looks = 0;
        for (const char* look : {"Look 1", "Look 2", "Look 3"})
            looks += ship->transform.Find(look) ? 1 : 0;
        EXPECT_EQ(looks, 3) << name;
    }
    EXPECT_GE(withParticles, 1);
}

TEST_F(ShippedEffectsTest, EveryEnemyFlashesAndAtLeastTwoFireParticles) {
    int withParticles = 0;
    for (const std::string& name : Templates("enemies")) {
        Engine::GameObject* enemy = Make(name);
        ASSERT_NE(enemy, nullptr);
        Agent* agent = enemy->GetComponent<Agent>();
        ASSERT_NE(agent, nullptr) << name;
        withParticles += CheckAgent(*agent, name) ? 1 : 0;
    }
    // The total is judged after the loop, because a single enemy without particle weapons is
    // allowed.
    EXPECT_GE(withParticles, 2);
}

TEST_F(ShippedEffectsTest, EveryMunitionShowsAnImpact) {
    for (const std::string& name : Templates("munitions")) {
        Engine::GameObject* munition = Make(name);
        ASSERT_NE(munition, nullptr);
        const MunitionHitFX* fx = munition->GetComponent<MunitionHitFX>();
        ASSERT_NE(fx, nullptr) << name;
        // Having the component is not enough: it must also hold an effect object to show.
        EXPECT_TRUE(fx->FxGo()) << name;
    }
}

} // namespace
} // namespace Orvane
