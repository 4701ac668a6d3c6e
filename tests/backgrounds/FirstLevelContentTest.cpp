#include "agents/Player.h"
#include "backgrounds/ScrollingBackground.h"
#include "level/Level.h"
#include "platform/physics/Physics2D.h"
#include "space/LevelCamera.h"
#include "space/PlayField.h"
#include "support/TestWorld.h"

using namespace Orvane;

namespace {

using FirstLevelContentTest = Testing::WorldTest;

TEST_F(FirstLevelContentTest, TheGroundScrollsAndLoopsWithoutTrouble) {
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    ASSERT_EQ(Engine::Physics2D::LoadLayerMatrix(), "");
    Testing::BuildScene(Engine::Content::ReadJson("scenes/Level1.json").dump());
    Testing::RunSeconds(20);
    ScrollingBackground* background = ScrollingBackground::Instance();
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->BackgroundLayers().size(), 2u);
    // 20 s at 2.5 units per second past images 20 units tall: the near layer has placed new ones.
    const BackgroundLayer& canyon = background->BackgroundLayers()[1];
    int active = 0;
    for (const auto& child : canyon.TreadmillTransform->Children())
        active += child->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 3);
    // Without replacements the last image would now stand at y = -10.
    EXPECT_GT(canyon.LastBackground->transform.position().y, 20.0f);
    // The view is the background's width on the phone-shaped headless screen.
    EXPECT_NEAR(LevelCamera::Instance()->Viewfield().width, 10.0f, 1e-3f);
    EXPECT_LT(PlayField::Instance()->Boundary().width, 10.0f);
    for (const std::string& line : Engine::Log::Lines())
        EXPECT_EQ(line.rfind("Level: If you select the game manager", 0), 0u) << line;
}

} // namespace
