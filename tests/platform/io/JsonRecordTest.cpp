/*
 * Checks the JSON layer that records are stored with: writing floats, dumping to one line, parsing
 * with readable errors, and reading fields with type and range checks. The usual path is Parse,
 * then a Reader over the parsed value, then one typed call per field into variables that already
 * hold their defaults. Parse and Reader report through the same caller-owned error string, which
 * must outlive the reader. Once the fields have been read, the reader can also list the keys that
 * did not match.
 */
#include "platform/io/JsonRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using Engine::JsonRecord;
using nlohmann::ordered_json;

namespace {

// A float widened to double would print its extra digits, 0.8f as 0.800000011920929.
// JsonRecord::Float has to yield a value that dumps as 0.8 and still converts back to the
// identical float.
TEST(JsonRecordTest, FloatsAreWrittenInTheirShortestFormAndReadBackExactly) {
    struct Case {
        float value;
        const char* text;
    };
    // The last two values cover exponent notation, and 3.4028235e38 is the largest finite float,
    // so rounding upwards would put it out of range.
    for (Case c : {Case{1.0f, "1.0"}, Case{0.8f, "0.8"}, Case{-80.0f, "-80.0"}, Case{-12.5f, "-12.5"},
                   Case{0.1f, "0.1"}, Case{1e-7f, "1e-07"}, Case{3.4028235e38f, "3.4028235e+38"}}) {
        ordered_json object = ordered_json::object();
        object["v"] = JsonRecord::Float(c.value);
        std::string line = JsonRecord::Dump(object);
        EXPECT_EQ(line, std::string(R"({"v":)") + c.text + "}");

        std::string error;
        auto parsed = JsonRecord::Parse(line, error);
        ASSERT_TRUE(parsed) << error;
        // Zero is not among the cases, so a read that silently did nothing would fail the
        // comparison.
        float back = 0.0f;
        JsonRecord::Reader reader(*parsed, error);
        reader.Float("v", back);
        EXPECT_TRUE(reader.Ok()) << error;
        EXPECT_EQ(back, c.value) << c.text;
    }
}

// Both objects have their keys in reverse alphabetical order, so a sorting container would change
// the text. The newline inside the value must come out as an escape, or the record would span two
// lines.
TEST(JsonRecordTest, DumpIsOneLineInInsertionOrder) {
    ordered_json object = ordered_json::object();
    object["Zeta"] = 1;
    object["Alpha"] = ordered_json::array({ordered_json::object({{"b", true}, {"a", "x\ny"}})});
    EXPECT_EQ(JsonRecord::Dump(object), R"({"Zeta":1,"Alpha":[{"b":true,"a":"x\ny"}]})");
}

TEST(JsonRecordTest, ParseReportsPrintableReasons) {
    std::string error;
    // Puts a control byte and a byte that is invalid in UTF-8 where a value should be; the message
    // must not pass either through raw.
    EXPECT_FALSE(JsonRecord::Parse("{\"a\":\x01\xfe", error));
    EXPECT_FALSE(error.empty());
    for (char c : error)
        EXPECT_TRUE(c >= 0x20 && c < 0x7f) << error;
    // Cleared so that the next check cannot pass on the message from the first parse.
    error.clear();
    EXPECT_FALSE(JsonRecord::Parse("", error));
    EXPECT_FALSE(error.empty());
}

struct ReadCase {
    const char* json;
    const char* failure; // expected error text, or empty when reading succeeds
};

class ReaderCases : public ::testing::TestWithParam<ReadCase> {};

// The reader keeps defaults for missing keys and names the first bad field by its pointer.
TEST_P(ReaderCases, AcceptsOnlyTheRightTypesAndRanges) {
    std::string error;
    auto parsed = JsonRecord::Parse(GetParam().json, error);
    ASSERT_TRUE(parsed) << error;
    // The defaults that must survive when a key is missing; 7, 0.5 and 1 differ from zero, so a
    // reader that reset them would be noticed.
    std::int32_t count = 7;
    float volume = 0.5f;
    bool flag = false;
    int mode = 1;
    // The third argument is put before each key in messages, giving "/Record/Count"; a root that
    // is not an object is reported as "/Record" alone.
    JsonRecord::Reader reader(*parsed, error, "/Record");
    // The order of these calls decides which error is kept. With {"Mode":null,"Count":"x"} both
    // fields are bad, but Count is read first and is the one reported, whatever the order in the
    // text.
    reader.Int("Count", count);
    reader.Float("Volume", volume);
    reader.Bool("Flag", flag);
    reader.Enum("Mode", 0, 2, mode);
    EXPECT_EQ(error, GetParam().failure);
    // Values are compared only after a successful read; after a failure these tests promise
    // nothing about them.
    if (reader.Ok()) {
        ordered_json in = *parsed;
        EXPECT_EQ(count, in.contains("Count") ? in["Count"].get<int>() : 7);
        EXPECT_EQ(volume, in.contains("Volume") ? in["Volume"].get<float>() : 0.5f);
        EXPECT_EQ(mode, in.contains("Mode") ? in["Mode"].get<int>() : 1);
        EXPECT_EQ(flag, in.contains("Flag") && in["Flag"].get<bool>());
    }
}

// The integer cases sit on and just past the 32-bit limits: 2147483647 is accepted and 2147483648
// is not. 18446744073709551615 is 2^64 - 1, which a careless cast would turn into -1. 1e39 fits a
// double but not a float, and -3 shows that a whole number is accepted where a float is wanted.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderCases,
    ::testing::Values(ReadCase{R"({})", ""}, ReadCase{R"({"Count":-2147483648,"Volume":-3,"Mode":2})", ""},
                      ReadCase{R"({"Count":2147483647,"Extra":"ignored","Flag":true})", ""},
                      ReadCase{R"({"Count":2147483648})", "/Record/Count: integer out of range"},
                      ReadCase{R"({"Count":-2147483649})", "/Record/Count: integer out of range"},
                      ReadCase{R"({"Count":18446744073709551615})", "/Record/Count: integer out of range"},
                      ReadCase{R"({"Count":1.5})", "/Record/Count: expected an integer"},
                      ReadCase{R"({"Count":"3"})", "/Record/Count: expected an integer"},
                      ReadCase{R"({"Volume":"loud"})", "/Record/Volume: expected a number"},
                      ReadCase{R"({"Volume":1e39})", "/Record/Volume: number out of range"},
                      ReadCase{R"({"Flag":1})", "/Record/Flag: expected true or false"},
                      ReadCase{R"({"Mode":3})", "/Record/Mode: expected an integer from 0 to 2"},
                      ReadCase{R"({"Mode":-1})", "/Record/Mode: expected an integer from 0 to 2"},
                      ReadCase{R"({"Mode":null,"Count":"x"})", "/Record/Count: expected an integer"},
                      ReadCase{R"([1,2])", "/Record: expected an object"},
                      ReadCase{R"("text")", "/Record: expected an object"}));

} // namespace

