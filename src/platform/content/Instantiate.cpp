/*
 * Builds live object trees from JSON for templates, scenes and clones, and writes live objects
 * back to JSON. A clone is a save followed by a build: SaveObject writes the original as a node,
 * and BuildOne reads that node like a template. Building goes in phases: Builder creates objects
 * and fills components while collecting object references, ResolveReferences then links them, and
 * only afterwards does World::EndConstruction run on the roots. Nested templates get a Builder of
 * their own but share one BuildShared, so the depth limit, cycle check and list of roots span the
 * whole build. A ContentError during a build discards the roots made so far and is thrown on to
 * the caller.
 */
#include "platform/content/Instantiate.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace Engine {
namespace {

std::map<std::string, int, std::less<>>& layerNames() {
    // Being a function-local static, the map is constructed on first use, so layer names can be
    // registered even while other globals are still being initialised.
    static std::map<std::string, int, std::less<>> names{{"Default", 0}};
    return names;
}

// Packs the index into the high 32 bits and the generation into the low ones, so index 5 with
// generation 2 gives 0x0000000500000002. Handles that share an index but differ in generation get
// different keys.
std::uint64_t Key(Handle h) {
    return (static_cast<std::uint64_t>(h.index) << 32) | h.generation;
}

// What one build shares with the builders of the templates it places.
struct BuildShared {
    std::vector<GameObject*> roots;         // every root made, dropped on error
    std::vector<std::string> templateChain; // the templates being built, outermost first
    int depth = 0;                          // objects nested at this point, across templates
};

// One Builder serves one file or template: `file` prefixes its error messages, and `references`
// holds only what was read from that file, so each template can resolve its paths against its own
// root.
class Builder {
public:
    Builder(std::string file_, BuildShared& shared_) : file(std::move(file_)), shared(&shared_) {}

    std::string file;
    BuildShared* shared;
    std::vector<PendingReference> references;
    std::unordered_map<std::uint64_t, Object*> remap; // live original -> clone, when cloning

    // Creates the object for `node` and recurses into its children; `pointer` is the JSON pointer
    // of `node`, kept for error messages. A null parent makes the result a root, which is recorded
    // for cleanup.
    GameObject* Build(const nlohmann::json& node, GameObject* parent, const std::string& pointer) {
        Fields where(node, file, pointer, &references);
        if (!node.is_object()) where.Fail("expected an object");
        // Building, cloning and destroying walk the hierarchy recursively, so its depth is bounded here.
        if (shared->depth >= MaxObjectNesting)
            where.Fail("objects nested deeper than " + std::to_string(MaxObjectNesting) + " levels");
        // Lowers the depth again on every way out, exceptions included. A template placement uses
        // two levels, one for the placing node and one for the template's root, because both pass
        // through Build.
        struct DepthGuard {
            int& depth;
            explicit DepthGuard(int& d) : depth(++d) {}
            ~DepthGuard() { --depth; }
        } guard(shared->depth);
        // A placement never reaches the component and child steps below. Its "components" or
        // "children" keys are rejected as unknown by ApplyObjectFields, so it can override only
        // the name and the object fields.
        if (node.contains("template")) return BuildTemplateInstance(node, parent, pointer);

        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end()) {
            if (!it->is_string()) where.Child(*it, "name").Fail("expected a string");
            name = it->get<std::string>();
        }
        GameObject* object = GameObject::Create(name, parent);
        // Only roots are recorded, since children hang below them. This comes before any further
        // field is read, so a bad value later in the node still finds the root in the list to
        // discard.
        if (!parent) {
            World::BeginConstruction(object);
            shared->roots.push_back(object);
        }
        // Build reads the listed keys itself, so they are let through here instead of being
        // reported as unknown.
        ApplyObjectFields(node, object, where, {"name", "components", "children", "enabled"});

