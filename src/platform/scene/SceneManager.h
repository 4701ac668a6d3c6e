// The build list and scene loading by build index.
//
// A load asked for during a frame happens at the end of that frame. A background load reads and parses the
// scene file on a worker thread while frames go on (so a loading screen keeps drawing), and replaces the
// loaded scenes at the end of the first frame after it is ready. Loads asked for one after the other each
// run, in order.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Scene;

struct AsyncOperation {
    float progress = 0; // 0 to 0.9 while reading, 1 once the scene is in place
    bool isDone = false;
};

namespace SceneManager {

// Reads content/build.json: {"scenes": ["scenes/MainMenu", ...]}. Throws ContentError.
void LoadBuildList();
int SceneCount();
const std::string& ScenePath(int buildIndex);
std::string SceneName(int buildIndex);
// The build index of a scene by name or by index text, or -1.
int FindScene(const std::string& nameOrIndex);

Scene& GetActiveScene();
// Replaces the loaded scenes now (start-up and tests). Throws ContentError for a broken scene file.
void LoadSceneNow(int buildIndex);
// At the end of this frame.
void LoadScene(int buildIndex);
std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
// Called by the main loop at the very end of a frame.
void ProcessPendingLoads();
bool HasPendingLoads();
// The error of the last scene load that failed since the last call (the load is also logged), taken once.
// A failed load has already emptied the scene it was to replace, so the caller decides what comes next.
std::optional<std::string> TakeLoadFailure();

// Called after every scene load with the new scene's build index.
void SetSceneLoadedHook(std::function<void(int)> hook);
// Headless runs wait for a background load at the end of the frame that asked for it, so that a run with the
// same seed and input always changes scene on the same frame.
void SetWaitForBackgroundLoads(bool wait);
// How many background loads have replaced the scenes since Reset (a replay notes the frame each one did).
int BackgroundLoadsActivated();
// While set, a background load waits for its parse and then for `mayActivate` to say yes at the end of a
// frame: a replay puts each load in place on the frame it happened in the recorded run. Empty clears it.
void SetBackgroundLoadGate(std::function<bool()> mayActivate);
void Reset();

} // namespace SceneManager
} // namespace Engine
