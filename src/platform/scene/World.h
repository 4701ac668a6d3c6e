// The world: every loaded scene, the lists the main loop walks, and the object lifecycle rules.
//
// Components that are active and enabled sit in one contiguous list that the frame hooks walk by index; a
// component that leaves it leaves a hole that is closed at the end of the frame, so hooks may enable,
// disable, create and destroy freely while a list is being walked (what joins during a walk starts next
// frame).
#pragma once
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Component;

class World {
public:
    // Drops every scene and object and starts empty, with one active scene (tests and new runs).
    static void Reset(std::string sceneName = "Untitled", int buildIndex = -1);

    static Scene& ActiveScene();
    static Scene& PersistentScene();
    static const std::vector<std::unique_ptr<Scene>>& LoadedScenes();
    // Unloads every scene but the persistent one, destroying their objects now, and opens an empty one.
    static Scene& ReplaceScenes(std::string name, int buildIndex);

    // Frame phases, called by the main loop.
    static void RunPendingStarts();
    static void FixedUpdate();
    static void Update();
    static void LateUpdate();
    // End-of-frame destruction and list upkeep.
    static void EndOfFrame();

    // The first component of a kind among loaded objects (active ones unless asked otherwise).
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachComponent(
            [&](Component* c) {
                if (!found) found = dynamic_cast<T*>(c);
                return found != nullptr;
            },
            includeInactive);
        return found;
    }
    // Walks components of loaded objects in scene order until the visitor returns true.
    static void ForEachComponent(const std::function<bool(Component*)>& visit, bool includeInactive);

    // Holds back hooks while a template or scene is built, then runs Awake/OnEnable over the new objects.
    static void BeginConstruction(GameObject* root);
    static void EndConstruction(GameObject* root);
    // Drops a hierarchy still in construction, on which no hook has run.
    static void Discard(GameObject* root);

    // Deactivates the object once `delaySeconds` of game time have passed (at the end of that frame, as a
    // timed Destroy would destroy it): for objects kept for reuse instead of destroyed.
    static void DeactivateAfter(GameObject* object, float delaySeconds);
    // Room for `count` timed deactivations and destructions waiting at once.
    static void ReserveTimed(std::size_t count);
    // Room for `count` objects and as many components waiting for their end-of-frame destruction at once.
    static void ReserveDestruction(std::size_t count);
    // Makes the Start hook of every component of the hierarchy run again the next time it is enabled, as
    // on a new copy (for objects taken back into play after DeactivateAfter).
    static void ForgetStarted(GameObject& root);

    static std::size_t LiveComponentCount();
    // Every active and enabled component, in list order.
    static void ForEachLiveComponent(const std::function<void(Component*)>& visit);

private:
    friend class GameObject;
    friend class Component;
    static void Refresh(Component* c);
    static void Leave(Component* c);
    static void PropagateActive(GameObject* object);
    static void DestroyNow(GameObject* object);
    static void DestroyNow(Component* component);
    static void DetachFromOwner(GameObject* object, std::unique_ptr<GameObject>& holder);
};

} // namespace Engine
