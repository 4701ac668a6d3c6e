/*
 * Checks how font files are found on disk and how FontSet turns a folder, a file or a bad path
 * into its regular and bold fonts. Each test gets a private folder tree that is rebuilt before it
 * and deleted after it, plus the path of the regular font that a plain search finds on the
 * machine.
 */
#include "platform/render/FontLocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/render/FontSet.h"
#include <unistd.h>

using namespace Engine;
using namespace Engine::Render;
namespace fs = std::filesystem;

namespace {

class FontFolders : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        // A folder of its own per test: CTest runs the tests of one suite in parallel processes.
        root = fs::path(::testing::TempDir()) /
               ("orvane_font_folders_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Process ids are reused, so a tree left by a run that died before TearDown could
        // otherwise add stray fonts.
        fs::remove_all(root);
        fs::create_directories(root / "first/empty");
        fs::create_directories(root / "second/truetype/deep/er");
        system = FontLocator::Find(FontSet::RegularFile);
    }
    void TearDown() override { fs::remove_all(root); }

    // The temporary stream closes at the end of the statement, so the file exists on disk before
    // the next lookup.
    static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }

    fs::path root;
    std::string system;
};

TEST_F(FontFolders, FindsNestedFilesInFolderOrder) {
    Touch(root / "second/truetype/deep/er/DejaVuSans.ttf");
    // The list starts with a folder that was never created: the search has to pass over it and go
    // on.
    std::vector<fs::path> folders{root / "missing", root / "first", root / "second"};
    EXPECT_EQ(FontLocator::Find("DejaVuSans.ttf", folders),
              (root / "second/truetype/deep/er/DejaVuSans.ttf").string());
    // Both folders now hold the name, and the one listed earlier wins.
    Touch(root / "first/empty/DejaVuSans.ttf");
    EXPECT_EQ(FontLocator::Find("DejaVuSans.ttf", folders), (root / "first/empty/DejaVuSans.ttf").string());
    EXPECT_EQ(FontLocator::Find("DejaVuSans-Bold.ttf", folders), "");
}

TEST_F(FontFolders, SearchesTheUsualFoldersAndXdgDataDirs) {
    std::vector<fs::path> folders = FontLocator::SearchFolders();
    // Captures by reference, so it sees the list assigned again below.
    auto has = [&](const fs::path& p) {
        return std::find(folders.begin(), folders.end(), p) != folders.end();
    };
    EXPECT_TRUE(has("/usr/share/fonts"));
    EXPECT_TRUE(has("/usr/local/share/fonts"));
    const char* old = std::getenv("XDG_DATA_DIRS");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_DIRS", (root.string() + ":/opt/elsewhere").c_str(), 1);
    folders = FontLocator::SearchFolders();
    EXPECT_TRUE(has(root / "fonts"));
    EXPECT_TRUE(has("/opt/elsewhere/fonts"));
    // Tells an unset variable from an empty one, so later tests see the environment unchanged.
    if (old)
        setenv("XDG_DATA_DIRS", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_DIRS");
}

TEST_F(FontFolders, AFontPathOverridesTheSystemFonts) {
    ASSERT_FALSE(system.empty()) << "the font package is part of the set-up";
    // A folder is searched first; the system's bold is still found when the folder has none.
    fs::create_directories(root / "mine/nested");
    fs::copy_file(system, root / "mine/nested/DejaVuSans.ttf");
    FontSet fromFolder((root / "mine").string());
    EXPECT_EQ(fromFolder.RegularPath(), (root / "mine/nested/DejaVuSans.ttf").string());
    EXPECT_EQ(fromFolder.BoldPath(), FontLocator::Find(FontSet::BoldFile));
    EXPECT_GT(fromFolder.Measure("Abc", 20, false).x, 0);

    // A file is used for regular text and emboldened for bold when it has no bold sibling.
    fs::copy_file(system, root / "mine/Custom.ttf");
    FontSet fromFile((root / "mine/Custom.ttf").string());
    EXPECT_EQ(fromFile.RegularPath(), (root / "mine/Custom.ttf").string());
    EXPECT_EQ(fromFile.BoldPath(), fromFile.RegularPath());
    EXPECT_GT(fromFile.Measure("Abc", 20, true).x, fromFile.Measure("Abc", 20, false).x);
    // Must come before the bad path below, which logs the one line counted there.
    EXPECT_TRUE(Log::Lines().empty());

    FontSet wrong((root / "nowhere.ttf").string());
    EXPECT_EQ(wrong.RegularPath(), system);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].rfind("FontSet: the font path ", 0), 0u);
}

} // namespace
