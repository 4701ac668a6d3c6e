// The main menu's replay list: the saved replays of the data folder, newest first, each row naming its level,
// ship, score and date; pressing one asks for it to be played. Files that are not replays are left out.
#include "shell/ReplaysMenu.h"
#include "shell/Replays.h"
#include "shell/ShellFolder.h"

#include "platform/app/Application.h"
#include "platform/app/Replay.h"
#include "platform/content/Assets.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <fstream>
#include <string>

namespace {

// Fills the replay folder with small real recordings and damaged copies of them, then opens the
// list through the menu's own button. The tests write their files before OpenList, and read the
// rows by their place in the list.
class ReplaysMenuTest : public Testing::ShellFolder {
protected:
    void SetUp() override {
        ShellFolder::SetUp();
        Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
        Engine::Graphics::SetScreenSize(540, 960);
    }
    void TearDown() override {
        // The play request and the quit flag are static. Left set by a test that pressed a row,
        // they would make the checks for "nothing asked" fail in a later one.
        Orvane::Replays::TakePlayRequest();
        Engine::Application::ResetQuit();
        Testing::ResetWorld();
        Engine::Graphics::SetScreenSize(Engine::Graphics::DefaultHeadlessWidth,
                                        Engine::Graphics::DefaultHeadlessHeight);
        ShellFolder::TearDown();
    }

    // Records one frame with Space held and saves it under the given name. The header comes from
    // this build, so the row can be played unless a test edits the file afterwards.
    void SaveReplay(const std::string& file, const std::string& level, const std::string& ship, int score,
                    const std::string& date) {
        Engine::Input input;
        Engine::ReplayRecorder recorder;
        recorder.Start(input);
        // The key changes between BeginFrame and EndFrame, so that it belongs to the recorded
        // frame.
        recorder.BeginFrame(1 / 60.f, 1 / 60.f);
        input.SetKey(Engine::Key::Space, true);
        recorder.EndFrame();
        recorder.Stop();
        Engine::ReplayHeader header = Orvane::Replays::NewHeader(1, 540, 960);
        // This replaces the whole game object, so the header holds just these five values,
        // whatever NewHeader put there.
        header.game = {{"level", 1}, {"levelName", level}, {"ship", ship}, {"score", score}, {"date", date}};
        std::string error;
        ASSERT_TRUE(recorder.Save(Orvane::Replays::Folder() / file, header, error)) << error;
    }

