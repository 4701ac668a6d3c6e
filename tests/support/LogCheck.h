// Checks of our own log lines by what matters in them: which part speaks (the line's opening, such as
// "AudioSource: " or "Shot.json: /layers/0: ") and the names and facts it must carry, not its whole
// wording. Lines whose exact words the design gives are compared whole instead.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace Testing {

// Passes when `line` starts with `opening` and holds each of `facts`, in any order.
::testing::AssertionResult LineSays(const std::string& line, std::string_view opening,
                                    std::initializer_list<std::string_view> facts);

} // namespace Testing