        if (auto it = node.find("components"); it != node.end()) {
            Fields list = where.Child(*it, "components");
            if (!it->is_array()) list.Fail("expected an array");
            // Components are added in array order. MapClone pairs them by position, and Lookup
            // takes the first one that fits, so the order matters.
            for (std::size_t i = 0; i < it->size(); ++i)
                AddComponent((*it)[i], object, list, i);
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) where.Child(*it, "children").Fail("expected an array");
            for (std::size_t i = 0; i < it->size(); ++i)
                Build((*it)[i], object, pointer + "/children/" + std::to_string(i));
        }
        return object;
    }

    // Reads the transform, layer and active flag of an object node; rejects keys that are none of these.
    void ApplyObjectFields(const nlohmann::json& node, GameObject* object, Fields& where,
                           std::initializer_list<const char*> alsoAllowed) {
        // Walks the keys present in the node, so a key left out changes nothing. That lets the
        // same method first read a template's root and later lay the placement's overrides on top.
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            Fields f = where.Child(it.value(), key);
            if (key == "layer") {
                // A number with a fraction part, even 3.0, is not an integer to the JSON library
                // and falls through to the error.
                if (it->is_number_integer()) {
                    int layer = it->get<int>();
                    if (layer < 0 || layer > 31) f.Fail("layer out of range 0..31");
                    object->SetLayer(layer);
                } else if (it->is_string()) {
                    int layer = LayerFromName(it->get<std::string>());
                    // LayerFromName answers -1 for a name that was never registered.
                    if (layer < 0) f.Fail("unknown layer '" + it->get<std::string>() + "'");
                    object->SetLayer(layer);
                } else
                    f.Fail("expected a layer number or name");
            } else if (key == "active") {
                bool active = true;
                f.Value(active);
                object->SetActive(active);
            } else if (key == "position") {
                f.Value(object->transform.localPosition);
            } else if (key == "rotation") {
                f.Value(object->transform.localRotation);
            } else if (key == "scale") {
                // A single number scales x and y alike and leaves z at 1, so 2 becomes {2, 2, 1}.
                if (it->is_number()) {
                    float s = 1;
                    f.Value(s);
                    object->transform.localScale = {s, s, 1};
                } else {
                    Vector3 s{1, 1, 1};
                    f.Value(s);
                    // With two entries the scale is flat, so z is set back to 1 whatever the
                    // vector reader left there.
                    if (it->size() == 2) s.z = 1;
                    object->transform.localScale = s;
                }
            } else if (key == "template") {
                // handled by the caller
            } else {
                bool allowed = false;
                for (const char* a : alsoAllowed)
                    allowed = allowed || key == a;
                if (!allowed) f.Fail("unknown field '" + key + "'");
            }
        }
    }

    // Fills the component before attaching it. If a field fails, the unique_ptr destroys the
    // component and the object never holds a half-read one.
    void AddComponent(const nlohmann::json& node, GameObject* object, Fields& list, std::size_t index) {
        Fields f = list.Child(node, std::to_string(index));
        if (!node.is_object()) f.Fail("expected a component object");
        auto type = node.find("type");
        // Fail does not return, so from here on `type` is known to be a string.
        if (type == node.end() || !type->is_string()) f.Fail("a component names its \"type\"");
        std::unique_ptr<Component> component = ComponentRegistry::Create(type->get<std::string>());
        if (!component)
            f.Child(*type, "type").Fail("unknown component type '" + type->get<std::string>() + "'");
        component->Reflect(f);
        if (auto en = node.find("enabled"); en != node.end()) {
            bool enabled = true;
            f.Child(*en, "enabled").Value(enabled);
            component->SetEnabled(enabled);
        }
        // Must follow Reflect, which consumes the component's own keys. "type" and "enabled" were
        // read by hand above and have to be named here, or they would be reported as unknown.
        f.RejectUnknownKeys({"type", "enabled"});
        // Moving the unique_ptr leaves the component at the same address, so the Handle pointers
        // recorded for its reference fields stay valid.
        object->AddComponent(std::move(component));
    }

    // Builds the template with an inner Builder, links its references, then applies the
    // placement's own keys to the finished root.
    GameObject* BuildTemplateInstance(const nlohmann::json& node, GameObject* parent,
                                      const std::string& pointer) {
        Fields where(node, file, pointer, nullptr);
        const auto& path = node["template"];
        if (!path.is_string()) where.Child(path, "template").Fail("expected a template path");
        // Held until the method returns, because the inner Build walks prefab->root by reference.
        std::shared_ptr<const Prefab> prefab;
        // A load error is rethrown with the position of the placing node, so the message names the
        // file that holds the bad reference as well as the cause.
        try {
            prefab = Content::LoadTemplate(path.get<std::string>());
        } catch (const ContentError& e) {
            where.Child(path, "template")
                .Fail("dangling reference to template '" + path.get<std::string>() + "' (" + e.what() + ")");
        }
        std::vector<std::string>& chain = shared->templateChain;
        // Only templates still being built are in the chain. If it holds A, B, C and C places B,
        // the message reads "B -> C -> B".
        if (std::find(chain.begin(), chain.end(), prefab->path) != chain.end()) {
            std::string cycle;
            for (auto it = std::find(chain.begin(), chain.end(), prefab->path); it != chain.end(); ++it)
                cycle += *it + " -> ";
            where.Child(path, "template").Fail("the template includes itself: " + cycle + prefab->path);
        }
        chain.push_back(prefab->path);
        Builder inner("templates/" + prefab->path + ".json", *shared);
        GameObject* object = inner.Build(prefab->root, parent, "");
        inner.ResolveReferences(object);
        // Popped so that a sibling may place the same template again. When the build throws this
        // is skipped, but then the whole BuildShared is given up.
        chain.pop_back();
        // The placement's own values override the template's.
        ApplyObjectFields(node, object, where, {"name"});
        if (auto it = node.find("name"); it != node.end()) {
            if (!it->is_string()) where.Child(*it, "name").Fail("expected a string");
            object->SetName(it->get<std::string>());
        }
        return object;
    }

    // Finds the target by saved handle when there is one, otherwise by path. It returns an object
    // or throws, never null.
    Object* Lookup(const PendingReference& ref, GameObject* scope) {
        GameObject* target = nullptr;
        // Index 0 means that no live handle was saved and the path applies.
        if (ref.sourceHandle.index != 0) {
            // A target inside the cloned tree is replaced by its counterpart, so a reference to
            // the original's own child leads to the clone's child.
            auto it = remap.find(Key(ref.sourceHandle));
            if (it != remap.end()) return it->second;
            // Outside the clone: keep pointing at the original target, which was alive when saved.
            if (Object* live = Object::Resolve(ref.sourceHandle)) return live;
            throw ContentError(ref.where + ": dangling reference to a handle of no live object");
        }
        if (scope) {
            // An empty path or "." means the scope object itself.
            target = ref.objectPath.empty() || ref.objectPath == "." ? scope
                                                                     : TransformTarget(scope, ref.objectPath);
        } else {
            target = World::ActiveScene().Find(ref.objectPath);
        }
        if (!target)
            throw ContentError(ref.where + ": dangling reference to object '" + ref.objectPath + "'");
        if (ref.wantsObject) return target;
        if (!ref.componentType.empty()) {
            Component* c = target->GetComponentByTypeName(ref.componentType);
            if (!c || !ref.accepts(c))
                throw ContentError(ref.where + ": object '" + ref.objectPath +
                                   "' has no fitting component '" + ref.componentType + "'");
            return c;
        }
        // Without a component type the first component that the field accepts wins.
        for (const auto& c : target->Components())
            if (ref.accepts(c.get())) return c.get();
        throw ContentError(ref.where + ": object '" + ref.objectPath +
                           "' has no component of the kind this field needs");
    }

    static GameObject* TransformTarget(GameObject* scope, const std::string& path) {
        Transform* t = scope->transform.Find(path);
        return t ? &t->gameObject() : nullptr;
    }

    // Fills object references: relative to `scope` for templates, to the active scene when scope is null.
    void ResolveReferences(GameObject* scope) {
        for (const PendingReference& ref : references) {
            Object* target = Lookup(ref, scope);
            // Lookup tests the component kind only on the path route. A target found by handle is
            // checked here, before it is written to the field.
            if (!ref.accepts(target) && !ref.wantsObject)
                throw ContentError(ref.where + ": the reference is not of the kind this field needs");
            *ref.target = target ? target->GetHandle() : Handle{};
        }
        references.clear();
    }
};