    static Engine::GameObject* Object(const std::string& path) {
        return Engine::SceneManager::GetActiveScene().Find(path);
    }
    // The text may sit on the object or on a child of it. A missing object or text gives "(none)",
    // which matches no expected label.
    static std::string Label(const std::string& path) {
        Engine::GameObject* g = Object(path);
        Engine::Text* text = g ? g->GetComponentInChildren<Engine::Text>(true) : nullptr;
        return text ? text->text() : "(none)";
    }
    // Goes the way a player does: build the menu scene, let one frame run, press Replays, and let
    // another run before the rows are read.
    static void OpenList() {
        std::ifstream file(ORVANE_DEFAULT_CONTENT "/scenes/MainMenu.json");
        Testing::BuildScene(std::string(std::istreambuf_iterator<char>(file), {}));
        Testing::RunFrames(1);
        Engine::Button* open = Object("Menu Canvas/Main/Replays")->GetComponent<Engine::Button>();
        ASSERT_NE(open, nullptr);
        open->Press();
        Testing::RunFrames(1);
        ASSERT_TRUE(Object("Menu Canvas/Replays")->activeInHierarchy());
    }
};

TEST_F(ReplaysMenuTest, ListsSavedReplaysNewestFirstAndPlaysThePressedOne) {
    // The dates give the order b, c, a. File names, order of saving and scores each give another
    // one, so a list sorted by any of those fails.
    SaveReplay("a.replay", "Level1", "Arrow", 21632, "2026-12-20T08:00:00Z");
    SaveReplay("b.replay", "Infinite", "Hornet", 1805, "2026-12-24T09:52:44Z");
    SaveReplay("c.replay", "Level2", "Falcon", 900, "2026-12-22T23:59:00Z");
    std::filesystem::create_directories(Orvane::Replays::Folder());
    // The header breaks off inside a string and has no newline to end it.
    Testing::WriteBytes(Orvane::Replays::Folder() / "broken.replay", "{\"format\": \"orvane-rep");
    // Headers that read as JSON but not as a replay's: a format of another type, a score no int holds.
    Testing::WriteBytes(Orvane::Replays::Folder() / "format.replay", "{\"format\": 88120}\nxx");
    // The header is the first line of the file. This copy of a good one gets a bad score, so the
    // score alone must keep it out of the list.
    nlohmann::json huge = nlohmann::json::parse(
        Testing::ReadBytes(Orvane::Replays::Folder() / "a.replay")
            .substr(0, Testing::ReadBytes(Orvane::Replays::Folder() / "a.replay").find('\n')));
    huge["game"]["score"] = 1e300;
    huge["game"]["date"] = "2027-01-01T00:00:00Z"; // it would be listed first
    Testing::WriteBytes(Orvane::Replays::Folder() / "huge.replay", huge.dump() + "\n\x13");
    Testing::WriteBytes(Orvane::Replays::Folder() / "notes.txt", "not a replay");
    OpenList();

    const std::string rows = "Menu Canvas/Replays/Scroll/Content/Replay ";
    // The row drops the year and the seconds and keeps the hour as written: 2026-12-24T09:52:44Z
    // becomes 12-24 09:52.
    EXPECT_EQ(Label(rows + "1"), "Infinite \u00b7 Hornet \u00b7 1805 \u00b7 12-24 09:52");
    EXPECT_EQ(Label(rows + "2"), "Level2 \u00b7 Falcon \u00b7 900 \u00b7 12-22 23:59");
    EXPECT_EQ(Label(rows + "3"), "Level1 \u00b7 Arrow \u00b7 21632 \u00b7 12-20 08:00");
    // Seven files are in the folder and three have rows: the broken, format, huge and notes files
    // are left out.
    EXPECT_EQ(Object(rows + "4"), nullptr);
    EXPECT_FALSE(Object("Menu Canvas/Replays/Scroll/Content/Level Template")->activeSelf());

    Object(rows + "2")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(Orvane::Replays::TakePlayRequest(), Orvane::Replays::Folder() / "c.replay");
    EXPECT_TRUE(Engine::Application::QuitRequested()); // the loop ends and the game plays it afresh
    // Taking the request also clears it, so a second take gives an empty path and the replay is
    // not played twice.
    EXPECT_EQ(Orvane::Replays::TakePlayRequest(), std::filesystem::path());
}

TEST_F(ReplaysMenuTest, AReplayOfAnotherVersionIsListedGreyedAndNotPlayed) {
    SaveReplay("new.replay", "Level1", "Arrow", 500, "2026-12-20T08:00:00Z");
    // The same run as recorded by an older build: its header names other content.
    const std::string bytes = Testing::ReadBytes(Orvane::Replays::Folder() / "new.replay");
    // The copy keeps all bytes from the newline on and changes only the content hash and the date,
    // so the row is greyed for the hash alone.
    nlohmann::json header = nlohmann::json::parse(bytes.substr(0, bytes.find('\n')));
    header["contentHash"] = "00000000000000bb";
    header["game"]["date"] = "2026-12-21T08:00:00Z";
    Testing::WriteBytes(Orvane::Replays::Folder() / "old.replay",
                        header.dump() + bytes.substr(bytes.find('\n')));
    // And one of an older format, listed as well.
    header["contentHash"] = nlohmann::json::parse(bytes.substr(0, bytes.find('\n')))["contentHash"];
    // The right content hash was put back just above, which leaves the format version as the only
    // mismatch.
    header["formatVersion"] = Engine::ReplayHeader::CurrentFormatVersion - 1;
    header["game"]["date"] = "2026-12-19T08:00:00Z";
    Testing::WriteBytes(Orvane::Replays::Folder() / "older.replay",
                        header.dump() + bytes.substr(bytes.find('\n')));
    OpenList();

    const std::string rows = "Menu Canvas/Replays/Scroll/Content/Replay ";
    // The dates run 21, 20, 19, so the playable replay is row 2, between the two greyed ones. A
    // refused file must not affect its neighbours.
    EXPECT_EQ(Label(rows + "1"), "Level1 \u00b7 Arrow \u00b7 500 \u00b7 12-21 08:00");
    EXPECT_FALSE(Object(rows + "1")->GetComponent<Engine::Button>()->IsInteractable());
    EXPECT_TRUE(Object(rows + "2")->GetComponent<Engine::Button>()->IsInteractable());
    EXPECT_EQ(Label(rows + "3"), "Level1 \u00b7 Arrow \u00b7 500 \u00b7 12-19 08:00");
    EXPECT_FALSE(Object(rows + "3")->GetComponent<Engine::Button>()->IsInteractable());
    EXPECT_NE(Label("Menu Canvas/Replays/Message").find("another version of the game"), std::string::npos);
    Object(rows + "1")->GetComponent<Engine::Button>()->Press(); // a greyed row does nothing
    // Neither half of playing may happen: a quit without a request would just close the game.
    EXPECT_EQ(Orvane::Replays::TakePlayRequest(), std::filesystem::path());
    EXPECT_FALSE(Engine::Application::QuitRequested());
}

TEST_F(ReplaysMenuTest, WithNoReplaysOneRowSaysSoAndCannotBePressed) {
    OpenList();
    // The notice takes the place of the first replay row, under the same name, so it has to refuse
    // presses.
    Engine::GameObject* row = Object("Menu Canvas/Replays/Scroll/Content/Replay 1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Label("Menu Canvas/Replays/Scroll/Content/Replay 1"), "No replays saved yet");
    EXPECT_FALSE(row->GetComponent<Engine::Button>()->IsInteractable());
    EXPECT_EQ(Object("Menu Canvas/Replays/Scroll/Content/Replay 2"), nullptr);
}

} // namespace
