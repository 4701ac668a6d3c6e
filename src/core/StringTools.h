// Name-and-number helpers for layers, pooled copies and class names.
#pragma once
#include <string>

namespace Engine {
class GameObject;
}

namespace Orvane {

class StringTools {
public:
    // Layer + 5 gives Layer05; above 99 logs and gives Layer99.
    static std::string CombineNameAndNumber(const std::string& name, int number);
    // "Layer12 Hills" gives "Layer12".
    static std::string GetLayerName(const std::string& name);
    // "Turret (3)" becomes "Turret"; "Turret(3)" stays as it is.
    static void RemoveParenthesesAfterLastSpace(Engine::GameObject& object);
    // "Orvane.Initializer" gives "Initializer".
    static std::string FindClassName(const std::string& fullName);
    template <class T>
    static std::string FindClassName() {
        return T::StaticTypeName;
    }
};

} // namespace Orvane