// Walks both trees in step and pairs objects and components by position. This relies on SaveObject
// writing them, and Build creating them, in the same order.
void MapClone(const GameObject& original, GameObject& clone,
              std::unordered_map<std::uint64_t, Object*>& remap) {
    remap[Key(original.GetHandle())] = &clone;
    const auto& oc = original.Components();
    const auto& cc = clone.Components();
    for (std::size_t i = 0; i < oc.size() && i < cc.size(); ++i)
        remap[Key(oc[i]->GetHandle())] = cc[i].get();
    for (std::size_t i = 0; i < original.Children().size() && i < clone.Children().size(); ++i)
        MapClone(*original.Children()[i], *clone.Children()[i], remap);
}

// Builds one root, places it, resolves its references relative to itself, then lets its hooks run.
// On a content error nothing of it stays behind.
template <class Place>
GameObject* BuildOne(const std::string& file, const std::string& templatePath, const nlohmann::json& node,
                     const GameObject* original, Place place) {
    BuildShared shared;
    // Seeding the chain with the template's own path catches a template that places itself at its
    // first nested placement. Clones pass an empty path, and SaveObject writes no "template" key.
    if (!templatePath.empty()) shared.templateChain.push_back(templatePath);
    Builder builder(file, shared);
    GameObject* root = nullptr;
    try {
        try {
            // Built without a parent even if the caller wants one, so that the object is
            // registered as a root; `place` attaches it afterwards.
            root = builder.Build(node, nullptr, "");
            if (original) MapClone(*original, *root, builder.remap);
            place(root);
            builder.ResolveReferences(root);
        } catch (const nlohmann::json::exception& e) {
            throw ContentError(file + ": /: " + e.what());
        }
    } catch (const ContentError&) {
        // Goes through the recorded roots because `root` is still null when Build itself threw.
        for (GameObject* r : shared.roots)
            World::Discard(r);
        throw;
    }
    World::EndConstruction(root);
    return root;
}

} // namespace

