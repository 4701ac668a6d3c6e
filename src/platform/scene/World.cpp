/*
 * Owns the loaded scenes and runs the life of the objects and components in them. Changes of
 * activation end in Refresh, which wakes a component once, enters it in the live and frame hook
 * lists and queues its Start. Leaving those lists only blanks the slots, so a loop in progress
 * keeps its place. Destroy calls queue references; EndOfFrame works them off and then closes the
 * blanks. Everything shares one static state without a lock, so it must stay on one thread.
 */
#include "platform/scene/World.h"

#include "platform/base/Log.h"
#include "platform/base/Recycled.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <array>
#include <deque>

namespace Engine {
namespace {

// The walked lists hold raw pointers, so a component must go through Leave before it is freed. The
// queues hold Refs instead, which are checked when read because their target may be gone by then.
struct State {
    std::vector<std::unique_ptr<Scene>> scenes; // [0] is the persistent scene
    Scene* active = nullptr;
    std::vector<Component*> live;
    // Null slots in `live`. A component's liveIndex is its slot, or -1 when it has none.
    std::size_t liveHoles = 0;
    // The live components that override FixedUpdate, Update and LateUpdate, in the order of `live`.
    std::vector<Component*> hookLists[3];
    std::size_t hookHoles[3] = {};
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<GameObject>> pendingDestroyObjects;
    std::vector<Ref<Component>> pendingDestroyComponents;
    // Objects to destroy once the game clock reaches their time, whatever happens to them meanwhile.
    // (or only to deactivate, for objects kept for reuse).
    struct TimedDestroy {
        Ref<GameObject> object;
        double at = 0;
        bool deactivateOnly = false;
    };
    std::vector<TimedDestroy> timedDestroy;
    // What the destruction loop at the end of a frame works through, kept so that it allocates nothing.
    std::vector<Ref<GameObject>> destroyingObjects;
    std::vector<Ref<Component>> destroyingComponents;
    // Scratch lists for activation, one per nesting depth, reused so activating a pooled copy allocates
    // nothing.
    std::deque<std::vector<Component*>> scratch; // a deque: deeper levels must not move shallower ones
    // How many scratch lists are in use now; the next one taken has this index.
    std::size_t scratchDepth = 0;
};
// Never torn down at exit, so the order of static destruction cannot reach freed objects.
State& state() {
    static State* s = new State;
    return *s;
}

// A list the frame walks grows once to a size for every object that exists (what is pooled is made at
// load), not step by step at its high-water mark during play.
void Append(std::vector<Component*>& list, Component* c) {
    // A full list of 64 with 100 live objects reserves max(128, 264), so 264 slots.
    if (list.size() == list.capacity())
        list.reserve(std::max<std::size_t>(list.capacity() * 2, std::size_t(Object::LiveCount()) * 2 + 64));
    list.push_back(c);
}

// Lists an object's own components before those of its children, which is also the order their
// hooks run in.
void CollectTree(GameObject* object, std::vector<Component*>& out) {
    for (const auto& c : object->Components())
        out.push_back(c.get());
    for (const auto& child : object->Children())
        CollectTree(child.get(), out);
}

// Borrows a scratch list for one scope. A hook that activates or destroys another tree takes the
// next list, so the caller's list stays intact. Borrowers must end in reverse order, which local
// variables do.
struct Scratch {
    std::vector<Component*>& list;
    Scratch() : list(Acquire()) {}
    ~Scratch() { --state().scratchDepth; }
    static std::vector<Component*>& Acquire() {
        State& s = state();
        if (s.scratch.size() <= s.scratchDepth) s.scratch.emplace_back();
        auto& l = s.scratch[s.scratchDepth++];
        // Cleared when taken, not when given back; the capacity stays for the next use.
        l.clear();
        return l;
    }
};

} // namespace

// ---------------------------------------------------------------- scenes

Scene::~Scene() = default;

// When several roots share the first name, a root that lacks the rest of the path does not end the
// search; the next one is tried.
GameObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Transform* t = root->transform.Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void World::Reset(std::string sceneName, int buildIndex) {
    State& s = state();
    // A reset ends the run rather than playing it out: no disable hooks (they would raise gameplay events),
    // but every destroy hook, so components let go of class-wide subscriptions.
    {
        std::vector<Component*> all;
        for (auto& scene : s.scenes)
            for (auto& root : scene->roots)
                CollectTree(root.get(), all);
        for (Component* c : all) {
            if (c->destroyed) continue;
            // With these three set, a later Refresh returns at once and nothing tries to blank a
            // slot in the lists about to be cleared.
            c->enabledState = false;
            c->liveIndex = -1;
            c->destroyed = true;
            if (c->awoken) c->OnDestroy();
        }
    }
    // Routines and every list go before the scenes do, so none of them refers to a freed object.
    Routines::Clear();
    s.live.clear();
    s.liveHoles = 0;
    for (int h = 0; h < 3; ++h) {
        s.hookLists[h].clear();
        s.hookHoles[h] = 0;
    }
    s.pendingStart.clear();
    s.pendingDestroyObjects.clear();
    s.pendingDestroyComponents.clear();
    s.timedDestroy.clear();
    s.scenes.clear();
    // The persistent scene must stay at index 0: PersistentScene returns the front and
    // ReplaceScenes unloads from index 1.
    s.scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
    s.scenes.push_back(std::make_unique<Scene>(std::move(sceneName), buildIndex));
    s.active = s.scenes.back().get();
}

Scene& World::ActiveScene() {
    // First use without a Reset creates both scenes with Reset's default arguments.
    if (!state().active) Reset();
    return *state().active;
}

Scene& World::PersistentScene() {
    if (!state().active) Reset();
    return *state().scenes.front();
}

const std::vector<std::unique_ptr<Scene>>& World::LoadedScenes() {
    if (!state().active) Reset();
    return state().scenes;
}

Scene& World::ReplaceScenes(std::string name, int buildIndex) {
    State& s = state();
    if (!s.active) Reset();
    // Destroy every object of the scenes being unloaded, with their hooks, roots last to first.
    for (std::size_t i = 1; i < s.scenes.size(); ++i) {
        Scene& scene = *s.scenes[i];
        // Reads the last root afresh each turn, since a hook may add or remove roots while one is
        // being destroyed.
        while (!scene.roots.empty())
            DestroyNow(scene.roots.back().get());
    }
    // Keeps the persistent scene alone. Its objects stay alive, and their components keep their
    // slots in the lists.
    s.scenes.resize(1);
    s.scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    s.active = s.scenes.back().get();
    return *s.active;
}

// ---------------------------------------------------------------- lifecycle

void World::Refresh(Component* c) {
    // Brings one component in line with its owner's active state and its own enabled flag. Calling
    // it again with nothing changed has no effect.
    GameObject* owner = c->owner;
    if (c->destroyed || owner->inConstruction) return;
    // Awake runs once, on the first activation, even if the component itself is disabled. The flag
    // is set first so that a nested Refresh does not wake it twice.
    if (owner->activeInTree && !c->awoken) {
        c->awoken = true;
        c->Awake();
    }
    // Worked out after Awake, which may have disabled the component or deactivated its object.
    bool wanted = owner->activeInTree && c->enabledFlag && !c->destroyed;
    if (wanted && !c->enabledState) {
        State& s = state();
        // All bookkeeping comes before OnEnable, so a hook that disables the component again finds
        // slots that Leave can blank.
        c->enabledState = true;
        c->liveIndex = static_cast<int>(s.live.size());
        Append(s.live, c);
        // Bit 0 stands for FixedUpdate, bit 1 for Update and bit 2 for LateUpdate; a value of 5
        // enters the first and last lists.
        const unsigned hooks = c->FrameHooks();
        for (int h = 0; h < 3; ++h)
            if (hooks & (1u << h)) {
                c->hookIndex[h] = static_cast<int>(s.hookLists[h].size());
                Append(s.hookLists[h], c);
            }
        // A component switched off and on before its Start is queued twice; RunPendingStarts skips
        // the second entry because `started` is set by then.
        if (!c->started) s.pendingStart.emplace_back(c);
        c->OnEnable();
    } else if (!wanted && c->enabledState) {
        Leave(c);
        // Disabling only the component leaves its routines running; they stop when the object is
        // inactive.
        if (!owner->activeInTree) Routines::StopAll(c);
        c->OnDisable();
    }
}

// Blanks the slots instead of erasing them. Erasing would shift later components under a running
// frame loop and make their stored indices wrong. EndOfFrame closes the gaps.
void World::Leave(Component* c) {
    State& s = state();
    c->enabledState = false;
    if (c->liveIndex >= 0) {
        s.live[static_cast<std::size_t>(c->liveIndex)] = nullptr;
        ++s.liveHoles;
        c->liveIndex = -1;
    }
    for (int h = 0; h < 3; ++h)
        if (c->hookIndex[h] >= 0) {
            s.hookLists[h][static_cast<std::size_t>(c->hookIndex[h])] = nullptr;
            ++s.hookHoles[h];
            c->hookIndex[h] = -1;
        }
}

void World::PropagateActive(GameObject* object) {
    // First settle every flag of the subtree, then run the hooks, so a hook sees a consistent hierarchy.
    Scratch scratch;
    struct Walk {
        static void Run(GameObject* o, bool parentActive, std::vector<Component*>& out) {
            bool now = parentActive && o->activeFlag && !o->inConstruction;
            // An unchanged object ends the walk here, since its children depend on nothing else
            // above them. A child under an inactive parent thus costs one comparison when its own
            // flag flips.
            if (now == o->activeInTree) return;
            o->activeInTree = now;
            for (const auto& c : o->components)
                out.push_back(c.get());
            for (const auto& child : o->children)
                Run(child.get(), now, out);
        }
    };
    // A root has no parent to hold it back, so it counts as being under an active one.
    bool parentActive = object->parent ? object->parent->activeInTree : true;
    Walk::Run(object, parentActive, scratch.list);
    // Refresh reads the current flags, so if an earlier hook changed the tree again, later
    // components settle to the newest state.
    for (std::size_t i = 0; i < scratch.list.size(); ++i)
        Refresh(scratch.list[i]);
}

// While the flag is set, Refresh returns early and the object counts as inactive, so components
// can be added and filled in before Awake. Children adopted meanwhile take over the flag.
// EndConstruction must follow for the tree to come alive.
void World::BeginConstruction(GameObject* root) {
    root->inConstruction = true;
}

// Settles the whole tree first, then wakes its components. Unlike PropagateActive, the walk does
// not stop at unchanged objects, because each one still has to lose its construction flag.
void World::EndConstruction(GameObject* root) {
    root->inConstruction = false;
    Scratch scratch;
    struct Walk {
        static void Run(GameObject* o, bool parentActive, std::vector<Component*>& out) {
            o->inConstruction = false;
            o->activeInTree = parentActive && o->activeFlag;
            for (const auto& c : o->components)
                out.push_back(c.get());
            for (const auto& child : o->children)
                Run(child.get(), o->activeInTree, out);
        }
    };
    bool parentActive = root->parent ? root->parent->activeInTree : true;
    Walk::Run(root, parentActive, scratch.list);
    for (std::size_t i = 0; i < scratch.list.size(); ++i) {
        Component* c = scratch.list[i];
        // An earlier hook may have destroyed this component's object outright; skip what is gone.
        if (Object::Resolve(c->GetHandle()) == c) Refresh(c);
    }
}

// Frees the tree as `holder` goes out of scope, with no call to OnDisable, OnDestroy or Leave. It
// therefore suits only a tree whose components never entered the lists, such as one still in
// construction.
void World::Discard(GameObject* root) {
    std::unique_ptr<GameObject> holder;
    DetachFromOwner(root, holder);
}

// Moves ownership into `holder` and clears the upward links; the object's children stay attached.
// If no list held the object, `holder` stays empty, which callers test before placing it
// elsewhere.
void World::DetachFromOwner(GameObject* object, std::unique_ptr<GameObject>& holder) {
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
        if (it == list.end()) return;
        holder = std::move(*it);
        list.erase(it);
    };
    if (object->parent)
        take(object->parent->children);
    else if (object->scene)
        take(object->scene->roots);
    object->parent = nullptr;
    object->transform.parentTransform = nullptr;
    object->scene = nullptr;
}

