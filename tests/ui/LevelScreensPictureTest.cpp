// One picture per level screen, drawn offscreen with the software renderer from the shipped interface and
// compared with the pictures kept in tests/fixtures/ui within a tolerance for font rasterisation. A screen
// that comes out blank, shifted or with the wrong texts fails. A missing reference fails too, and this run's
// picture is left in the working folder for a look.
#include "level/Level.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/Graphics.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"
#include "shell/GameManager.h"
#include "ui/LevelUI.h"

#include "../platform/io/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

using namespace Orvane;

namespace {

constexpr int Width = 270, Height = 480;

bool LoadPng(const std::string& path, Engine::Render::PixelBuffer& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out = Engine::Render::PixelBuffer(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(reinterpret_cast<std::uint8_t*>(out.Data()) + y * out.PitchBytes(),
                    static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch, out.PitchBytes());
    SDL_FreeSurface(rgba);
    return true;
}

class LevelScreensPicture : public Testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Engine::DataFolder::SetOverride(data.Path());
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Physics2D::LoadLayerMatrix();
        Engine::Graphics::SetScreenSize(Width, Height);
        Engine::SceneManager::LoadBuildList();
        Engine::SceneManager::LoadSceneNow(0); // from the main menu, so the results are recorded
        Testing::RunFrames(2);
        // A returning player: the how-to-play card was dismissed on an earlier start.
        GameManager::Instance()->CurrentGameSettings().HasSeenHowToPlay = true;
        Engine::SceneManager::LoadSceneNow(1);
        Testing::RunFrames(2);
        ASSERT_NE(LevelUI::Instance(), nullptr);
        renderer = Engine::Render::SdlRenderer::CreateOffscreen(Width, Height);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        WorldTest::TearDown();
        Engine::DataFolder::ClearOverride();
    }
    // Draws the interface alone (the world scrolls, the screens do not) over a plain backdrop.
    void ExpectPicture(const std::string& name) {
        Testing::RunFrames(1);
        Engine::Render::DrawList list;
        list.SetCamera(Engine::Render::CameraGeometry(5, {0, 0}, Width, Height));
        list.SetBackground({0.04f, 0.05f, 0.09f, 1});
        Engine::Canvas::DrawAll(list);
        renderer->Render(list);
        Engine::Render::PixelBuffer picture;
        ASSERT_TRUE(renderer->ReadPixels(picture));
        const std::string reference = ORVANE_SOURCE_DIR "/tests/fixtures/ui/level_" + name + ".png";
        Engine::Render::PixelBuffer expected;
        if (!LoadPng(reference, expected)) {
            renderer->SaveScreenshot("level_" + name + ".png");
            FAIL() << "no reference picture at " << reference << "; this run's picture is level_" << name
                   << ".png in " << std::filesystem::current_path();
        }
        ASSERT_EQ(expected.Width(), Width);
        ASSERT_EQ(expected.Height(), Height);
        int differing = 0, lit = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                auto a = picture.At(x, y), b = expected.At(x, y);
                int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                differing += d > 48 ? 1 : 0;
                lit += (a.r + a.g + a.b) > 120 ? 1 : 0;
            }
        EXPECT_LT(differing, Width * Height / 100)
            << name << ": pixels that differ clearly from the reference";
        EXPECT_GT(lit, Width * Height / 200) << name << ": the screen came out blank";
    }
    Testing::TempFolder data;
    std::unique_ptr<Engine::Render::SdlRenderer> renderer;
};

} // namespace

TEST_F(LevelScreensPicture, EachScreenLooksAsKept) {
    Level* level = Level::Instance();
    level->AddScore(1250);
    level->AddCoins(7);
    ExpectPicture("hud");
    LevelUI::Instance()->Pause();
    ExpectPicture("pause");
    LevelUI::Instance()->Resume();
    level->RaiseOnGameOver();
    ExpectPicture("game_over");
}

TEST_F(LevelScreensPicture, TheLevelCompleteScreenLooksAsKept) {
    Level::Instance()->AddScore(4200);
    Level::Instance()->RaiseOnLevelEnd();
    ExpectPicture("level_complete");
}
