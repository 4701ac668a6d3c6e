/*
 * Checks how difficulty factors travel from record files to the static CurrentMultiplier table
 * that the rest of the game can read. A Multiplier provider picks one record by difficulty level,
 * publishes it when it is created, and publishes again with increments added when the infinite
 * level index is set. The fixture gives each test an empty content folder, so a test first writes
 * the records it wants, then builds a provider from JSON and reads the table. Other tests cover
 * the arithmetic on records, the shipped records, and the tester component that copies the table
 * for display.
 */
#include "level/Multiplier.h"
#include "level/CurrentMultiplier.h"
#include "level/CurrentMultiplierTester.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/content/Assets.h"
#include "platform/content/Instantiate.h"
#include "platform/scene/World.h"
#include "shell/GameManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace Orvane;
namespace fs = std::filesystem;

namespace {

// The two messages begin alike and differ only at the end, so the full text is needed to tell
// which of the two default records was not found.
constexpr const char* missingDefault =
    "Multiplier: cannot find the default multuplier data inside the resources "
    "folder, have you moved it or changed its name?";
constexpr const char* missingIncrement =
    "Multiplier: cannot find the default multuplier data inside the resources folder, have you moved it?";

// Every test gets its own content root, so which records and resources exist is up to the test.
class MultiplierTest : public Testing::WorldTest {
protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. Anything left behind under the same name is removed first, since a stray record
    // would defeat the tests that count on an empty root.
    void SetUp() override {
        WorldTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("orvane_multiplier_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root);
        fs::create_directories(root);
        Engine::Content::SetRoot(root.string());
    }
    // The world goes first, so the folder is deleted only after the scene that was built from it
    // has been torn down.
    void TearDown() override {
        WorldTest::TearDown();
        fs::remove_all(root);
    }

    // Writes a record under data/ (or resources/) with the given factors; the rest stay at their default.
    void WriteRecord(const std::string& relative, nlohmann::json factors) {
        // The type entry tells the loader which class to make from the file. The path given to
        // this method includes data/, while a scene refers to the same record without it:
        // data/Multiplier/Easy is named as Multiplier/Easy.
        factors["type"] = "MultiplierData";
        fs::path file = root / (relative + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << factors.dump();
    }

    // Creating the provider already publishes its record, so the record files and any game manager
    // setting must be in place before this call. The braces around fields turn it into a list with
    // one component.
    Multiplier* BuildProvider(nlohmann::json fields) {
        fields["type"] = "Multiplier";
        Engine::BuildScene({{"objects", {{{"name", "Multiplier"}, {"components", {fields}}}}}}, "test.json");
        return Engine::World::FindObjectOfType<Multiplier>();
    }

    // Three difficulty records told apart by their enemy vitals factor.
    nlohmann::json ThreeRecords() {
        WriteRecord("data/Multiplier/Easy", {{"EnemiesVitalsMultiplier", 0.5}});
        WriteRecord("data/Multiplier/Normal", {{"EnemiesVitalsMultiplier", 1.0}});
        WriteRecord("data/Multiplier/Hard", {{"EnemiesVitalsMultiplier", 2.0}});
        return nlohmann::json::array(
            {{{"data", "Multiplier/Easy"}}, {{"data", "Multiplier/Normal"}}, {{"data", "Multiplier/Hard"}}});
    }

    fs::path root;
};

// Three records allow levels 0 to 2, and anything outside is pulled to the nearer end: a setting
// of 5 gives 2, and -1 gives 0. The source that is not chosen usually holds a value that would
// lead elsewhere: with ByGameManager, provider level 2 and setting 1, the answer must be 1.
TEST_F(MultiplierTest, DifficultyLevelComesFromItsSourceAndStaysWithinTheRecords) {
    const float vitalsByRecord[] = {0.5f, 1.0f, 2.0f};
    struct Case {
        const char* source;
        int providerLevel;
        int settingsLevel;
        int expected;
    } cases[] = {
        {"ByGameManager", 0, 5, 2}, {"ByGameManager", 0, -1, 0}, {"ByGameManager", 2, 1, 1},
        {"ByMultiplier", 7, 0, 2},  {"ByMultiplier", -3, 2, 0},  {"ByMultiplier", 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " provider " + std::to_string(c.providerLevel) + " settings " +
                     std::to_string(c.settingsLevel));
        // Each case needs a fresh provider, because the level is settled when the provider is
        // created. For the same reason the setting is written before BuildProvider.
        Engine::Application::ResetWorld();
        GameManager::Instance()->SetDifficultyLevel(c.settingsLevel);
        Multiplier* provider = BuildProvider({{"difficultyLevelSource", c.source},
                                              {"difficultyLevel", c.providerLevel},
                                              {"multiplierData", ThreeRecords()}});
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->DifficultyLevel(), c.expected);
        // Published at creation, before any start-up stage.
        EXPECT_FLOAT_EQ(CurrentMultiplier::EnemiesVitalsMultiplier(), vitalsByRecord[c.expected]);
    }
}

// The content root is empty here, so neither the default record nor the default increment can be
// loaded.
TEST_F(MultiplierTest, MissingDefaultResourcesAreLoggedAndTheTableKeepsItsValues) {
    MultiplierData previous;
    // Values other than 1.0 make it possible to tell a table that was kept from one that was reset
    // to its defaults.
    previous.EnemiesVitalsMultiplier = 3.0f;
    previous.PlayerSpeedMultiplier = 0.5f;
    CurrentMultiplier::SetData(&previous);

    Multiplier* provider = BuildProvider(nlohmann::json::object());
    EXPECT_TRUE(Engine::Log::Contains(missingDefault));
    EXPECT_EQ(provider->GetUsedMultiplierData(), nullptr);

    // Clearing the log makes sure that the messages checked next come from setting the index and
    // not from creation.
    Engine::Log::Clear();
    provider->SetCurrentInfiniteLevelIndex(2);
    EXPECT_TRUE(Engine::Log::Contains(missingDefault));
    EXPECT_TRUE(Engine::Log::Contains(missingIncrement));
    // The index is stored even though no factors could be worked out for it.
    EXPECT_EQ(provider->CurrentInfiniteLevelIndex(), 2);
    EXPECT_FLOAT_EQ(CurrentMultiplier::EnemiesVitalsMultiplier(), 3.0f);
    EXPECT_FLOAT_EQ(CurrentMultiplier::PlayerSpeedMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(CurrentMultiplier::ScoreMultiplier(), 1.0f);
}

TEST_F(MultiplierTest, SettingNoRecordIsLoggedAndChangesNothing) {
    MultiplierData previous;
    previous.CoinsMultiplier = 4.0f;
    CurrentMultiplier::SetData(&previous);
    CurrentMultiplier::SetData(nullptr);
    EXPECT_TRUE(Engine::Log::Contains("CurrentMultiplier: trying to set a multiplier data which is null."));
    EXPECT_FLOAT_EQ(CurrentMultiplier::CoinsMultiplier(), 4.0f);
}

// From level 2 on, a factor is the difficulty record plus the level number times the increment. At
// level 2 vitals are 1.5 + 2 * 0.25 = 2.0 and score is 2.0 + 2 * 0.5 = 3.0.
TEST_F(MultiplierTest, InfiniteLevelsAddOneIncrementPerLevelNumber) {
    WriteRecord("data/Multiplier/Normal", {{"EnemiesVitalsMultiplier", 1.5}, {"ScoreMultiplier", 2.0}});
    WriteRecord("data/Multiplier/Step", {{"EnemiesVitalsMultiplier", 0.25}, {"ScoreMultiplier", 0.5}});
    // The brace depth matters: multiplierData is a list holding one record reference, while the
    // increment is a single reference with one pair of braces less.
    Multiplier* provider =
        BuildProvider({{"multiplierData", {{{"data", "Multiplier/Normal"}}}},
                       {"infiniteIncrementMultiplierData", {{"data", "Multiplier/Step"}}}});
    // The first infinite level plays with the difficulty record as it stands.
    EXPECT_FLOAT_EQ(CurrentMultiplier::EnemiesVitalsMultiplier(), 1.5f);
    // No combined record exists until an infinite level index has been set.
    EXPECT_EQ(provider->CurrentInfiniteIncrementMultiplierData(), nullptr);

    struct Case {
        int level;
        float vitals;
        float score;
    } cases[] = {{2, 2.0f, 3.0f}, {3, 2.25f, 3.5f}, {4, 2.5f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("infinite level " + std::to_string(c.level));
        // Each result starts again from the difficulty record and does not build on the level
        // before: level 3 gives 1.5 + 0.75 = 2.25, where adding to level 2's result would give
        // 2.75.
        provider->SetCurrentInfiniteLevelIndex(c.level);
        EXPECT_EQ(provider->CurrentInfiniteLevelIndex(), c.level);
        EXPECT_FLOAT_EQ(CurrentMultiplier::EnemiesVitalsMultiplier(), c.vitals);
        EXPECT_FLOAT_EQ(CurrentMultiplier::ScoreMultiplier(), c.score);
        // Factors the records leave at 1.0 (difficulty) and 1.0 (increment) grow as well.
        EXPECT_FLOAT_EQ(CurrentMultiplier::PlayerVitalsMultiplier(), 1.0f + c.level);
        ASSERT_NE(provider->CurrentInfiniteIncrementMultiplierData(), nullptr);
        EXPECT_FLOAT_EQ(provider->CurrentInfiniteIncrementMultiplierData()->EnemiesVitalsMultiplier,
                        c.vitals);
    }
    // The designer's records are operands only.
    EXPECT_FLOAT_EQ(provider->GetUsedMultiplierData()->EnemiesVitalsMultiplier, 1.5f);
    // If the sum were written back into either record, the next level would start from wrong
    // values, and so would anything else sharing that record.
    EXPECT_FLOAT_EQ(provider->InfiniteIncrementMultiplierData()->EnemiesVitalsMultiplier, 0.25f);
}

TEST_F(MultiplierTest, ArithmeticMakesNewRecordsAndLeavesOperandsAlone) {
    MultiplierData a;
    MultiplierData b;
    int i = 0;
    // Walking the field table through member pointers gives each field its own value, 0.5 to 7.0
    // in a and 0 to 1.3 in b, so an operator that mixes up two fields is caught.
    for (const MultiplierField& field : MultiplierFields()) {
        a.*field.member = 0.5f * static_cast<float>(i + 1);
        b.*field.member = 0.1f * static_cast<float>(i);
        ++i;
    }
    const MultiplierData aBefore = a;
    const MultiplierData bBefore = b;
    const MultiplierData sum = a + b;
    const MultiplierData tripled = a * 3;
    const MultiplierData tripledLeft = 3 * a;
    const MultiplierData zeroed = b * 0;
    // The loops see only the fields listed in the table, so this count guards against an entry
    // dropped from it. Adding a factor means raising the number.
    ASSERT_EQ(MultiplierFields().size(), 14u);
    for (const MultiplierField& field : MultiplierFields()) {
        SCOPED_TRACE(field.name);
        EXPECT_FLOAT_EQ(sum.*field.member, aBefore.*field.member + bBefore.*field.member);
        EXPECT_FLOAT_EQ(tripled.*field.member, 3 * aBefore.*field.member);
        EXPECT_FLOAT_EQ(tripledLeft.*field.member, 3 * aBefore.*field.member);
        EXPECT_FLOAT_EQ(zeroed.*field.member, 0.0f);
        // The operands are compared exactly, since an untouched value has no rounding to allow
        // for.
        EXPECT_EQ(a.*field.member, aBefore.*field.member);
        EXPECT_EQ(b.*field.member, bBefore.*field.member);
    }
}

// The records the game ships: the defaults a provider falls back on, and one per difficulty.
TEST_F(MultiplierTest, ShippedResourcesLoadAndAnEmptyProviderUsesThem) {
    // Points the content at the shipped files in place of the temporary folder; root itself is
    // unchanged, so TearDown still deletes only the temporary one.
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    auto load = [](const char* path) {
        // The cast gives null for a record of another type as well as for one that did not load,
        // and the assertion below stops the test before any of them is dereferenced.
        return std::dynamic_pointer_cast<MultiplierData>(Engine::Content::LoadData(path, "resources"));
    };
    auto base = load(Multiplier::DefaultMultiplierDataPath);
    auto step = load(Multiplier::DefaultInfiniteMultiplierDataPath);
    // The per-difficulty records are data that a level's provider names, so they live under data/.
    auto loadData = [](const char* path) {
        return std::dynamic_pointer_cast<MultiplierData>(Engine::Content::LoadData(path));
    };
    auto easy = loadData("Multiplier/EasyMultiplierData");
    auto normal = loadData("Multiplier/NormalMultiplierData");
    auto hard = loadData("Multiplier/HardMultiplierData");
    ASSERT_TRUE(base && step && easy && normal && hard);
    EXPECT_LT(easy->EnemiesVitalsMultiplier, normal->EnemiesVitalsMultiplier);
    EXPECT_LT(normal->EnemiesVitalsMultiplier, hard->EnemiesVitalsMultiplier);
    EXPECT_GT(easy->PlayerVitalsMultiplier, hard->PlayerVitalsMultiplier);
    for (const MultiplierField& field : MultiplierFields()) {
        SCOPED_TRACE(field.name);
        EXPECT_GE((*step).*field.member, 0.0f); // an infinite level never gets easier
    }

    // With no fields at all, the provider has to find both its base record and its increment among
    // the default resources.
    Multiplier* provider = BuildProvider(nlohmann::json::object());
    provider->SetCurrentInfiniteLevelIndex(3);
    EXPECT_FALSE(Engine::Log::Contains("Multiplier:"));
    for (const MultiplierField& field : MultiplierFields()) {
        SCOPED_TRACE(field.name);
        // Level 3 adds three increments to the base record, the same rule as for records named in
        // a scene.
        EXPECT_FLOAT_EQ(CurrentMultiplier::Values().*field.member,
                        (*base).*field.member + 3 * ((*step).*field.member));
    }
}

TEST_F(MultiplierTest, TesterShowsTheProviderAtTheChosenMoment) {
    WriteRecord("data/Multiplier/Normal", {{"EnemiesVitalsMultiplier", 1.5}});
    WriteRecord("data/Multiplier/Step", {{"EnemiesVitalsMultiplier", 0.25}});
    // One tester copies the table when it is created, the other on every frame, so a change made
    // later must show up in the second only.
    Engine::BuildScene(
        {{"objects",
          {{{"name", "Multiplier"},
            {"components",
             {{{"type", "Multiplier"},
               {"multiplierData", {{{"data", "Multiplier/Normal"}}}},
               {"infiniteIncrementMultiplierData", {{"data", "Multiplier/Step"}}}}}}},
           {{"name", "OnCreation"},
            {"components", {{{"type", "CurrentMultiplierTester"}, {"ShowDataWhen", "Awake"}}}}},
           {{"name", "EveryFrame"},
            {"components", {{{"type", "CurrentMultiplierTester"}, {"ShowDataWhen", "Update"}}}}}}}},
        "test.json");
    auto* scene = &Engine::World::ActiveScene();
    auto* once = scene->Find("OnCreation")->GetComponent<CurrentMultiplierTester>();
    auto* always = scene->Find("EveryFrame")->GetComponent<CurrentMultiplierTester>();
    // No frame has run yet, so this value can only have been copied while the scene was being
    // built.
    EXPECT_FLOAT_EQ(once->Multipliers.EnemiesVitalsMultiplier, 1.5f);

    Multiplier::Instance()->SetCurrentInfiniteLevelIndex(2);
    // The frame gives the second tester its update, which picks up 1.5 + 2 * 0.25 = 2.0. The first
    // keeps index 0 and 1.5 from its creation.
    Engine::Application::RunFrame(1 / 60.f);
    EXPECT_EQ(always->CurrentInfiniteLevelIndex, 2);
    EXPECT_FLOAT_EQ(always->Multipliers.EnemiesVitalsMultiplier, 2.0f);
    EXPECT_EQ(once->CurrentInfiniteLevelIndex, 0);
    EXPECT_FLOAT_EQ(once->Multipliers.EnemiesVitalsMultiplier, 1.5f);
}

// The tester must only look for a provider, not bring one into being. One created here would find
// no default records in the empty root and log that, which the second check would catch.
TEST_F(MultiplierTest, TesterNeverCreatesAProvider) {
    Engine::BuildScene(
        {{"objects",
          {{{"name", "EveryFrame"},
            {"components", {{{"type", "CurrentMultiplierTester"}, {"ShowDataWhen", "Update"}}}}}}}},
        "test.json");
    Engine::Application::RunFrame(1 / 60.f);
    EXPECT_FALSE(Multiplier::IsInitialized());
    EXPECT_FALSE(Engine::Log::Contains("Multiplier:"));
}

} // namespace
