// The language the interface speaks, out of the languages the game ships, stepped through in order.
#pragma once
#include <string>
#include <vector>

namespace Engine::Localization {

const std::string& CurrentLanguage();
const std::vector<std::string>& Languages();
// Replaces the shipped languages; the first becomes current. An empty list keeps "English" alone.
void SetLanguages(std::vector<std::string> languages);
// The next language in the list, wrapping round to the first.
void NextLanguage();

} // namespace Engine::Localization