void World::DestroyNow(GameObject* object) {
    Handle h = object->GetHandle();
    // Makes a Destroy call on this object from one of its own hooks do nothing.
    object->destroyPending = true;
    // Disable hooks for the whole subtree first, then destruction hooks, as one unit.
    Scratch scratch;
    CollectTree(object, scratch.list);
    for (Component* c : scratch.list) {
        if (c->enabledState) {
            Leave(c);
            c->OnDisable();
        }
    }
    for (Component* c : scratch.list) {
        Routines::StopAll(c);
        // From here on Refresh ignores the component, so no later hook can bring it back into the
        // lists.
        c->destroyed = true;
        if (c->awoken) c->OnDestroy();
    }
    if (Object::Resolve(h) != object) return; // a hook already released it
    std::unique_ptr<GameObject> holder;
    DetachFromOwner(object, holder);
}

// The single-component form of the same order: leave the lists, disable, stop routines, destroy
// hook. The erase at the end frees the component, so the pointer is dead on return.
void World::DestroyNow(Component* component) {
    if (component->enabledState) {
        Leave(component);
        component->OnDisable();
    }
    Routines::StopAll(component);
    component->destroyed = true;
    if (component->awoken) component->OnDestroy();
    auto& list = component->owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
}

// ---------------------------------------------------------------- frame phases

