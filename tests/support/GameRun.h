// Runs the game's executable as a player's script would, and reads what it printed.
#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace Testing {

struct GameRun {
    int status = -1;       // as pclose gives it: 0 when the game exited with 0
    std::string out, err;  // standard output and standard error
    nlohmann::json report; // standard output read as JSON (`--report -`), discarded when it is not
};

// Runs `orvane ARGUMENTS --report -`; the arguments are shell words, quoted by the caller where needed.
GameRun RunGame(const std::string& arguments);

// The report of a run that must succeed: a failed run or an unreadable report adds a test failure with the
// command and what it printed, and gives null.
nlohmann::json ReportOf(const std::string& arguments);

} // namespace Testing
