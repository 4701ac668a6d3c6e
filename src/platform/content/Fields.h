// Field binding: a component or record names its designer-set fields once, in `Reflect(Fields&)`:
//
//     void Level::Reflect(Fields& f) {
//         f.Field("playerLives", playerLives);
//         f.Field("levelType", levelType);          // enumerations by name, see EnumNames below
//         f.Field("playerComp", playerComp);        // {"template": "ships/Arrow"}
//     }
//
// The same description loads JSON (rejecting unknown fields, wrong types and dangling references with
// "file: /json/pointer: reason"), saves JSON, and so clones live objects. A field left out keeps its default.
//
// Enumerations are named by a function found by argument-dependent lookup:
//     std::span<const char* const> EnumNames(LevelType);
#pragma once
#include "platform/base/Math.h"
#include "platform/content/Assets.h"
#include "platform/scene/Object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject;
class Component;

// Object references wait until the whole scene or template exists; the resolver then fills them in.
struct PendingReference {
    Handle* target;
    std::string objectPath;
    std::string componentType;
    bool (*accepts)(Object*);
    bool wantsObject;
    Handle sourceHandle; // set instead of a path when a live object was saved for cloning
    std::string where;   // "file: /pointer" for errors
};

class Fields {
public:
    enum class Mode { Load, Save };

    // Loading from `node`; `where` is the file name, `pointer` the JSON pointer of `node`.
    Fields(const nlohmann::json& node, std::string file, std::string pointer,
           std::vector<PendingReference>* references);
    // Saving into `node`.
    explicit Fields(nlohmann::json& node);

    bool Loading() const { return mode == Mode::Load; }

    template <class T>
    void Field(const char* name, T& value) {
        if (Loading()) {
            const nlohmann::json* child = Find(name);
            if (!child) return;
            Fields sub = Child(*child, name);
            sub.Value(value);
        } else {
            Fields sub(Out()[name]);
            sub.Value(value);
        }
    }

    // A designer number that must lie in [min, max], so that no count, index or factor read here can
    // overflow what is computed from it; outside is "must lie between min and max".
    void Field(const char* name, int& value, int min, int max);
    void Field(const char* name, float& value, float min, float max);

    // Leaves this node's unknown keys unreported (for nodes read partly by hand).
    void AllowExtraKeys() { extraKeysAllowed = true; }
    // Throws for the first key of this object node that no field consumed.
    void RejectUnknownKeys(std::initializer_list<const char*> alsoAllowed = {}) const;

    void Value(int& v);
    void Value(float& v);
    void Value(bool& v);
    void Value(std::string& v);
    void Value(Vector2& v);
    void Value(Vector3& v);
    void Value(Color& v);
    void Value(Rect& v);
    void Value(PrefabRef& v);

    template <class E>
    requires std::is_enum_v<E>
    void Value(E& v) {
        int i = static_cast<int>(v);
        EnumValue(i, EnumNames(E{}));
        v = static_cast<E>(i);
    }

    template <class T>
    void Value(std::vector<T>& list) {
        if (Loading()) {
            RequireArray();
            list.clear();
            list.resize(In().size());
            for (std::size_t i = 0; i < list.size(); ++i) {
                Fields sub = Child(In()[i], std::to_string(i));
                sub.Value(list[i]);
            }
        } else {
            Out() = nlohmann::json::array();
            for (auto& item : list) {
                nlohmann::json element;
                Fields sub(element);
                sub.Value(item);
                Out().push_back(std::move(element));
            }
        }
    }

    // Nested records: any type with `void Reflect(Fields&)`.
    template <class R>
    requires requires(R& r, Fields& f) { r.Reflect(f); }
    void Value(R& record) {
        if (Loading())
            RequireObject();
        else
            Out() = nlohmann::json::object();
        record.Reflect(*this);
        if (Loading()) RejectUnknownKeys();
    }

    template <class T>
    void Value(Ref<T>& ref) {
        ReferenceValue(
            ref.HandleStorage(), [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
            std::is_same_v<T, GameObject>);
    }

    template <class T>
    void Value(DataRef<T>& ref) {
        std::shared_ptr<DataAsset> asset = ref.Shared();
        DataValue(asset, [](DataAsset* a) { return dynamic_cast<T*>(a) != nullptr; });
        if (Loading()) ref = DataRef<T>(std::static_pointer_cast<T>(asset));
    }

    [[noreturn]] void Fail(const std::string& reason) const;
    const nlohmann::json& In() const { return *in; }
    nlohmann::json& Out() { return *out; }
    const std::string& Pointer() const { return pointer; }
    const std::string& File() const { return file; }
    Fields Child(const nlohmann::json& node, const std::string& key);
    const nlohmann::json* Find(const char* name);

private:
    void RequireObject() const;
    void RequireArray() const;
    void EnumValue(int& v, std::span<const char* const> names);
    void ReferenceValue(Handle& h, bool (*accepts)(Object*), bool wantsObject);
    void DataValue(std::shared_ptr<DataAsset>& asset, bool (*accepts)(DataAsset*));
    float Number() const;

    Mode mode;
    const nlohmann::json* in = nullptr;
    nlohmann::json* out = nullptr;
    std::string file;
    std::string pointer;
    std::vector<PendingReference>* references = nullptr;
    std::vector<std::string> consumed;
    bool extraKeysAllowed = false;
};

// A key as a JSON pointer token: "~" and "/" are written "~0" and "~1".
std::string JsonPointerToken(const std::string& key);

// Colour from "#rrggbb" or "#rrggbbaa"; false when the text is not one.
bool ParseColor(std::string_view text, Color& out);
std::string FormatColor(const Color& c);

} // namespace Engine