std::string CloneName(const std::string& original) {
    return original + "(Clone)";
}
// Removes one suffix at most: "Arrow(Clone)(Clone)" becomes "Arrow(Clone)".
std::string StripCloneSuffix(const std::string& name) {
    constexpr std::string_view suffix = "(Clone)";
    // The length test comes first because the subtraction is unsigned and would wrap for names
    // shorter than the suffix.
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

void RegisterLayerName(const std::string& name, int layer) {
    // Registering a name again replaces its layer.
    layerNames()[name] = layer;
}
int LayerFromName(const std::string& name) {
    auto it = layerNames().find(name);
    return it == layerNames().end() ? -1 : it->second;
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    return BuildOne("templates/" + prefab.path + ".json", prefab.path, prefab.root, nullptr,
                    [&](GameObject* root) {
                        root->SetName(CloneName(prefab.name));
                        if (parent) root->SetParent(parent, false);
                    });
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, float rotation, GameObject* parent) {
    return BuildOne("templates/" + prefab.path + ".json", prefab.path, prefab.root, nullptr,
                    [&](GameObject* root) {
                        root->SetName(CloneName(prefab.name));
                        if (parent) root->SetParent(parent, false);
                        // Set after the parent is attached, so the requested position and rotation
                        // are applied last and replace those of the template.
                        root->transform.SetPosition(position);
                        root->transform.SetRotation(rotation);
                    });
}

// Writes the keys that Build reads, leaving out values that equal the defaults. The parent is not
// saved, so the caller decides where a clone hangs.
nlohmann::json SaveObject(const GameObject& object) {
    nlohmann::json node = nlohmann::json::object();
    node["name"] = object.Name();
    if (object.Layer() != 0) node["layer"] = object.Layer();
    if (!object.activeSelf()) node["active"] = false;
    const Transform& t = object.transform;
    node["position"] = {t.localPosition.x, t.localPosition.y, t.localPosition.z};
    if (t.localRotation != 0) node["rotation"] = t.localRotation;
    // Writes all three numbers, so loading does not take the two-entry path that resets z to 1.
    if (!(t.localScale == Vector3{1, 1, 1})) node["scale"] = {t.localScale.x, t.localScale.y, t.localScale.z};
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : object.Components()) {
        nlohmann::json cn = nlohmann::json::object();
        Fields f(cn);
        c->Reflect(f);
        // Written after Reflect, so AddComponent finds the type name under this key even if a
        // field used the same one.
        cn["type"] = c->TypeName();
        if (!c->enabled()) cn["enabled"] = false;
        components.push_back(std::move(cn));
    }
    if (!components.empty()) node["components"] = std::move(components);
    if (!object.Children().empty()) {
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : object.Children())
            children.push_back(SaveObject(*child));
        node["children"] = std::move(children);
    }
    return node;
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    return BuildOne("clone of " + original.Name(), "", SaveObject(original), &original,
                    [&](GameObject* root) {
                        root->SetName(CloneName(original.Name()));
                        if (parent)
                            root->SetParent(parent, false);
                        else {
                            // The saved position is local to the original's parent, which this
                            // clone lacks. Under a plain parent at x = 10, an original at local x
                            // = 1 would otherwise be cloned to x = 1 instead of 11.
                            root->transform.SetPosition(original.transform.position());
                            root->transform.SetRotation(original.transform.rotation());
                        }
                    });
}

