/*
 * Reads, writes, moves and cleans up small files, mostly through POSIX calls. WriteAtomic resolves
 * links, fills a temporary file beside the target, syncs it and renames it into place.
 * RemoveStaleTemporaries recognises leftovers by the name WriteAtomic builds, so the two must
 * change together. MoveNoReplace and MoveAside share one helper that returns an errno, which lets
 * MoveAside tell a taken name from a real failure. The failure hook, the temporary-name counter
 * and the start time used to judge age last for the whole process.
 */
#include "platform/io/FileSystem.h"

#include "platform/io/WebStorage.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

FileSystem::FailureHook& failureHook() {
    static FileSystem::FailureHook hook;
    return hook;
}

bool injectedFailure(FileSystem::WriteStep step) {
    return failureHook() && failureHook()(step);
}

std::string reason(int errorNumber) {
    return std::strerror(errorNumber);
}

void setError(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
}

// A write may take less than asked: if 60 of 100 bytes go out, the next turn sends the other 40
// from offset 60. An interrupting signal only causes a retry. After false, errno still holds the
// cause, and the caller reads it.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// 0 on success, else the errno of the failed attempt (EEXIST when the target is taken).
int moveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Starting at ENOSYS sends builds without RENAME_NOREPLACE straight to the fallbacks. EINVAL
    // and ENOSYS are taken to mean that the call or its flag is not supported; another error is
    // final.
    int failure = ENOSYS;
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    failure = errno;
#endif
    if (failure != EINVAL && failure != ENOSYS) return failure;
    // The file system cannot rename without replacing: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    failure = errno;
    if (failure == EEXIST) return failure;
    // Hard links can be refused, as they are for folders, which leaves plain rename. That would
    // replace an existing file, so the name is looked up first; lstat also notices a dangling
    // link.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// When this process started, as near as static initialisation gets to it.
const timespec processStart = [] {
    // Wall-clock time, because it is compared with file modification times.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

// The file a chain of symbolic links ends at, or nothing when the chain is too long to be meant.
std::optional<std::filesystem::path> followLinks(std::filesystem::path path) {
    // Turns 0 to 7 can follow eight links and turn 8 accepts the file they end at; a ninth link,
    // or a loop, runs out. A path that does not exist is returned as it is, which lets a new file
    // be created.
    for (int hops = 0; hops <= 8; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::error_code error;
        std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) return std::nullopt;
        // A relative target counts from the folder of the link, not from the working directory.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

// "<pid>" from ".<name>.tmp-<pid>-<n>", or 0 when the name is not one of ours.
long temporaryOwner(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    // Searching from the end copes with a target whose own name contains the tag. In
    // ".save.tmp-123-4" the pid is 123 and n is 4.
    const std::size_t tag = name.rfind(".tmp-");
    if (tag == std::string::npos) return 0;
    const std::size_t dash = name.find('-', tag + 5);
    if (dash == std::string::npos || dash == tag + 5 || dash + 1 == name.size()) return 0;
    const std::string pid = name.substr(tag + 5, dash - tag - 5);
    const std::string n = name.substr(dash + 1);
    // Nine digits at most keep the number within pid_t and stop stol from throwing.
    if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) return 0;
    if (n.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stol(pid);
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

FileSystem::ReadResult FileSystem::ReadText(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    ReadResult result;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the target cannot exist
        // either.
        result.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = reason(errno);
        return result;
    }
    // Checked before opening: opening a pipe would block.
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::NotAFile;
        result.error = "not a regular file";
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.status = ReadStatus::TooLarge;
        result.error = "larger than " + std::to_string(maxBytes) + " bytes";
        return result;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        result.error = reason(errno);
        return result;
    }
    result.text.reserve(static_cast<std::size_t>(info.st_size));
    // The file may grow between stat and read, so the cap is enforced on what is actually read.
    char buffer[16384];
    std::uintmax_t total = 0;
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.status = ReadStatus::Failed;
            result.error = reason(errno);
            break;
        }
        if (got == 0) {
            result.status = ReadStatus::Ok;
            break;
        }
        total += static_cast<std::uintmax_t>(got);
        // Tested before the append, so text never grows past maxBytes.
        if (total > maxBytes) {
            result.status = ReadStatus::TooLarge;
            result.error = "larger than " + std::to_string(maxBytes) + " bytes";
            break;
        }
        result.text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // A read that broke off leaves no partial text to be mistaken for the whole file.
    if (!result.Ok()) result.text.clear();
    return result;
}

