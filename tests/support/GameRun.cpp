/*
 * Runs the game through a shell, with its report on the pipe and its error output in a temporary
 * file, so that neither mixes with the other.
 */
#include "support/GameRun.h"

#include "../platform/io/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Testing {

GameRun RunGame(const std::string& arguments) {
    TempFolder folder;
    const std::filesystem::path errors = folder.Path() / "stderr.txt";
    const std::string command =
        std::string("'") + ORVANE_EXECUTABLE + "' " + arguments + " --report - 2>'" + errors.string() + "'";
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    // Without a pipe the status stays -1, which ReportOf treats as a failed run.
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        run.out.append(buffer, n);
    run.status = ::pclose(pipe);
    // Read only after pclose, when the game has finished writing.
    run.err = ReadBytes(errors);
    run.report = nlohmann::json::parse(run.out, nullptr, false);
    return run;
}

nlohmann::json ReportOf(const std::string& arguments) {
    GameRun run = RunGame(arguments);
    if (run.status != 0 || run.report.is_discarded()) {
        ADD_FAILURE() << "orvane " << arguments << " (status " << run.status << ")\n" << run.err << run.out;
        return nullptr;
    }
    return run.report;
}

} // namespace Testing
