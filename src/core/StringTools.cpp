/*
 * Builds and trims names by plain text position, without checking that a layer or class of that
 * name exists.
 */
#include "core/StringTools.h"

#include "core/ProjectConstants.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace Orvane {

std::string StringTools::CombineNameAndNumber(const std::string& name, int number) {
    // One digit gets a leading zero to keep the number two wide: 5 gives "05", 12 stays "12".
    if (number <= 9) return name + "0" + std::to_string(number);
    if (number <= 99) return name + std::to_string(number);
    Engine::Log::Write(
        "StringTools: You have combined a name and a number (typically a layer)bigger than 99, only a "
        "maximum of 99 is allowed.");
    return name + "99";
}

std::string StringTools::GetLayerName(const std::string& name) {
    // Keeps the first seven characters; a shorter name comes back whole.
    return name.substr(0, static_cast<std::size_t>(ProjectConstants::LayerPrefixLength));
}

void StringTools::RemoveParenthesesAfterLastSpace(Engine::GameObject& object) {
    const std::string& name = object.Name();
    if (name.empty() || name.back() != ')') return;
    // Only the last part goes: "Boss (2) (3)" becomes "Boss (2)".
    std::size_t space = name.rfind(' ');
    if (space == std::string::npos) return;
    object.SetName(name.substr(0, space));
}

std::string StringTools::FindClassName(const std::string& fullName) {
    std::size_t dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

} // namespace Orvane
