// Plain records stored as one line of JSON.
// Records build an ordered_json so their keys come out in declared order, and read themselves back through
// a Reader that is strict about types and ranges but lenient about missing keys (they keep their defaults)
// and unknown ones (ignored). The first problem found is kept as "json/pointer: reason" and the record is
// then to be treated as unreadable; nothing throws out of here.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonRecord {
public:
    // Compact single-line text, no trailing newline.
    static std::string Dump(const nlohmann::ordered_json& record);

    // The parsed value, or nothing with error set to a short reason.
    static std::optional<nlohmann::ordered_json> Parse(std::string_view text, std::string& error);

    // The double whose shortest text is the float's shortest text, so 0.8f is written "0.8", not
    // "0.800000011920929", and reads back as the same float.
    static double Float(float value);

    class Reader {
    public:
        // Reads fields of object; problems go to error (the first one only) prefixed with pointer.
        Reader(const nlohmann::ordered_json& object, std::string& error, std::string pointer = "");

        void Int(const char* key, std::int32_t& value);
        void Float(const char* key, float& value);
        void Bool(const char* key, bool& value);
        // An enumeration stored as its integer value, which must lie in [first, last].
        void Enum(const char* key, int first, int last, int& value);
        // The array under key, or null when the key is missing or is not an array (the latter is an error).
        const nlohmann::ordered_json* Array(const char* key);

        bool Ok() const { return error.empty(); }

        // Keys a record gained after its first version: a file without them is an older file, not a
        // damaged one.
        void AddedLater(std::initializer_list<const char*> keys);
        // Once every field was read: each key of the object that no field read ("unknown key /pointer")
        // and each field's key the object lacks ("missing key /pointer"), appended to issues. A readable
        // record with such keys has most likely been damaged (one flipped bit in a key name).
        void CollectKeyIssues(std::vector<std::string>& issues) const;
        std::string PointerTo(std::string_view key) const;
        void Fail(std::string_view key, std::string_view reason);

    private:
        const nlohmann::ordered_json* Find(const char* key);

        const nlohmann::ordered_json& object;
        std::string& error;
        std::string pointer;
        std::vector<std::string> asked; // every key a field read, present or not
        std::vector<std::string> addedLater;
    };
};

} // namespace Engine
