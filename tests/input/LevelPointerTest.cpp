// The shipped levels with the pointer method chosen in the settings: a finger held on the screen brings
// the ship to rest above it, where the finger does not hide it.
#include "agents/Player.h"
#include "input/PlayerInput.h"
#include "level/Level.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "shell/GameManager.h"
#include "support/TestWorld.h"

#include "../platform/io/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Orvane;

namespace {

class LevelPointerTest : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::DataFolder::SetOverride(data.Path());
    }
    void TearDown() override {
        Engine::Input& input = Engine::Input::Instance();
        input.BeginFeed();
        input.TouchEnd(finger);
        input.EndFeed(1.0f / 60);
        WorldTest::TearDown();
        Engine::SceneManager::LoadBuildList(); // the fixtures' list again
        Engine::DataFolder::ClearOverride();
    }
    static constexpr int finger = 3;
    Testing::TempFolder data;
};

// The lowest point of the ship's pictures.
float PictureBottom(const Player& ship) {
    std::vector<Engine::SpriteRenderer*> renderers;
    ship.gameObject().GetComponentsInChildren(renderers);
    float bottom = 1e9f;
    for (const Engine::SpriteRenderer* r : renderers)
        bottom = std::min(bottom, r->Bounds().yMin());
    return bottom;
}

TEST_F(LevelPointerTest, AHeldFingerBringsTheShipToRestAboveIt) {
    for (const char* scene : {"Level1", "Level2", "Infinite"}) {
        SCOPED_TRACE(scene);
        Testing::ResetWorld();
        Engine::Physics2D::World() = Engine::CollisionWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        Engine::SceneManager::LoadBuildList();
        Engine::SceneManager::LoadSceneNow(Engine::SceneManager::FindScene("MainMenu"));
        GameManager::Instance()->CurrentGameSettings().CurrentInputMehtod = InputMethod::Pointer;
        Engine::SceneManager::LoadSceneNow(Engine::SceneManager::FindScene(scene));
        Testing::RunFrames(1);

        // A finger in the lower middle of the field's view (a horizontal level on a portrait screen shows
        // its field in a strip), held for two seconds.
        const Engine::Rect view = Engine::Camera::Main()->rect;
        const Engine::Vector2 touch{Engine::Graphics::ScreenWidth() * (view.x + view.width * 0.6f),
                                    Engine::Graphics::ScreenHeight() * (view.y + view.height * 0.3f)};
        Engine::Input& input = Engine::Input::Instance();
        for (int frame = 0; frame < 120; ++frame) {
            input.BeginFeed();
            if (frame == 0) input.TouchBegin(finger, touch);
            input.EndFeed(1.0f / 60);
            Engine::Application::RunFrame(1.0f / 60);
        }
        EXPECT_TRUE(PlayerInput::IsFire1Pressed);
        const Engine::Vector3 fingertip = Engine::Camera::Main()->ScreenToWorldPoint(touch);
        const Player& ship = *Level::Instance()->PlayerComp();
        const Engine::Vector3 at = ship.transform().position();
        // Straight above the finger, clear of it, and close enough to follow it.
        EXPECT_NEAR(at.x, fingertip.x, 0.25f);
        EXPECT_GT(PictureBottom(ship), fingertip.y + 0.3f);
        EXPECT_LT(at.y - fingertip.y, 2.5f);
    }
}

} // namespace
