/*
 * Exercises the file operations that saves depend on: capped reads, atomic writes, moves that
 * never overwrite, and removal. The tests work on real files in a temporary folder and compare the
 * bytes and the folder listing afterwards, so a leftover temporary shows up as an extra name.
 * Failures in the middle of a write are produced by a hook that FileSystem consults at each write
 * step. That hook is shared by the process and is cleared after every test.
 */
#include "platform/io/FileSystem.h"
#include "platform/io/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using Engine::FileSystem;
using Testing::Entries;
using Testing::ReadBytes;
using Testing::WriteBytes;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    // A hook left in place would make writes fail in whichever test runs next.
    void TearDown() override { FileSystem::ClearFailureHook(); }
    // GoogleTest builds a new fixture object per test, so the tests can reuse the same file names.
    Testing::TempFolder temp;
};

TEST_F(FileSystemTest, ReadTextReportsMissingFoldersAndTheSizeCap) {
    const auto file = temp.Path() / "record.json";
    EXPECT_EQ(FileSystem::ReadText(file).status, FileSystem::ReadStatus::Missing);
    EXPECT_EQ(FileSystem::ReadText(temp.Path() / "no-folder" / "x").status, FileSystem::ReadStatus::Missing);
    EXPECT_EQ(FileSystem::ReadText(temp.Path()).status, FileSystem::ReadStatus::NotAFile);

    // The explicit length 2 keeps the zero byte from ending the string. The file is 100 + 2 = 102
    // bytes, so a cap of 102 still reads it and a cap of 101 refuses it with no partial text: the
    // cap is inclusive.
    WriteBytes(file, std::string(100, 'a') + std::string("\0\xff", 2));
    auto atCap = FileSystem::ReadText(file, 102);
    ASSERT_TRUE(atCap.Ok());
    EXPECT_EQ(atCap.text, std::string(100, 'a') + std::string("\0\xff", 2));
    auto overCap = FileSystem::ReadText(file, 101);
    EXPECT_EQ(overCap.status, FileSystem::ReadStatus::TooLarge);
    EXPECT_TRUE(overCap.text.empty());
}

TEST_F(FileSystemTest, AHugeFileIsRefusedWithoutBeingRead) {
    // Sparse: claims 8 GiB on disk without using it; reading it whole would exhaust memory.
    const auto file = temp.Path() / "huge.json";
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // The LL suffix makes the product 64-bit; 8 * 1024 * 1024 * 1024 is 2^33 and would overflow a
    // 32-bit int.
    ASSERT_EQ(::ftruncate(fd, 8LL * 1024 * 1024 * 1024), 0);
    ::close(fd);
    EXPECT_EQ(FileSystem::ReadText(file, 1024 * 1024).status, FileSystem::ReadStatus::TooLarge);
}

TEST_F(FileSystemTest, WriteAtomicCreatesAndReplacesWithoutLeavingTemporaries) {
    const auto file = temp.Path() / "Save File.json";
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "first"));
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "second, longer"));
    // Going from a longer text to an empty one and then to one byte would expose old bytes left
    // behind by a write that did not replace the whole content.
    ASSERT_TRUE(FileSystem::WriteAtomic(file, ""));
    EXPECT_EQ(ReadBytes(file), "");
    ASSERT_TRUE(FileSystem::WriteAtomic(file, "x"));
    EXPECT_EQ(ReadBytes(file), "x");
    EXPECT_EQ(Entries(temp.Path()), std::set<std::string>{"Save File.json"});
}

TEST_F(FileSystemTest, AWriteIntoAMissingFolderFailsAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(FileSystem::WriteAtomic(temp.Path() / "gone" / "x.json", "data", &error));
    // The reason must name the path, and the missing folder must not be created as a side effect.
    EXPECT_NE(error.find("gone"), std::string::npos) << error;
    EXPECT_TRUE(Entries(temp.Path()).empty());
}