void World::RunPendingStarts() {
    State& s = state();
    // Start may enable further components; keep going until the queue is empty.
    for (std::size_t i = 0; i < s.pendingStart.size(); ++i) {
        Component* c = s.pendingStart[i].Get();
        // A component disabled before its Start drops out here. It is still not started, so
        // Refresh queues it again when it is next enabled.
        if (!c || c->started || !c->enabledState) continue;
        c->started = true;
        c->Start();
    }
    s.pendingStart.clear();
}

// The length is fixed at the start, so a component enabled during the pass waits for the next one.
// Slots are read by index, as an append may move the list, and blanked ones are skipped.
void World::FixedUpdate() {
    auto& list = state().hookLists[0];
    for (std::size_t i = 0, n = list.size(); i < n; ++i)
        if (Component* c = list[i]; c && c->started) c->FixedUpdate();
}

// Walks like FixedUpdate; a component disabled by an earlier one in this pass is no longer called.
void World::Update() {
    auto& list = state().hookLists[1];
    for (std::size_t i = 0, n = list.size(); i < n; ++i)
        if (Component* c = list[i]; c && c->started) c->Update();
}

void World::LateUpdate() {
    auto& list = state().hookLists[2];
    // Components run in the order they were last enabled, because each enabling appends to the
    // end.
    for (std::size_t i = 0, n = list.size(); i < n; ++i)
        if (Component* c = list[i]; c && c->started) c->LateUpdate();
}