namespace {

// Unknown and missing keys do not make a record unreadable, but are reported, except keys the record
// gained in a later version, which an older file rightly lacks.
TEST(JsonRecordTest, ReaderReportsUnknownAndMissingKeysButNotLaterAdditions) {
    struct Case {
        const char* text;
        std::vector<std::string> issues;
    } cases[] = {
        {R"({"a":1,"b":2,"c":true})", {}},
        {R"({"a":1,"b":2})", {}}, // "c" came later
        {R"({"a":1,"c":true})", {"missing key /b"}},
        {R"({"a":1,"bb":2,"c":true})", {"unknown key /bb", "missing key /b"}},
        {R"({"a":1,"b":2,"c":true,"d\u0001":0})", {"unknown key /d?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto parsed = JsonRecord::Parse(c.text, error);
        ASSERT_TRUE(parsed) << error;
        JsonRecord::Reader reader(*parsed, error);
        // Excuses the absence of "c" only; when present it is still read and is not reported as
        // unknown.
        reader.AddedLater({"c"});
        std::int32_t a = 0, b = 7;
        bool flag = false;
        reader.Int("a", a);
        reader.Int("b", b);
        reader.Bool("c", flag);
        EXPECT_TRUE(reader.Ok()) << error;
        std::vector<std::string> issues;
        // Called after the reads, because the typed calls above are what tell the reader which
        // keys belong to the record.
        reader.CollectKeyIssues(issues);
        EXPECT_EQ(issues, c.issues);
    }
}

} // namespace
