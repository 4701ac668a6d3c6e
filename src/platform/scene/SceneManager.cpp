/*
 * Holds the list of scene paths, where a build index is a position in that list, and replaces the
 * running scene on request. LoadSceneNow switches at once, while LoadScene and LoadSceneAsync only
 * queue a request, the latter also starting to parse the file. ProcessPendingLoads takes at most
 * one request from the front of the queue per call and records a content error for
 * TakeLoadFailure. LoadBuildList has to run first, since with an empty list every index is out of
 * range.
 */
#include "platform/scene/SceneManager.h"

#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/World.h"

#include <charconv>
#include <deque>
#include <filesystem>
#include <future>
#include <utility>

namespace Engine::SceneManager {
namespace {

struct PendingLoad {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation; // null for a plain end-of-frame load
    std::future<nlohmann::json> parsed;        // valid for background loads
};

struct State {
    std::vector<std::string> paths;
    std::deque<PendingLoad> pending;
    std::function<void(int)> loadedHook;
    bool waitForBackgroundLoads = false;
    std::optional<std::string> loadFailure;
    std::function<bool()> gate;
    int backgroundActivations = 0;
};
State& state() {
    static State s;
    return s;
}

std::string FileOf(int buildIndex) {
    return ScenePath(buildIndex) + ".json";
}

// The old scenes go before the new objects are built, and the hook runs last so that it sees the
// finished scene. Callers pass JSON already read, so a file that cannot be read or parsed throws
// before the running scene is touched.
void Activate(int buildIndex, const nlohmann::json& json) {
    World::ReplaceScenes(SceneName(buildIndex), buildIndex);
    BuildScene(json, FileOf(buildIndex));
    if (state().loadedHook) state().loadedHook(buildIndex);
}

} // namespace

void LoadBuildList() {
    nlohmann::json list = Content::ReadJson("build.json");
    auto scenes = list.find("scenes");
    if (!list.is_object() || scenes == list.end() || !scenes->is_array())
        throw ContentError("build.json: /scenes: expected an array of scene paths");
    // Collected apart and moved into the state at the end, so an entry that throws leaves the
    // previous list as it was.
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& entry = (*scenes)[i];
        if (!entry.is_string())
            throw ContentError("build.json: /scenes/" + std::to_string(i) + ": expected a path");
        std::string path = entry.get<std::string>();
        Content::Resolve(path + ".json"); // refuses paths outside the content root
        paths.push_back(path);
    }
    state().paths = std::move(paths);
}

int SceneCount() {
    return static_cast<int>(state().paths.size());
}

const std::string& ScenePath(int buildIndex) {
    // Gives the returned reference something to refer to when the index is out of range.
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= SceneCount()) return none;
    return state().paths[static_cast<std::size_t>(buildIndex)];
}

std::string SceneName(int buildIndex) {
    return std::filesystem::path(ScenePath(buildIndex)).filename().string();
}

int FindScene(const std::string& nameOrIndex) {
    // Text made only of digits is taken as an index and never as a name: with 3 scenes "2" gives
    // 2, while "3" or a number too large for int gives -1. "Level2" goes on to the search below,
    // where the first match wins.
    if (!nameOrIndex.empty() && nameOrIndex.find_first_not_of("0123456789") == std::string::npos) {
        int index = -1;
        const char* end = nameOrIndex.data() + nameOrIndex.size();
        auto [stop, failure] = std::from_chars(nameOrIndex.data(), end, index);
        return failure == std::errc() && stop == end && index < SceneCount() ? index : -1;
    }
    for (int i = 0; i < SceneCount(); ++i)
        if (SceneName(i) == nameOrIndex || ScenePath(i) == nameOrIndex) return i;
    return -1;
}

Scene& GetActiveScene() {
    return World::ActiveScene();
}

void LoadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount())
        throw ContentError("build.json: /scenes: there is no scene with build index " +
                           std::to_string(buildIndex));
    Activate(buildIndex, Content::ReadJson(FileOf(buildIndex)));
}

