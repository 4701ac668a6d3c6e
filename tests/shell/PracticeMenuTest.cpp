// The practice screen of the main menu: it offers the levels reached, each one's waves, three speeds and
// invulnerability, and Start loads the level in practice; the practice ends when the main menu opens again.
#include "shell/PracticeMenu.h"
#include "shell/ShellFolder.h"

#include "core/TimeManager.h"
#include "level/Practice.h"
#include "platform/app/Application.h"
#include "platform/content/Assets.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/GameManager.h"
#include "shell/SaveInfo.h"
#include "shell/SaveLoadManager.h"
#include "support/TestWorld.h"

#include <fstream>
#include <string>

namespace {

using Orvane::LevelStatus;

// Runs the real main menu scene over the default content, with the progress a test saves first.
// Practice, the scenes and the screen size are reached through static calls and outlive a test, so
// TearDown puts them back.
class PracticeMenuTest : public Testing::ShellFolder {
protected:
    void SetUp() override {
        ShellFolder::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::SceneManager::LoadBuildList(); // the wave counts come from the levels' scene files
        Engine::Graphics::SetScreenSize(540, 960);
    }
    void TearDown() override {
        // Needed even though the tests end the practice themselves: an ASSERT that fails halfway
        // leaves the test early, and the practice would still be on in the next one.
        Orvane::Practice::End();
        Testing::ResetWorld();
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        ShellFolder::TearDown();
    }

