// The engine log: one line per message, kept in memory for reports and tests, optionally echoed.
// There is one log level, the plain message; game units start their lines with "Unit: ".
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Log {

void Write(std::string_view message);

// Every line written since the last Clear(), oldest first (at most MaxKeptLines; the count goes on).
const std::vector<std::string>& Lines();
std::size_t Count();
void Clear();
bool Contains(std::string_view fragment);

// Echo every line to standard error as it is written (the windowed game does; tests and reports don't).
void SetEcho(bool echo);

constexpr std::size_t MaxKeptLines = 20000;

} // namespace Engine::Log
