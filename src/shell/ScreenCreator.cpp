/*
 * Builds a new game object for each request, adds a LoadingScreen and shows it with the colour and
 * picture the chosen overload supplies; the object's name tells the three kinds apart.
 */
#include "shell/ScreenCreator.h"

#include "platform/scene/GameObject.h"
#include "shell/LoadingScreen.h"

#include <string>

namespace Orvane {

namespace {
// The order has to follow ScreenCreatorOption, whose values 0 and 1 are positions in this array.
constexpr const char* screenCreatorOptionNames[] = {"Color", "Image"};

Engine::GameObject* Make(const char* name, Engine::Color color, std::string_view sprite) {
    Engine::GameObject* screen = Engine::GameObject::Create(name);
    screen->AddComponent<LoadingScreen>()->Show(color, std::string(sprite));
    return screen;
}
} // namespace

std::span<const char* const> EnumNames(ScreenCreatorOption) {
    return screenCreatorOptionNames;
}

Engine::GameObject* ScreenCreator::CreateScreen() {
    return Make(BlackScreenName, Engine::Color::Black(), {});
}

Engine::GameObject* ScreenCreator::CreateScreen(Engine::Color color) {
    return Make(ColorScreenName, color, {});
}

Engine::GameObject* ScreenCreator::CreateScreen(std::string_view sprite) {
    return Make(ImageScreenName, Engine::Color::White(), sprite);
}

} // namespace Orvane
