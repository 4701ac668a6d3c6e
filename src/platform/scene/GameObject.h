// Scene objects: a name, an active flag, a physics layer, a transform, components and children.
// Objects are owned by their parent, or by their scene when they are roots.
#pragma once
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Scene;

class GameObject final : public Object {
public:
    // A new active object in the active scene, or under `parent`. The name is copied into storage that a
    // destroyed object left behind when there is some, so an object made in play allocates nothing once
    // one like it has gone.
    static GameObject* Create(std::string_view name, GameObject* parent = nullptr);
    static GameObject* Create(const char* name, GameObject* parent = nullptr) {
        return Create(std::string_view(name), parent);
    }
    // Takes the string's own storage (with any room reserved in it).
    static GameObject* Create(std::string&& name, GameObject* parent = nullptr);
    ~GameObject() override;
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    Transform transform{*this};

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // Copies into the name's own storage: allocates nothing while the name's capacity holds `value`.
    void AssignName(std::string_view value) { name.assign(value); }
    int Layer() const { return layer; }
    void SetLayer(int value);
    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return activeInTree; }
    void SetActive(bool value);

    GameObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    // Room for `count` children, so that parenting that many here later allocates nothing.
    void ReserveChildren(std::size_t count) { children.reserve(count); }
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    Scene* GetScene() const;
    // The object's path from its root, "Canvas/Score".
    std::string Path() const;

    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyPending(*c)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInTree) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInTree) return;
        GetComponents(out);
        for (const auto& child : children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Destruction happens at the end of the frame; until then the object still exists.
    static void Destroy(GameObject* object);
    // Destroys the object once `delaySeconds` of game time have passed, even if it is deactivated meanwhile.
    static void Destroy(GameObject* object, float delaySeconds);
    static void Destroy(Component* component);
    bool IsDestroyPending() const { return destroyPending; }
    // Moves this root object into the scene that outlives scene loads.
    static void DontDestroyOnLoad(GameObject* object);

private:
    friend class World;
    friend class Scene;
    explicit GameObject(std::string_view name);
    explicit GameObject(std::string&& name);
    static GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    void TakeSpareComponentList();
    static bool IsDestroyPending(const Component& c);

    // The layer first: the physics step reads it beside the transform for every body.
    int layer = 0;
    bool activeFlag = true;
    bool activeInTree = false;
    bool destroyPending = false;
    bool inConstruction = false; // hooks are held back while a template or scene is being built
    std::string name;
    GameObject* parent = nullptr;
    Scene* scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

} // namespace Engine
