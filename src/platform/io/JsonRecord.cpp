/*
 * Text becomes an ordered_json in Parse, and a Reader over that value then copies fields out one
 * at a time into the caller's variables. Each typed read looks its key up through Find, checks
 * kind and range, and assigns only when both pass, so a missing or rejected field leaves the
 * caller's value untouched. The Reader holds the object and the error string by reference, so both
 * must outlive it. CollectKeyIssues compares the keys asked for so far with those present, so it
 * belongs after the last read.
 */
#include "platform/io/JsonRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {
// False for a non-integer or one beyond 64 bits (the parser keeps large non-negative values unsigned).
bool integerValue(const nlohmann::ordered_json& field, std::int64_t& value) {
    if (!field.is_number_integer()) return false;
    if (field.is_number_unsigned()) {
        auto v = field.get<std::uint64_t>();
        // Compared as unsigned, before the cast: 9223372036854775808 is one above the signed
        // maximum and would otherwise turn negative.
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        value = static_cast<std::int64_t>(v);
        return true;
    }
    value = field.get<std::int64_t>();
    return true;
}

// Parser messages quote the bytes last read; a log line must stay one printable line.
std::string printable(std::string_view text) {
    // Drops the library's "[json.exception.parse_error.101] " style of prefix. Other text that
    // happens to contain "] " is kept whole.
    if (auto bracket = text.find("] "); text.starts_with("[json.exception") && bracket != text.npos)
        text.remove_prefix(bracket + 2);
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return out;
}
} // namespace

std::string JsonRecord::Dump(const nlohmann::ordered_json& record) {
    // Indent -1 keeps the text on one line. The replace handler puts U+FFFD in place of invalid
    // UTF-8, where the default handler would throw.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> JsonRecord::Parse(std::string_view text, std::string& error) {
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::exception& failure) {
        error = printable(failure.what());
        return std::nullopt;
    }
}

double JsonRecord::Float(float value) {
    // NaN and the infinities pass through as they are. The library writes them as null, which
    // Reader::Float then refuses as not a number.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char text[64];
#if defined(__cpp_lib_to_chars)
    // One byte is held back because to_chars writes no terminator and the strtod below needs one.
    auto [end, failure] = std::to_chars(text, text + sizeof text - 1, value);
    if (failure != std::errc()) return static_cast<double>(value);
    *end = '\0';
#else
    // Standard libraries without floating-point to_chars: the fewest digits that read back as the same
    // float, which is what to_chars gives.
    for (int digits = 1; digits <= 9; ++digits) {
        // Nine significant digits tell any two floats apart, so a match comes by the last pass.
        // 0.8f stops at one digit with "0.8"; 16777216 needs eight.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
#endif
    return std::strtod(text, nullptr);
}

JsonRecord::Reader::Reader(const nlohmann::ordered_json& object_, std::string& error_, std::string pointer_)
    : object(object_), error(error_), pointer(std::move(pointer_)) {
    // An error already in the shared string is kept. At the root, where pointer is empty, the
    // message reads "/: expected an object".
    if (!object_.is_object() && error.empty())
        error = (pointer.empty() ? "/" : pointer) + ": expected an object";
}

std::string JsonRecord::Reader::PointerTo(std::string_view key) const {
    // A reader made with pointer "/items/0" names its key "hp" as "/items/0/hp"; one with an empty
    // pointer gives "/hp".
    return pointer + "/" + std::string(key);
}

void JsonRecord::Reader::Fail(std::string_view key, std::string_view reason) {
    if (error.empty()) error = PointerTo(key) + ": " + std::string(reason);
}

void JsonRecord::Reader::AddedLater(std::initializer_list<const char*> keys) {
    addedLater.insert(addedLater.end(), keys.begin(), keys.end());
}

void JsonRecord::Reader::CollectKeyIssues(std::vector<std::string>& issues) const {
    // Without this, a value that is no object would list the asked keys as missing, on top of the
    // error the constructor reports.
    if (!object.is_object()) return;
    // Unknown keys come from the text that was read, so they pass through printable before they
    // can reach a log; the asked keys come from the calling code.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(asked.begin(), asked.end(), it.key()) == asked.end())
            issues.push_back("unknown key " + printable(PointerTo(it.key())));
    for (const std::string& key : asked)
        if (!object.contains(key) && std::find(addedLater.begin(), addedLater.end(), key) == addedLater.end())
            issues.push_back("missing key " + PointerTo(key));
}

const nlohmann::ordered_json* JsonRecord::Reader::Find(const char* key) {
    // Noted before the lookup, so that CollectKeyIssues can also report keys that turn out to be
    // absent.
    asked.emplace_back(key);
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    // Points into the object itself, so it holds only while that object is left unchanged.
    return found == object.end() ? nullptr : &*found;
}

void JsonRecord::Reader::Int(const char* key, std::int32_t& value) {
    const nlohmann::ordered_json* field = Find(key);
    if (field == nullptr) return;
    // Separates the two messages: 1.5 and 1.0 are "expected an integer", while 3000000000 is an
    // integer but "out of range".
    if (!field->is_number_integer()) return Fail(key, "expected an integer");
    std::int64_t v = 0;
    if (!integerValue(*field, v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return Fail(key, "integer out of range");
    value = static_cast<std::int32_t>(v);
}

void JsonRecord::Reader::Float(const char* key, float& value) {
    const nlohmann::ordered_json* field = Find(key);
    if (field == nullptr) return;
    // Integers count as numbers here, so 2 is accepted as well as 2.0.
    if (!field->is_number()) return Fail(key, "expected a number");
    double v = field->get<double>();
    // Up to half a step above the largest float still rounds to it, and its shortest text lies there.
    const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    // The limit itself is refused because that exact tie rounds to infinity. 3.4028235e38 lies
    // slightly above the largest float yet passes; 3.5e38 does not.
    if (!std::isfinite(v) || std::fabs(v) >= limit) return Fail(key, "number out of range");
    value = static_cast<float>(v);
}

void JsonRecord::Reader::Bool(const char* key, bool& value) {
    const nlohmann::ordered_json* field = Find(key);
    if (field == nullptr) return;
    if (!field->is_boolean()) return Fail(key, "expected true or false");
    value = field->get<bool>();
}

void JsonRecord::Reader::Enum(const char* key, int first, int last, int& value) {
    const nlohmann::ordered_json* field = Find(key);
    if (field == nullptr) return;
    std::int64_t v = 0;
    // A wrong kind and a value outside the bounds share one message: with 0 to 2, both 3 and 1.0
    // fail. The bounds are ints, so the cast below cannot lose anything.
    if (!integerValue(*field, v) || v < first || v > last)
        return Fail(key, "expected an integer from " + std::to_string(first) + " to " + std::to_string(last));
    value = static_cast<int>(v);
}

const nlohmann::ordered_json* JsonRecord::Reader::Array(const char* key) {
    const nlohmann::ordered_json* field = Find(key);
    if (field == nullptr) return nullptr;
    // Only the container is checked; the kinds of its elements are left to the caller.
    if (!field->is_array()) {
        Fail(key, "expected an array");
        return nullptr;
    }
    return field;
}

} // namespace Engine