GameObject* Instantiate(const GameObject& original, Vector3 position, float rotation, GameObject* parent) {
    return BuildOne("clone of " + original.Name(), "", SaveObject(original), &original,
                    [&](GameObject* root) {
                        root->SetName(CloneName(original.Name()));
                        if (parent) root->SetParent(parent, false);
                        root->transform.SetPosition(position);
                        root->transform.SetRotation(rotation);
                    });
}

// Builds all top-level objects with one Builder. The shape checks come before the try block
// because no root exists yet and there is nothing to discard.
void BuildScene(const nlohmann::json& scene, const std::string& file) {
    BuildShared shared;
    std::vector<GameObject*>& roots = shared.roots;
    Builder builder(file, shared);
    Fields where(scene, file, "", nullptr);
    if (!scene.is_object()) where.Fail("a scene is an object with \"objects\"");
    auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) where.Fail("a scene has an \"objects\" array");
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "objects") where.Child(it.value(), it.key()).Fail("unknown field '" + it.key() + "'");
    try {
        try {
            for (std::size_t i = 0; i < objects->size(); ++i)
                builder.Build((*objects)[i], nullptr, "/objects/" + std::to_string(i));
            // Runs after the last object is built, so an early object can refer to a later one. A
            // null scope searches World::ActiveScene(), so the new objects must be reachable there
            // by now.
            builder.ResolveReferences(nullptr);
        } catch (const nlohmann::json::exception& e) {
            throw ContentError(file + ": /: " + e.what());
        }
    } catch (const ContentError&) {
        // One bad object drops the whole scene, including roots that were built without error.
        for (GameObject* r : roots)
            World::Discard(r);
        throw;
    }
    // Kept out of the build loop so that every root exists and is linked before construction ends
    // for the first one.
    for (GameObject* r : roots)
        World::EndConstruction(r);
}

} // namespace Engine