namespace {
// A build without threads (the web build runs the game on the page's one thread) parses a background load
// when the scene is activated instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch BackgroundLaunch = std::launch::deferred;
#else
constexpr std::launch BackgroundLaunch = std::launch::async;
#endif
} // namespace

void LoadScene(int buildIndex) {
    // The index is not checked here; a bad one is reported when its turn comes in
    // ProcessPendingLoads.
    state().pending.push_back({buildIndex, nullptr, {}});
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    PendingLoad load{buildIndex, op, {}};
    // A bad index starts no parse, so its future stays invalid and ProcessPendingLoads reports it
    // without waiting.
    if (buildIndex >= 0 && buildIndex < SceneCount()) {
        std::string file = FileOf(buildIndex);
        op->progress = 0.1f;
        // The file name is worked out beforehand and captured by copy, so the worker does not read
        // the shared state. An exception thrown inside is kept in the future and comes out at
        // get().
        load.parsed = std::async(BackgroundLaunch, [file, op]() {
            nlohmann::json json = Content::ReadJson(file);
            op->progress = 0.9f;
            return json;
        });
    }
    state().pending.push_back(std::move(load));
    return op;
}

bool HasPendingLoads() {
    return !state().pending.empty();
}

void ProcessPendingLoads() {
    State& s = state();
    // One load per frame, in the order they were asked for; a background load waits until it is parsed.
    if (s.pending.empty()) return;
    PendingLoad& next = s.pending.front();
    if (next.parsed.valid()) {
        // A gate, when set, decides alone. Without one, an unfinished parse is left for a later
        // frame, unless waiting is switched on; then get() below blocks until it is done. A
        // deferred parse reports deferred, not timeout, so it passes and runs inside get().
        if (s.gate) {
            if (!s.gate()) return;
        } else if (!s.waitForBackgroundLoads &&
                   next.parsed.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
            return;
        }
        ++s.backgroundActivations;
    }
    // Taken off the queue before activation, so a load requested by the new scene's own code lines
    // up behind the others, and a failed load is not tried again.
    PendingLoad load = std::move(next);
    s.pending.pop_front();
    try {
        if (load.buildIndex < 0 || load.buildIndex >= SceneCount())
            throw ContentError("build.json: /scenes: there is no scene with build index " +
                               std::to_string(load.buildIndex));
        if (load.parsed.valid())
            Activate(load.buildIndex, load.parsed.get());
        else
            LoadSceneNow(load.buildIndex);
    } catch (const ContentError& e) {
        Log::Write(std::string("SceneManager: could not load the scene: ") + e.what());
        s.loadFailure = e.what();
    }
    // Set after a failure as well: isDone means the request was handled, and TakeLoadFailure tells
    // whether it went wrong.
    if (load.operation) {
        load.operation->progress = 1.0f;
        load.operation->isDone = true;
    }
}

std::optional<std::string> TakeLoadFailure() {
    // Reading clears the message, so each failure is reported once; a newer failure replaces one
    // not yet taken.
    return std::exchange(state().loadFailure, std::nullopt);
}

void SetSceneLoadedHook(std::function<void(int)> hook) {
    state().loadedHook = std::move(hook);
}

void SetWaitForBackgroundLoads(bool wait) {
    state().waitForBackgroundLoads = wait;
}

int BackgroundLoadsActivated() {
    return state().backgroundActivations;
}

void SetBackgroundLoadGate(std::function<bool()> mayActivate) {
    state().gate = std::move(mayActivate);
}

void Reset() {
    State& s = state();
    s.backgroundActivations = 0;
    // Lets running parses finish before their requests are dropped; wait() does not rethrow their
    // errors. The scene list, hook, gate and wait setting are kept.
    for (auto& p : s.pending)
        if (p.parsed.valid()) p.parsed.wait();
    s.pending.clear();
    s.loadFailure.reset();
}

} // namespace Engine::SceneManager
