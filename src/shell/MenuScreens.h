// Small tools of the menu screens that are made from the shipped ones (Practice from Settings, Controls and
// Replays from Levels): finding a screen and its parts, copying a part, labelling it, and a message line.
#pragma once
#include "shell/MainMenu.h"

#include <string>

namespace Engine {
class GameObject;
class Text;
} // namespace Engine

namespace Orvane::MenuScreens {

// The main menu's screen entry of that name, or null.
const CanvasByButton* EntryNamed(MainMenu& menu, const std::string& name);
// The object at `path` under `parent`, or null.
Engine::GameObject* Child(Engine::GameObject& parent, const char* path);
// A copy of `original` beside it (under the same parent), named `name`.
Engine::GameObject* Clone(const Engine::GameObject& original, const std::string& name);
// Sets the text of the first text under `object` (itself included); nothing for a null object.
void SetLabel(Engine::GameObject* object, const std::string& text);
// A line of smaller, plain text right under `heading` (a copy of it, `scale` of its height and type),
// saying `text`; returns its text.
Engine::Text* AddMessageLine(Engine::GameObject& heading, float scale, const std::string& text);

} // namespace Orvane::MenuScreens
