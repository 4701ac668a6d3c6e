// Makes the loading screen in the current scene: black, a colour, or a picture.
#pragma once
#include "platform/base/Math.h"

#include <span>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Orvane {

enum class ScreenCreatorOption { Color = 0, Image = 1 };
std::span<const char* const> EnumNames(ScreenCreatorOption);

class ScreenCreator {
public:
    static constexpr const char* BlackScreenName = "----- Black Screen -----";
    static constexpr const char* ColorScreenName = "----- Color Screen -----";
    static constexpr const char* ImageScreenName = "----- Image Screen -----";

    static Engine::GameObject* CreateScreen();
    static Engine::GameObject* CreateScreen(Engine::Color color);
    // sprite: the path of the picture to show.
    static Engine::GameObject* CreateScreen(std::string_view sprite);
};

} // namespace Orvane