void World::EndOfFrame() {
    State& s = state();
    // Timers come first, so an object whose time is up is queued now and destroyed by the drain
    // below in this same frame.
    if (!s.timedDestroy.empty()) {
        const double now = Time::time();
        for (std::size_t i = s.timedDestroy.size(); i-- > 0;) {
            State::TimedDestroy& t = s.timedDestroy[i];
            GameObject* o = t.object.Get();
            // A living object stays listed until its time: with `at` 12.5 it is kept at 12.4. An
            // entry whose object is already gone is dropped at once.
            if (o && now < t.at) continue;
            if (o && t.deactivateOnly)
                o->SetActive(false);
            else if (o)
                GameObject::Destroy(o);
            t = std::move(s.timedDestroy.back());
            s.timedDestroy.pop_back();
        }
    }
    // Destruction may queue more destruction (OnDestroy destroying others); drain until settled.
    while (!s.pendingDestroyComponents.empty() || !s.pendingDestroyObjects.empty()) {
        auto& components = s.destroyingComponents;
        // Swapping leaves the waiting list empty for hooks to fill while this batch is walked; the
        // outer loop then picks up what they added.
        components.swap(s.pendingDestroyComponents);
        for (auto& r : components)
            if (Component* c = r.Get()) DestroyNow(c);
        components.clear();
        auto& objects = s.destroyingObjects;
        objects.swap(s.pendingDestroyObjects);
        for (auto& r : objects)
            if (GameObject* o = r.Get()) DestroyNow(o);
        objects.clear();
    }
    // Closing the holes rewrites the place of every component behind them, so a list waits until a quarter
    // of it is holes; the frame hooks skip holes meanwhile.
    auto due = [](std::size_t holes, std::size_t size) {
        // A list of 256 closes a single hole; one of 1000 waits until it has more than 250.
        return holes > 0 && (size <= 256 || holes * 4 > size);
    };
    if (due(s.liveHoles, s.live.size())) {
        std::size_t out = 0;
        // Packs the list in place and keeps its order. `out` never passes the slot being read, so
        // nothing unread is overwritten, and each moved component learns its new index.
        for (Component* c : s.live) {
            if (!c) continue;
            c->liveIndex = static_cast<int>(out);
            s.live[out++] = c;
        }
        s.live.resize(out);
        s.liveHoles = 0;
    }
    for (int h = 0; h < 3; ++h) {
        // Each hook list has its own hole count, so one may be packed while another waits.
        if (!due(s.hookHoles[h], s.hookLists[h].size())) continue;
        auto& list = s.hookLists[h];
        std::size_t out = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->hookIndex[h] = static_cast<int>(out);
            list[out++] = c;
        }
        list.resize(out);
        s.hookHoles[h] = 0;
    }
}

