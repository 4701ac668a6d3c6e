#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// A content file that does not parse or does not fit; the message is "file: /json/pointer: reason".
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