struct FailureCase {
    // The step at which the hook reports a failure.
    FileSystem::WriteStep step;
    bool written; // the new text is in place afterwards
};

// Adds the parameter through WithParamInterface because FileSystemTest already derives from Test;
// TestWithParam would bring in a second Test base.
class AtomicWriteFailure : public FileSystemTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AtomicWriteFailure, LeavesEitherTheWholeOldFileOrTheWholeNewOne) {
    const auto file = temp.Path() / "Save File.json";
    const std::string oldText = R"({"SelectedPlayerIndex":1,"AccumulatedCoins":900})";
    const std::string newText(4096, 'n');
    WriteBytes(file, oldText);
    const FileSystem::WriteStep failing = GetParam().step;
    // Returning true makes that one step count as failed while the others run normally. The step
    // is captured by value, so the hook does not depend on the local variable.
    FileSystem::SetFailureHook([failing](FileSystem::WriteStep step) { return step == failing; });

    std::string error;
    // One flag gives both the expected result and the expected content: WriteAtomic may return
    // false only while the old file is still whole.
    EXPECT_EQ(FileSystem::WriteAtomic(file, newText, &error), GetParam().written) << error;
    EXPECT_EQ(ReadBytes(file), GetParam().written ? newText : oldText);
    // The temporary must be gone after a failure at any of the steps too.
    EXPECT_EQ(Entries(temp.Path()), std::set<std::string>{"Save File.json"});
    if (!GetParam().written) {
        EXPECT_FALSE(error.empty());
    }
}

// A failure up to and including Rename leaves the old file in place. SyncFolder comes after the
// rename, when the new text is already visible, so the write still counts as done.
INSTANTIATE_TEST_SUITE_P(EachStep, AtomicWriteFailure,
                         ::testing::Values(FailureCase{FileSystem::WriteStep::Create, false},
                                           FailureCase{FileSystem::WriteStep::Write, false},
                                           FailureCase{FileSystem::WriteStep::Sync, false},
                                           FailureCase{FileSystem::WriteStep::Rename, false},
                                           FailureCase{FileSystem::WriteStep::SyncFolder, true}));

TEST_F(FileSystemTest, MoveAsideNeverOverwritesAndKeepsTheBytes) {
    const auto file = temp.Path() / "Save File.json";
    WriteBytes(file, "first broken");
    auto first = FileSystem::MoveAside(file, "broken");
    // The original name is free again after the first move, so the same file can break twice; the
    // second move must then find a different name.
    WriteBytes(file, "second broken");
    auto second = FileSystem::MoveAside(file, "broken");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->parent_path(), temp.Path());
    // The label goes between stem and extension, so "Save File.json" becomes "Save File.broken-"
    // plus a distinguishing part and ".json".
    EXPECT_TRUE(first->filename().string().starts_with("Save File.broken-")) << *first;
    EXPECT_EQ(first->extension(), ".json");
    EXPECT_EQ(ReadBytes(*first), "first broken");
    EXPECT_EQ(ReadBytes(*second), "second broken");
    EXPECT_FALSE(FileSystem::Exists(file));
    // The file has already been moved away, and a missing source gives an empty result.
    EXPECT_FALSE(FileSystem::MoveAside(file, "broken"));
}

TEST_F(FileSystemTest, MoveAsideOfAFolderKeepsItsWholeNameAndContent) {
    const auto folder = temp.Path() / "Save Folder.v2";
    ASSERT_TRUE(FileSystem::CreateFolders(folder / "inner"));
    WriteBytes(folder / "inner" / "a.json", "kept");
    auto aside = FileSystem::MoveAside(folder, "old");
    ASSERT_TRUE(aside);
    // For a folder the part after the dot is not an extension: "Save Folder.v2" keeps its full
    // name and the label is appended, giving "Save Folder.v2.old-" and so on.
    EXPECT_TRUE(aside->filename().string().starts_with("Save Folder.v2.old-")) << *aside;
    EXPECT_EQ(ReadBytes(*aside / "inner" / "a.json"), "kept");
}

