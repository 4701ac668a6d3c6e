/*
 * Keeps the current language as an index into one shared list that is never empty, so lookup and
 * wrapping need no check.
 */
#include "platform/ui/Localization.h"

namespace Engine::Localization {

namespace {
struct State {
    std::vector<std::string> languages{"English"};
    std::size_t current = 0;
};
State& state() {
    static State s;
    return s;
}
} // namespace

const std::string& CurrentLanguage() {
    return state().languages[state().current];
}

const std::vector<std::string>& Languages() {
    return state().languages;
}

void SetLanguages(std::vector<std::string> languages) {
    if (languages.empty()) languages.emplace_back("English");
    state().languages = std::move(languages);
    // The old index could lie past the end of a shorter list.
    state().current = 0;
}

void NextLanguage() {
    State& s = state();
    // With three languages, index 2 steps to 3 % 3 = 0.
    s.current = (s.current + 1) % s.languages.size();
}

} // namespace Engine::Localization