// Visits the persistent scene first, parents before children, until `visit` returns true. An
// object awaiting destruction hides its whole subtree, as does an inactive one unless
// `includeInactive` is set. Disabled components are still visited.
void World::ForEachComponent(const std::function<bool(Component*)>& visit, bool includeInactive) {
    struct Walk {
        static bool Run(GameObject* o, const std::function<bool(Component*)>& visit, bool includeInactive) {
            if (o->IsDestroyPending()) return false;
            if (!includeInactive && !o->activeInHierarchy()) return false;
            for (const auto& c : o->Components())
                if (visit(c.get())) return true;
            for (const auto& child : o->Children())
                if (Run(child.get(), visit, includeInactive)) return true;
            return false;
        }
    };
    for (const auto& scene : LoadedScenes())
        for (const auto& root : scene->Roots())
            if (Walk::Run(root.get(), visit, includeInactive)) return;
}

// Visits enabled components on active objects only. Those enabled by `visit` itself are left out,
// as the length is fixed first.
void World::ForEachLiveComponent(const std::function<void(Component*)>& visit) {
    State& s = state();
    for (std::size_t i = 0, n = s.live.size(); i < n; ++i)
        if (Component* c = s.live[i]) visit(c);
}

std::size_t World::LiveComponentCount() {
    // With 300 slots and 40 holes, the count is 260.
    return state().live.size() - state().liveHoles;
}

// ---------------------------------------------------------------- objects

namespace {
// What destroyed objects leave behind for the next ones: their names' and component lists' storage. Fixed
// arrays, so that keeping one never allocates. Scene objects live on the main thread, as the world does.
constexpr std::size_t SpareStorage = 64;
// Entries below each count are the stored spares; taking one lowers the count and giving one back
// raises it.
struct ObjectSpares {
    std::array<std::string, SpareStorage> names;
    std::size_t nameCount = 0;
    std::array<std::vector<std::unique_ptr<Component>>, SpareStorage> componentLists;
    std::size_t componentListCount = 0;
};
ObjectSpares& objectSpares() {
    static ObjectSpares* spares =
        new ObjectSpares; // never destroyed: objects may go during static destruction
    return *spares;
}
// The longest name a string holds without heap storage.
const std::size_t InlineNameLength = std::string().capacity();
} // namespace