    // Writes one saved level for each status, in level order, with its other values zero. Call it
    // before OpenMenu, so that the menu opens on this progress. A failed ASSERT here leaves only
    // this helper; the test goes on, marked as failed.
    static void SaveProgress(std::vector<LevelStatus> statuses) {
        Orvane::SaveInfo info;
        for (LevelStatus s : statuses)
            info.SavedLevels.push_back(Orvane::SavedLevel{s, 0, 0, 0});
        ASSERT_TRUE(Orvane::SaveLoadManager::SaveFile(Orvane::SaveLoadManager::SaveFileName, info));
    }
    static Engine::GameObject* Object(const std::string& path) {
        return Engine::SceneManager::GetActiveScene().Find(path);
    }
    // Presses the button and runs one frame, so the next check sees what the press did. The object
    // at the path must carry a Button.
    static void Press(const std::string& path) {
        Engine::GameObject* g = Object(path);
        ASSERT_NE(g, nullptr) << path;
        g->GetComponent<Engine::Button>()->Press();
        Testing::RunFrames(1);
    }
    // A row that is not there gives "(none)", so a comparison fails with readable text instead of
    // reading through null.
    static std::string Value(const char* row) {
        Engine::GameObject* g = Object(std::string("Menu Canvas/Practice/") + row + "/Value");
        return g ? g->GetComponent<Engine::Text>()->text() : "(none)";
    }
    static void OpenMenu() {
        std::ifstream file(ORVANE_DEFAULT_CONTENT "/scenes/MainMenu.json");
        Testing::BuildScene(std::string(std::istreambuf_iterator<char>(file), {}));
        Testing::RunFrames(1);
    }
};

TEST_F(PracticeMenuTest, OffersTheLevelsReachedTheirWavesAndSpeedsAndStartsThePracticeChosen) {
    // Two of the six levels are reached, so Next on the level row has just two stops.
    SaveProgress({LevelStatus::Completed, LevelStatus::Ongoing, LevelStatus::NotAvailable,
                  LevelStatus::NotAvailable, LevelStatus::NotAvailable, LevelStatus::NotAvailable});
    OpenMenu();
    Press("Menu Canvas/Main/Levels");
    Press("Menu Canvas/Levels/Practice");
    ASSERT_TRUE(Object("Menu Canvas/Practice")->activeInHierarchy());
    EXPECT_FALSE(Object("Menu Canvas/Levels")->activeInHierarchy());

    // The count is read from the level, so a change of its waves does not break the test; it must
    // be over 2 because wave 3 is picked below.
    const int waves = Orvane::PracticeMenu::WaveCount(1);
    ASSERT_GT(waves, 2) << "level 1's scene lists its waves";
    EXPECT_EQ(Value("Level"), "Level 1");
    EXPECT_EQ(Value("Wave"), "Wave 1 of " + std::to_string(waves));
    Press("Menu Canvas/Practice/Level/Next");
    EXPECT_EQ(Value("Level"), "Level 2");
    Press("Menu Canvas/Practice/Level/Next"); // level 3 is not reached: round to level 1
    EXPECT_EQ(Value("Level"), "Level 1");
    Press("Menu Canvas/Practice/Wave/Previous"); // from the first wave round to the level's end
    EXPECT_EQ(Value("Wave"), "The end (wave " + std::to_string(waves) + ")");
    // The end is one more stop after the last wave, so three presses go from the end to wave 1, 2
    // and then 3.
    Press("Menu Canvas/Practice/Wave/Next");
    Press("Menu Canvas/Practice/Wave/Next");
    Press("Menu Canvas/Practice/Wave/Next");
    EXPECT_EQ(Value("Wave"), "Wave 3 of " + std::to_string(waves));
    EXPECT_EQ(Value("Speed"), "100%");
    // With three speeds, two presses go from 100% to 50%. Unlike the level and the wave, the speed
    // does not go round.
    Press("Menu Canvas/Practice/Speed/Previous");
    Press("Menu Canvas/Practice/Speed/Previous");
    Press("Menu Canvas/Practice/Speed/Previous"); // stays at the slowest
    EXPECT_EQ(Value("Speed"), "50%");
    Object("Menu Canvas/Practice/Invulnerable")->GetComponent<Engine::Toggle>()->SetIsOn(true);
    // Choosing changes only the menu; the practice begins with Start.
    EXPECT_FALSE(Orvane::Practice::IsActive());

    Press("Menu Canvas/Practice/Start");
    ASSERT_TRUE(Orvane::Practice::IsActive());
    // This refers to the options of the running practice, so it is read before MainMenuOpened ends
    // that practice.
    const Orvane::Practice::Options& o = *Orvane::Practice::Current();
    EXPECT_EQ(o.wave, 3);
    EXPECT_TRUE(o.invulnerable);
    EXPECT_EQ(o.gameSpeed, 0.5f);
    EXPECT_TRUE(Orvane::GameManager::Instance()->SavesNothing());
    EXPECT_EQ(Orvane::TimeManager::DefaultTimeScale(), 0.5f);
    // The load is still waiting after the frame that Press ran, so the test sees the request
    // without playing the level.
    EXPECT_TRUE(Engine::SceneManager::HasPendingLoads()) << "the level was not asked for";

    // Back at the main menu, play is ordinary again.
    Orvane::Practice::MainMenuOpened();
    EXPECT_FALSE(Orvane::Practice::IsActive());
    EXPECT_FALSE(Orvane::GameManager::Instance()->SavesNothing());
    EXPECT_EQ(Orvane::TimeManager::DefaultTimeScale(), 1.0f);
}

TEST_F(PracticeMenuTest, APracticeFromTheCommandLineLastsTheWholeRun) {
    // MainMenuOpened ended the practice begun from the menu in the test above; this one has to
    // outlast it.
    Orvane::Practice::Begin({2, false, 0.75f, false});
    Orvane::Practice::MainMenuOpened();
    ASSERT_TRUE(Orvane::Practice::IsActive());
    // Waves count from 1 and indices from 0, so wave 2 is index 1.
    EXPECT_EQ(Orvane::Practice::FirstWaveIndex(10), 1);
    EXPECT_EQ(Orvane::Practice::FirstWaveIndex(1), 0); // past the last wave: the last one
    Orvane::Practice::End();
    // Without a practice a level begins at its first wave.
    EXPECT_EQ(Orvane::Practice::FirstWaveIndex(10), 0);
}

} // namespace