bool FileSystem::WriteAtomic(const std::filesystem::path& link, std::string_view text, std::string* error) {
    static unsigned counter = 0;
    const std::optional<std::filesystem::path> followed = followLinks(link);
    if (!followed) {
        setError(error, "too many levels of symbolic links at " + link.string());
        return false;
    }
    const std::filesystem::path& path = *followed;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (injectedFailure(WriteStep::Create)) {
        setError(error, "could not create a temporary file (simulated)");
        return false;
    }
    std::filesystem::path temporary;
    int fd = -1;
    // O_EXCL refuses a name already there, perhaps left by an earlier process with the same pid,
    // and the counter then supplies the next one. A new name would not cure other errors, so they
    // end the loop.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::string name = path.filename().string();
        name.insert(0, 1, '.');
        name.append(".tmp-").append(std::to_string(::getpid())).append("-").append(std::to_string(++counter));
        temporary = folder / name;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        setError(error, "could not create a temporary file in " + folder.string() + ": " + reason(errno));
        return false;
    }
    // Callers build the message before the call, so errno is read before close and unlink can
    // change it. fd is -1 once closed, which keeps it from being closed twice.
    auto fail = [&](const std::string& what) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        setError(error, what);
        return false;
    };
    // Split so that the hook can cut the write midway: 5 bytes go out as 2 and then 3.
    const std::size_t half = text.size() / 2;
    if (!writeAll(fd, text.data(), half)) return fail("write failed: " + reason(errno));
    if (injectedFailure(WriteStep::Write)) return fail("write failed (simulated)");
    if (!writeAll(fd, text.data() + half, text.size() - half)) return fail("write failed: " + reason(errno));
    if (injectedFailure(WriteStep::Sync)) return fail("sync failed (simulated)");
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(fd) != 0) return fail("sync failed: " + reason(errno));
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("close failed: " + reason(errno));
    if (injectedFailure(WriteStep::Rename)) return fail("rename failed (simulated)");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("rename failed: " + reason(errno));

    // The new file is in place; syncing the folder only makes the rename durable. If that fails the
    // file on disk is still whole (old or new after a crash), so the write counts as done.
    if (injectedFailure(WriteStep::SyncFolder)) return true;
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    WebStorage::Persist();
    return true;
}

bool FileSystem::CreateFolders(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Judged by the outcome: a folder already there counts as success, a file in its place as
    // failure.
    return IsFolder(path);
}

bool FileSystem::Exists(const std::filesystem::path& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling link counts as existing and MoveAside can move
    // it.
    return ::lstat(path.c_str(), &info) == 0;
}

bool FileSystem::IsFolder(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileSystem::RemoveFile(const std::filesystem::path& path) {
    // A link to a folder counts as a folder and is refused; for a link to a file, unlink removes
    // the link and not its target.
    if (IsFolder(path)) return false;
    return ::unlink(path.c_str()) == 0;
}

bool FileSystem::MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return moveNoReplace(from, to) == 0;
}

std::optional<std::filesystem::path> FileSystem::MoveAside(const std::filesystem::path& path,
                                                           std::string_view tag) {
    if (!Exists(path)) return std::nullopt;
    const std::filesystem::path folder = path.parent_path();
    // A folder's whole name is its stem: "Save Folder.v2" must not become "Save Folder.old-...v2".
    const bool isFolder = IsFolder(path);
    const std::string stem = isFolder ? path.filename().string() : path.stem().string();
    const std::string extension = isFolder ? std::string() : path.extension().string();
    const std::string base = stem + "." + std::string(tag) + "-" + timestamp();
    for (int n = 1; n < 1000; ++n) {
        // The timestamp is only exact to the second, so a second save.json moved aside within it
        // under the same tag gets a name ending in "-2.json".
        std::string name = base;
        if (n > 1) name.append("-").append(std::to_string(n));
        name.append(extension);
        std::filesystem::path candidate = folder / name;
        int failure = moveNoReplace(path, candidate);
        if (failure == 0) return candidate;
        // Only a taken name is worth another number; a rename onto a folder with content may
        // report ENOTEMPTY.
        if (failure != EEXIST && failure != ENOTEMPTY) return std::nullopt;
    }
    return std::nullopt;
}

int FileSystem::RemoveStaleTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        const long owner = temporaryOwner(name);
        // 0 means the name did not match, and it must not reach kill, where it would stand for the
        // whole process group.
        if (owner <= 0 || owner == ::getpid()) continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // Age alone is not enough, since an older instance may still be saving. Only ESRCH shows
        // that the owner is gone; EPERM means it runs under another user, and the file stays.
        const bool older =
            info.st_mtim.tv_sec < processStart.tv_sec ||
            (info.st_mtim.tv_sec == processStart.tv_sec && info.st_mtim.tv_nsec < processStart.tv_nsec);
        // A process of that id that still runs may be another instance in the middle of a save.
        const bool ownerGone = ::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH;
        if (older && ownerGone && ::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

void FileSystem::SetFailureHook(FailureHook hook) {
    failureHook() = std::move(hook);
}

void FileSystem::ClearFailureHook() {
    failureHook() = nullptr;
}

} // namespace Engine
