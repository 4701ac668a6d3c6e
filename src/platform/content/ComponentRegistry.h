// The registry of component and data types by the name content files use.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class DataAsset;

namespace ComponentRegistry {
using Factory = Component* (*)();
bool Register(const char* name, Factory factory);
std::unique_ptr<Component> Create(std::string_view name);
bool Has(std::string_view name);
std::vector<std::string> Names();
} // namespace ComponentRegistry

namespace DataRegistry {
using Factory = DataAsset* (*)();
bool Register(const char* name, Factory factory);
std::shared_ptr<DataAsset> Create(std::string_view name);
} // namespace DataRegistry

} // namespace Engine

// In a component's source file: makes the type available to content files under its class name.
#define ENGINE_REGISTER_COMPONENT(Type)                                                                      \
    [[maybe_unused]] static const bool Type##_registered =                                                   \
        ::Engine::ComponentRegistry::Register(#Type, []() -> ::Engine::Component* { return new Type(); })
#define ENGINE_REGISTER_DATA(Type)                                                                           \
    [[maybe_unused]] static const bool Type##_data_registered =                                              \
        ::Engine::DataRegistry::Register(#Type, []() -> ::Engine::DataAsset* { return new Type(); })
