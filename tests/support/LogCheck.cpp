/*
 * Builds gtest results whose failure message quotes the whole log line and the first missing
 * piece.
 */
#include "support/LogCheck.h"

namespace Testing {

::testing::AssertionResult LineSays(const std::string& line, std::string_view opening,
                                    std::initializer_list<std::string_view> facts) {
    if (line.compare(0, opening.size(), opening) != 0)
        return ::testing::AssertionFailure()
               << "the line \"" << line << "\" does not start with \"" << opening << "\"";
    // The search starts past the opening, so a word that stands only there does not count as a
    // fact.
    for (std::string_view fact : facts)
        if (line.find(fact, opening.size()) == std::string::npos)
            return ::testing::AssertionFailure()
                   << "the line \"" << line << "\" does not say \"" << fact << "\"";
    return ::testing::AssertionSuccess();
}

} // namespace Testing
