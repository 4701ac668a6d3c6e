// Whole-file reads and crash-safe writes for the game's small files.
// The one idea: a file is never written in place. The new text goes to a temporary file beside the target,
// is synced to the disk and then renamed over the target, so a crash, a full disk or a failed write leaves
// either the old file or the new one, never a mix or nothing. Reads are capped so that an absurd file is
// refused without being loaded. Not for streaming or large assets.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class FileSystem {
public:
    enum class ReadStatus { Ok, Missing, TooLarge, NotAFile, Failed };

    struct ReadResult {
        ReadStatus status = ReadStatus::Failed;
        std::string text;  // the whole file when status is Ok
        std::string error; // a short reason otherwise
        bool Ok() const { return status == ReadStatus::Ok; }
    };

    // The steps of an atomic write, in order; a test hook may make any of them fail.
    enum class WriteStep { Create, Write, Sync, Rename, SyncFolder };
    // Returns true to make the step fail. At `Write` the first half of the text is already in the
    // temporary file, so a failure there is a write cut off midway.
    using FailureHook = std::function<bool(WriteStep)>;

    static constexpr std::uintmax_t DefaultReadLimit = 16u * 1024u * 1024u;

    // Reads the whole file, refusing one larger than maxBytes before reading it.
    static ReadResult ReadText(const std::filesystem::path& path, std::uintmax_t maxBytes = DefaultReadLimit);

    // Replaces the file's content with text as one step. On failure the old file (if any) is untouched,
    // the temporary file is removed, false is returned and error (when given) says why.
    // A symbolic link at path is followed (up to 8 links): the file it names is replaced and the link
    // stays, so a save kept elsewhere through a link goes on being saved there. A link to a folder that
    // does not exist is a failed write, and the link is left as it was.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view text,
                            std::string* error = nullptr);

    // Creates the folder and its missing parents; true when it exists afterwards.
    static bool CreateFolders(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    static bool IsFolder(const std::filesystem::path& path);
    // Removes one file (not a folder); true when a file was removed.
    static bool RemoveFile(const std::filesystem::path& path);
    // Renames without ever replacing an existing target; false when the target exists or the move fails.
    static bool MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

    // Moves a file or folder aside to an unused name beside it, "<stem>.<tag>-<date>-<time>[-n]<ext>",
    // and returns the new path. Nothing is ever overwritten; nothing when the move fails.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view tag);

    // The temporary files an atomic write of a file in folder leaves behind when the process is killed
    // mid-write (".<name>.tmp-<pid>-<n>"), removed when they were last written before this process
    // started and their process no longer runs. Returns how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    static void SetFailureHook(FailureHook hook);
    static void ClearFailureHook();
};

} // namespace Engine
