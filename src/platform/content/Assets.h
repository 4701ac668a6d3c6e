// Content assets: object templates, data records, and the content root that every path is relative to.
//
// Paths never leave the content root: absolute paths and ".." are refused. Templates and data records are
// parsed once and shared.
#pragma once
#include "platform/content/ContentError.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Fields;

// An object template: the JSON of one root object, as in a scene file.
struct Prefab {
    std::string path; // "ships/Arrow"
    std::string name; // the root object's name
    nlohmann::json root;
};

class PrefabRef {
public:
    PrefabRef() = default;
    explicit PrefabRef(std::shared_ptr<const Prefab> p) : prefab(std::move(p)) {}
    const Prefab* Get() const { return prefab.get(); }
    const Prefab* operator->() const { return prefab.get(); }
    explicit operator bool() const { return prefab != nullptr; }
    bool operator==(const PrefabRef& o) const { return prefab == o.prefab; }
    const std::string& Name() const;

private:
    std::shared_ptr<const Prefab> prefab;
};

// A designer-made data record (a wave list, a multiplier set) in a file under data/ or resources/.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    virtual const char* TypeName() const = 0;
    virtual void Reflect(Fields&) {}
    std::string path;
};

template <class T>
class DataRef {
public:
    DataRef() = default;
    explicit DataRef(std::shared_ptr<T> p) : asset(std::move(p)) {}
    T* Get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    T& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
    const std::shared_ptr<T>& Shared() const { return asset; }

private:
    std::shared_ptr<T> asset;
};

namespace Content {

void SetRoot(std::string root);
const std::string& Root();
// The absolute file for a content-relative path, or a ContentError when the path would leave the root.
std::string Resolve(std::string_view relativePath);
// Reads and parses a JSON file under the root (path includes the extension).
nlohmann::json ReadJson(std::string_view relativePath);

std::shared_ptr<const Prefab> LoadTemplate(std::string_view path); // templates/<path>.json
// data/<path>.json; `folder` may be "resources" for records loaded by resource path.
std::shared_ptr<DataAsset> LoadData(std::string_view path, std::string_view folder = "data");
// Builds a data record from JSON that names its type; `where` names the file for errors.
std::shared_ptr<DataAsset> MakeData(const nlohmann::json& json, const std::string& where);
void ClearCaches();

} // namespace Content
} // namespace Engine
