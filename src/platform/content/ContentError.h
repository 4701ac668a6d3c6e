#pragma once
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// A content file that does not parse or does not fit; the message is "file: /json/pointer: reason".
// The message is one printable line: control bytes that a file name or key may hold (a NUL would cut
// the line short wherever it is printed) are written as \xNN.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::string_view message) : std::runtime_error(Printable(message)) {}
    explicit ContentError(const std::string& message) : ContentError(std::string_view(message)) {}
    explicit ContentError(const char* message) : ContentError(std::string_view(message)) {}

    static std::string Printable(std::string_view text) {
        std::string out;
        out.reserve(text.size());
        for (char c : text) {
            auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte == 0x7f) {
                char escaped[5];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
                out += escaped;
            } else {
                out += c;
            }
        }
        return out;
    }
};

} // namespace Engine