GameObject::GameObject(std::string_view n) {
    ObjectSpares& spares = objectSpares();
    // A short name fits inside the string itself, so it leaves the spares for names that need heap
    // storage.
    if (n.size() > InlineNameLength)
        for (std::size_t i = spares.nameCount; i-- > 0;)
            if (spares.names[i].capacity() >= n.size()) {
                name.swap(spares.names[i]);
                // Fills the gap with the last spare, so the stored ones stay contiguous.
                spares.names[i].swap(spares.names[--spares.nameCount]);
                break;
            }
    name.assign(n);
    TakeSpareComponentList();
}
// The moved name brings its own storage, so no spare name is looked for.
GameObject::GameObject(std::string&& n) : name(std::move(n)) {
    TakeSpareComponentList();
}
void GameObject::TakeSpareComponentList() {
    ObjectSpares& spares = objectSpares();
    // The list taken is empty but still has its capacity, because the destructor clears it before
    // storing it.
    if (spares.componentListCount > 0) components.swap(spares.componentLists[--spares.componentListCount]);
}
GameObject::~GameObject() {
    // Children first, then components, so no component outlives the objects below it.
    children.clear();
    components.clear();
    ObjectSpares& spares = objectSpares();
    // Once 64 are stored, further storage is simply freed with the object.
    if (components.capacity() > 0 && spares.componentListCount < SpareStorage)
        spares.componentLists[spares.componentListCount++].swap(components);
    if (name.capacity() > InlineNameLength && spares.nameCount < SpareStorage)
        spares.names[spares.nameCount++].swap(name);
}

void* GameObject::operator new(std::size_t size) {
    return Recycled::Allocate(size);
}
void GameObject::operator delete(void* block, std::size_t size) noexcept {
    Recycled::Release(block, size);
}

GameObject* GameObject::Create(std::string_view name, GameObject* parent) {
    return Adopt(std::unique_ptr<GameObject>(new GameObject(name)), parent);
}
GameObject* GameObject::Create(std::string&& name, GameObject* parent) {
    return Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))), parent);
}
// Hands ownership to the parent's child list or, without a parent, to the active scene. Only roots
// carry a scene pointer. The object has no components yet, so its flags are set directly and no
// hook needs to run.
GameObject* GameObject::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* raw = object.get();
    if (parent) {
        raw->parent = parent;
        raw->transform.parentTransform = &parent->transform;
        // Under a parent in construction the new object starts inactive until EndConstruction
        // settles the tree.
        raw->activeInTree = parent->activeInTree && !parent->inConstruction;
        raw->inConstruction = parent->inConstruction;
        parent->children.push_back(std::move(object));
    } else {
        Scene& scene = World::ActiveScene();
        raw->scene = &scene;
        raw->activeInTree = true;
        scene.roots.push_back(std::move(object));
    }
    return raw;
}

void GameObject::SetLayer(int value) {
    // Keeps the layer within 0 to 31: -3 becomes 0 and 40 becomes 31.
    layer = value < 0 ? 0 : (value > 31 ? 31 : value);
}

// Changes only this object's own flag; the resulting hooks of the subtree run before the call
// returns.
void GameObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    World::PropagateActive(this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent && (newParent || scene)) return;
    // Walks up from the new parent; meeting this object there would mean a cycle, which the parent
    // walks could never leave.
    for (GameObject* p = newParent; p; p = p->parent)
        if (p == this) {
            Log::Write("GameObject: cannot parent an object under itself or its own child.");
            return;
        }
    // World values and the scene are read before detaching, since they come from the old parent
    // chain.
    Vector3 worldPos = transform.position();
    float worldRot = transform.rotation();
    Vector3 worldScale = transform.lossyScale();
    Scene* oldScene = GetScene();
    std::unique_ptr<GameObject> holder;
    World::DetachFromOwner(this, holder);
    if (!holder) return;
    if (newParent) {
        parent = newParent;
        transform.parentTransform = &newParent->transform;
        newParent->children.push_back(std::move(holder));
    } else {
        scene = oldScene ? oldScene : &World::ActiveScene();
        scene->roots.push_back(std::move(holder));
    }
    if (worldPositionStays) {
        // The new parent link must already be set, because these setters solve against it.
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        Vector3 ps = newParent ? newParent->transform.lossyScale() : Vector3{1, 1, 1};
        // World scale 2 under a parent of scale 4 gives local 0.5. A parent scale of 0 cannot be
        // divided out, so the world value is kept as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    if (newParent && newParent->inConstruction) inConstruction = true;
    // The new parent may differ in active state from the old one, so enable or disable hooks may
    // run here.
    World::PropagateActive(this);
}

