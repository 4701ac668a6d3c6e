/*
 * Turns content paths into parsed templates and data records and keeps each one for sharing. Every
 * load passes through Resolve, which refuses paths outside the root, and then ReadJson, which
 * turns open and parse failures into ContentError. LoadTemplate and LoadData look in their cache
 * first and store only after everything has succeeded, so a failed load is tried afresh next time.
 * Data records are also built and filled through their Reflect method.
 */
#include "platform/content/Assets.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace Engine {

const std::string& PrefabRef::Name() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    return prefab ? prefab->name : empty;
}

namespace Content {
namespace {
struct Caches {
    std::string root = ".";
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<DataAsset>, std::less<>> data;
};
Caches& caches() {
    static Caches c;
    return c;
}
} // namespace

void SetRoot(std::string root) {
    caches().root = std::move(root);
    // Cached entries came from the old root and would otherwise answer for the same paths under
    // the new one.
    ClearCaches();
}
const std::string& Root() {
    return caches().root;
}

std::string Resolve(std::string_view relativePath) {
    // A NUL would end the name early for the operating system: no such name is one file.
    if (relativePath.find('\0') != std::string_view::npos)
        throw ContentError(std::string(relativePath) + ": /: the content path holds a NUL byte");
    std::filesystem::path p(relativePath);
    // On Windows "C:x" and "\x" are not absolute, yet joining them would drop all or part of the
    // root; the two root checks catch them.
    if (relativePath.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory())
        throw ContentError(std::string(relativePath) +
                           ": /: the content path must be relative to the content root");
    // Compared part by part: "a..b" is an ordinary name, while "a/../b" is refused although it
    // would stay inside.
    for (const auto& part : p)
        if (part == "..")
            throw ContentError(std::string(relativePath) +
                               ": /: the content path may not leave the content root");
    return (std::filesystem::path(caches().root) / p).string();
}

nlohmann::json ReadJson(std::string_view relativePath) {
    std::string file = Resolve(relativePath);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(std::string(relativePath) + ": /: cannot open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number beyond a double's range is an out_of_range error of the parser.
        throw ContentError(std::string(relativePath) + ": /: not valid JSON (" + e.what() + ")");
    }
}

std::shared_ptr<const Prefab> LoadTemplate(std::string_view path) {
    auto& cache = caches().templates;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = "templates/" + std::string(path) + ".json";
    auto prefab = std::make_shared<Prefab>();
    prefab->path = std::string(path);
    prefab->root = ReadJson(file);
    if (!prefab->root.is_object()) throw ContentError(file + ": /: a template is one object");
    auto name = prefab->root.find("name");
    // Without a string under "name" the last part of the path serves: "ships/Arrow" gives "Arrow".
    prefab->name = name != prefab->root.end() && name->is_string()
                       ? name->get<std::string>()
                       : std::filesystem::path(std::string(path)).filename().string();
    cache.emplace(std::string(path), prefab);
    return prefab;
}

std::shared_ptr<DataAsset> MakeData(const nlohmann::json& json, const std::string& where) {
    if (!json.is_object()) throw ContentError(where + ": /: a data record is an object");
    auto type = json.find("type");
    if (type == json.end() || !type->is_string())
        throw ContentError(where + ": /type: a data record names its type");
    auto asset = DataRegistry::Create(type->get<std::string>());
    if (!asset) throw ContentError(where + ": /type: unknown data type '" + type->get<std::string>() + "'");
    // The null reference list means that a data record cannot point at scene objects; a non-null
    // object reference in it fails.
    Fields fields(json, where, "", nullptr);
    asset->Reflect(fields);
    // Has to follow Reflect, which marks the keys it reads as known; "type" was read outside of
    // it.
    fields.RejectUnknownKeys({"type"});
    return asset;
}

std::shared_ptr<DataAsset> LoadData(std::string_view path, std::string_view folder) {
    // The folder is part of the key, so equal paths under "data" and "resources" stay separate
    // records.
    std::string key = std::string(folder) + "/" + std::string(path);
    auto& cache = caches().data;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string file = key + ".json";
    auto asset = MakeData(ReadJson(file), file);
    asset->path = std::string(path);
    cache.emplace(key, asset);
    return asset;
}

// Drops only the cache's own shares. Existing references keep their asset alive, and a later load
// makes a new one, so a PrefabRef from before compares unequal to one from after.
void ClearCaches() {
    caches().templates.clear();
    caches().data.clear();
}

} // namespace Content
} // namespace Engine
