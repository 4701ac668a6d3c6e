/*
 * Maps type names to factories, so content can create components and data records from the names
 * it contains. Registration fills one of two separate tables, and Create looks the name up and
 * runs its factory. An unknown name yields null, leaving the error to the caller, as MakeData does
 * for data types.
 */
#include "platform/content/ComponentRegistry.h"

#include "platform/content/Assets.h"
#include "platform/scene/Component.h"

#include <map>

namespace Engine {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& components() {
    // Built on first use, so a registration during static initialisation in another source file
    // finds the table ready.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> m;
    return m;
}
std::map<std::string, DataRegistry::Factory, std::less<>>& data() {
    static std::map<std::string, DataRegistry::Factory, std::less<>> m;
    return m;
}
} // namespace

bool ComponentRegistry::Register(const char* name, Factory factory) {
    // A repeated name replaces the earlier factory.
    components()[name] = factory;
    return true;
}
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = components().find(name);
    return it == components().end() ? nullptr : std::unique_ptr<Component>(it->second());
}
bool ComponentRegistry::Has(std::string_view name) {
    return components().find(name) != components().end();
}
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    // Names come out sorted, following the map's order.
    for (const auto& [k, v] : components())
        out.push_back(k);
    return out;
}

bool DataRegistry::Register(const char* name, Factory factory) {
    data()[name] = factory;
    return true;
}
std::shared_ptr<DataAsset> DataRegistry::Create(std::string_view name) {
    auto it = data().find(name);
    return it == data().end() ? nullptr : std::shared_ptr<DataAsset>(it->second());
}

} // namespace Engine
