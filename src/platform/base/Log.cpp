/*
 * Keeps the log in one state object built on first use, so a message written during static
 * initialisation finds it ready.
 */
#include "platform/base/Log.h"

#include <cstdio>

namespace Engine::Log {
namespace {
struct State {
    std::vector<std::string> lines;
    std::size_t count = 0;
    bool echo = false;
};
State& state() {
    static State s;
    return s;
}
} // namespace

void Write(std::string_view message) {
    State& s = state();
    // Counted before the cap is tested: past MaxKeptLines the count still grows while the oldest
    // lines stay.
    ++s.count;
    if (s.lines.size() < MaxKeptLines) s.lines.emplace_back(message);
    // The precision bounds the print, as a string_view need not end in NUL.
    if (s.echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

const std::vector<std::string>& Lines() {
    return state().lines;
}
std::size_t Count() {
    return state().count;
}
void Clear() {
    state().lines.clear();
    state().count = 0;
}
bool Contains(std::string_view fragment) {
    for (const auto& l : state().lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
void SetEcho(bool echo) {
    state().echo = echo;
}

} // namespace Engine::Log