TEST_F(FileSystemTest, MoveNoReplaceRefusesAnExistingTarget) {
    WriteBytes(temp.Path() / "a", "a");
    WriteBytes(temp.Path() / "b", "b");
    EXPECT_FALSE(FileSystem::MoveNoReplace(temp.Path() / "a", temp.Path() / "b"));
    EXPECT_EQ(ReadBytes(temp.Path() / "b"), "b");
    // Moving the same source again also proves that the refused move left it untouched.
    EXPECT_TRUE(FileSystem::MoveNoReplace(temp.Path() / "a", temp.Path() / "c"));
    EXPECT_EQ(ReadBytes(temp.Path() / "c"), "a");
}

TEST_F(FileSystemTest, RemoveFileRemovesFilesOnly) {
    WriteBytes(temp.Path() / "a", "a");
    ASSERT_TRUE(FileSystem::CreateFolders(temp.Path() / "sub"));
    EXPECT_TRUE(FileSystem::RemoveFile(temp.Path() / "a"));
    // Removing a file that is already gone reports false, as does asking for a folder, which
    // stays.
    EXPECT_FALSE(FileSystem::RemoveFile(temp.Path() / "a"));
    EXPECT_FALSE(FileSystem::RemoveFile(temp.Path() / "sub"));
    EXPECT_TRUE(FileSystem::IsFolder(temp.Path() / "sub"));
}

} // namespace

namespace {

// A save reached through a symbolic link (kept in a synced folder, say) is written where the link points,
// and the link stays a link; a link into nowhere is a failed write that changes nothing.
TEST_F(FileSystemTest, WriteAtomicFollowsSymbolicLinksAndKeepsThem) {
    const auto elsewhere = temp.Path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    const auto file = temp.Path() / "Save File.json";
    struct Case {
        const char* name;
        std::filesystem::path target; // what the link names
        bool targetExists;
        bool writes;
    } cases[] = {
        {"link to a file", elsewhere / "real.json", true, true},
        {"dangling link into a folder that exists", elsewhere / "new.json", false, true},
        {"relative link", "elsewhere/relative.json", true, true},
        {"dangling link into a missing folder", temp.Path() / "gone" / "x.json", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link itself and not its target, since create_symlink fails when the name is
        // taken. On the first pass there is nothing to remove, which is not an error.
        std::filesystem::remove(file);
        // A relative link is resolved from the folder holding the link and not from the working
        // directory, so "elsewhere/relative.json" means the file under temp.
        const auto resolved = c.target.is_absolute() ? c.target : temp.Path() / c.target;
        if (c.targetExists) WriteBytes(resolved, "old");
        std::filesystem::create_symlink(c.target, file);
        std::string error;
        EXPECT_EQ(FileSystem::WriteAtomic(file, "new", &error), c.writes) << error;
        // A rename onto the link's own name would turn it into a plain file, and these two checks
        // would catch that.
        EXPECT_TRUE(std::filesystem::is_symlink(file));
        EXPECT_EQ(std::filesystem::read_symlink(file), c.target);
        if (c.writes) {
            EXPECT_EQ(ReadBytes(file), "new");
        }
        // After the refused write the link still points nowhere, so reading through it reports
        // Missing.
        EXPECT_EQ(FileSystem::ReadText(file).status,
                  c.writes ? FileSystem::ReadStatus::Ok : FileSystem::ReadStatus::Missing);
    }
    // A loop of links is refused, not followed for ever.
    std::filesystem::remove(file);
    // The two links name each other. A link may be created before its target exists, so neither
    // needs to come first.
    std::filesystem::create_symlink("loop.json", file);
    std::filesystem::create_symlink("Save File.json", temp.Path() / "loop.json");
    std::string error;
    EXPECT_FALSE(FileSystem::WriteAtomic(file, "new", &error));
    EXPECT_NE(error.find("too many levels of symbolic links"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(file));
}

} // namespace
