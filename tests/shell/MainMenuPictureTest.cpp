// The main menu as kept in tests/fixtures/ui, drawn offscreen with the software renderer from the shipped
// scene at a phone's portrait shape, a tall phone's and a landscape window's: the whole menu shows on
// each, nothing cut off or overlapping.
#include "shell/ShellFolder.h"

#include "platform/app/Application.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneManager.h"
#include "support/PictureCheck.h"
#include "support/TestWorld.h"

namespace {

class MainMenuPicture : public Testing::ShellFolder {
protected:
    void SetUp() override { ShellFolder::SetUp(); }
    void TearDown() override {
        Testing::ResetWorld();
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        ShellFolder::TearDown();
    }
};

TEST_F(MainMenuPicture, TheMenuLooksAsKeptOnEveryShapeOfScreen) {
    struct Case {
        int width, height;
        const char* name;
    };
    for (Case c : {Case{270, 480, "menu_portrait"}, Case{270, 600, "menu_tall_phone"},
                   Case{640, 360, "menu_landscape"}}) {
        SCOPED_TRACE(c.name);
        Testing::ResetWorld();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Content::ClearCaches();
        Engine::Graphics::SetScreenSize(c.width, c.height);
        Engine::SceneManager::LoadBuildList();
        Engine::SceneManager::LoadSceneNow(0);
        Engine::Application::RunFrame(1 / 60.f);
        Engine::Application::RunFrame(1 / 60.f);
        Testing::ExpectInterfaceLooksAsKept(c.name);
    }
}

} // namespace
