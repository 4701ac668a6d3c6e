/*
 * Checks how a progress record is built, read from JSON and written back, without any save folder.
 * Most reading tests go through the Read helper, which joins parsing and field reading and hands
 * back either a record or an error text. Together they fix the exact bytes written, the defaults
 * for absent keys and the wording that points to a bad field.
 */
#include "shell/SaveInfo.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Engine::JsonRecord;
using Orvane::LevelStatus;
using Orvane::SavedLevel;
using Orvane::SaveInfo;

namespace {

// Bad JSON and a bad field both give an empty result, with the reason in error.
std::optional<SaveInfo> Read(std::string_view text, std::string& error) {
    auto parsed = JsonRecord::Parse(text, error);
    SaveInfo record;
    if (parsed && record.ReadJson(*parsed, error)) return record;
    return std::nullopt;
}

TEST(SaveInfoTest, TheDocumentedProgressLineRoundTripsByteForByte) {
    const std::string line = Testing::ReadBytes(ORVANE_SOURCE_DIR "/tests/fixtures/saves/two-levels.json");
    ASSERT_FALSE(line.empty());
    std::string error;
    auto record = Read(line, error);
    ASSERT_TRUE(record) << error;

    EXPECT_EQ(record->SelectedPlayerIndex, 0);
    EXPECT_EQ(record->AccumulatedCoins, 35);
    ASSERT_EQ(record->SavedLevels.size(), 2u);
    EXPECT_EQ(record->SavedLevels[0], (SavedLevel{LevelStatus::Completed, 1200, 0, 0}));
    EXPECT_EQ(record->SavedLevels[1], (SavedLevel{LevelStatus::Ongoing, 0, 2, 1}));
    // The fixture must have no newline at its end, because Dump adds none.
    EXPECT_EQ(JsonRecord::Dump(record->ToJson()), line);
}

TEST(SaveInfoTest, AFreshRecordOpensOnlyTheFirstLevel) {
    // A negative count gives an empty list just as 0 does; 5 gives one Ongoing entry followed by
    // four NotAvailable ones.
    for (int levels : {-3, 0, 1, 5}) {
        SaveInfo fresh(levels);
        EXPECT_EQ(fresh.SelectedPlayerIndex, 0);
        EXPECT_EQ(fresh.AccumulatedCoins, 0);
        ASSERT_EQ(fresh.SavedLevels.size(), static_cast<std::size_t>(std::max(levels, 0)));
        for (std::size_t i = 0; i < fresh.SavedLevels.size(); ++i)
            EXPECT_EQ(fresh.SavedLevels[i],
                      (SavedLevel{i == 0 ? LevelStatus::Ongoing : LevelStatus::NotAvailable}))
                << "levels " << levels << ", entry " << i;
    }
    EXPECT_EQ(JsonRecord::Dump(SaveInfo(0).ToJson()),
              R"({"SelectedPlayerIndex":0,"AccumulatedCoins":0,"SavedLevels":[]})");
}

TEST(SaveInfoTest, ReadingToleratesSpacingKeyOrderAndMissingKeys) {
    std::string error;
    // Status 2 reads as Ongoing, and the two upgrade levels, absent here, become 0.
    auto spaced = Read("{ \"SavedLevels\" : [ { \"HighScore\" : 7 , \"Status\" : 2 } ] ,\n"
                       "  \"AccumulatedCoins\" : -4 }\n",
                       error);
    ASSERT_TRUE(spaced) << error;
    EXPECT_EQ(spaced->SelectedPlayerIndex, 0);
    EXPECT_EQ(spaced->AccumulatedCoins, -4);
    ASSERT_EQ(spaced->SavedLevels.size(), 1u);
    EXPECT_EQ(spaced->SavedLevels[0], (SavedLevel{LevelStatus::Ongoing, 7, 0, 0}));

    auto empty = Read("{}", error);
    ASSERT_TRUE(empty) << error;
    EXPECT_EQ(*empty, SaveInfo());
}

TEST(SaveInfoTest, AFieldProblemIsNamedByItsPointer) {
    std::string error;
    EXPECT_FALSE(Read(R"({"SavedLevels":[{"Status":1},{"Status":1,"HighScore":"9"}]})", error));
    // Indices in the pointer count from 0, so 1 is the second entry; the first is fine although it
    // has no HighScore.
    EXPECT_EQ(error, "/SavedLevels/1/HighScore: expected an integer");
    error.clear();
    EXPECT_FALSE(Read(R"({"SavedLevels":[{},7]})", error));
    EXPECT_EQ(error, "/SavedLevels/1: expected an object");
}

} // namespace