// Only a root stores its scene, so the walk goes to the top; a detached tree gives null.
Scene* GameObject::GetScene() const {
    const GameObject* g = this;
    while (g->parent)
        g = g->parent;
    return g->scene;
}

std::string GameObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    // On an active object outside construction, Awake and OnEnable run before this returns. Values
    // they need must be set on the component beforehand.
    World::Refresh(raw);
    return raw;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    // A component awaiting destruction is passed over, so a replacement added in the same frame is
    // found instead.
    for (const auto& c : components)
        if (typeName == c->TypeName() && !c->destroyPending) return c.get();
    return nullptr;
}

bool GameObject::IsDestroyPending(const Component& c) {
    return c.destroyPending;
}

// Only marks and queues; the object goes on running until EndOfFrame. The mark keeps it from being
// queued twice.
void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyPending) return;
    object->destroyPending = true;
    state().pendingDestroyObjects.emplace_back(object);
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyPending) return;
    // Written as a negation so that NaN, like zero and negative delays, takes the direct path.
    if (!(delaySeconds > 0)) {
        Destroy(object);
        return;
    }
    // The object is not marked, so it can still be destroyed sooner; its timer entry is then
    // dropped.
    state().timedDestroy.push_back({Ref<GameObject>(object), Time::time() + delaySeconds});
}

void World::ReserveTimed(std::size_t count) {
    state().timedDestroy.reserve(count);
}

void World::ReserveDestruction(std::size_t count) {
    State& s = state();
    // The waiting lists and the ones the end of a frame works through trade places, so both need it.
    s.pendingDestroyObjects.reserve(count);
    s.destroyingObjects.reserve(count);
    s.pendingDestroyComponents.reserve(count);
    s.destroyingComponents.reserve(count);
}

// Negative delays count as 0, which deactivates the object at the next EndOfFrame.
void World::DeactivateAfter(GameObject* object, float delaySeconds) {
    if (!object || object->destroyPending) return;
    state().timedDestroy.push_back(
        {Ref<GameObject>(object), Time::time() + std::max(delaySeconds, 0.0f), true});
}

// Lets Start run again for the tree's components, once they are next enabled. Nothing is queued
// here, so a component that is enabled now gets no frame hooks until it has been disabled and
// enabled again.
void World::ForgetStarted(GameObject& root) {
    for (const auto& c : root.components)
        c->started = false;
    for (const auto& child : root.children)
        ForgetStarted(*child);
}

// Queued like an object; if its owner is freed first, the reference no longer resolves and the
// entry is skipped.
void GameObject::Destroy(Component* component) {
    if (!component || component->destroyPending) return;
    component->destroyPending = true;
    state().pendingDestroyComponents.emplace_back(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent)
        object = object->parent; // the whole root moves, as it must stay one hierarchy
    Scene& persistent = World::PersistentScene();
    if (object->scene == &persistent) return;
    std::unique_ptr<GameObject> holder;
    World::DetachFromOwner(object, holder);
    if (!holder) return;
    // No activation pass or transform change is needed: the object was a root and remains one, so
    // its world values and active state stay the same.
    object->scene = &persistent;
    persistent.roots.push_back(std::move(holder));
}

// ---------------------------------------------------------------- components

Component::~Component() = default;

void* Component::operator new(std::size_t size) {
    return Recycled::Allocate(size);
}
void Component::operator delete(void* block, std::size_t size) noexcept {
    Recycled::Release(block, size);
}

void Component::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    // Before AddComponent sets an owner, only the flag is stored; the Refresh in AddComponent acts
    // on it later.
    if (owner) World::Refresh(this);
}

// Depends on the object being active, not on the component being enabled. On an inactive object it
// logs, drops the routine and returns 0.
RoutineId Component::StartRoutine(Routine routine) {
    if (!owner || !owner->activeInHierarchy()) {
        Log::Write(std::string("Coroutine couldn't be started because the game object '") +
                   (owner ? owner->Name() : std::string("?")) + "' is inactive!");
        return 0;
    }
    return Routines::Start(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    Routines::Stop(id);
}
void Component::StopAllRoutines() {
    Routines::StopAll(this);
}

} // namespace Engine
