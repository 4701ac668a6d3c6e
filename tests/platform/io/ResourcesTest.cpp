/*
 * Checks how bundled resources are found and loaded. A resource is named by a relative path
 * without extension; LoadJson and LoadText look for it with .json or .txt in the "resources"
 * folder under the content root. Three kinds of failure are told apart: a missing resource returns
 * nothing silently, while a forbidden path and broken JSON each return nothing and log one line.
 */
#include "platform/io/Resources.h"
#include "platform/base/Log.h"
#include "platform/io/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Engine::Resources;
using Testing::WriteBytes;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The content root is shared by the process, so it is remembered here and put back in
        // TearDown for the tests that follow.
        previousRoot = Resources::ContentRoot();
        Resources::SetContentRoot(temp.Path() / "content");
        // Multiplier must really exist, or "Multiplier/../../secret" would fail to resolve on disk
        // and prove nothing about the path check.
        std::filesystem::create_directories(temp.Path() / "content" / "resources" / "Multiplier");
        Engine::Log::Clear();
    }
    void TearDown() override { Resources::SetContentRoot(previousRoot); }

    std::filesystem::path Resource(const char* relative) const {
        return temp.Path() / "content" / "resources" / relative;
    }

    Testing::TempFolder temp;
    std::filesystem::path previousRoot;
};

TEST_F(ResourcesTest, LoadsJsonAndTextByPathUnderTheResourcesFolder) {
    WriteBytes(Resource("Multiplier/DefaultMultiplierData.json"), R"({"records":[{"speed":1.5}]})");
    WriteBytes(Resource("CreditsList.txt"), "Line one\nLine two\n");

    auto data = Resources::LoadJson("Multiplier/DefaultMultiplierData");
    ASSERT_TRUE(data);
    EXPECT_EQ((*data)["records"][0]["speed"].get<double>(), 1.5);
    EXPECT_EQ(Resources::LoadText("CreditsList"), std::optional<std::string>("Line one\nLine two\n"));
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

TEST_F(ResourcesTest, AMissingResourceIsNothingAndLeavesTheLoggingToTheCaller) {
    EXPECT_FALSE(Resources::LoadJson("Multiplier/DefaultInfiniteMultiplierData"));
    EXPECT_FALSE(Resources::LoadText("AssetsInfo"));
    EXPECT_EQ(Engine::Log::Count(), 0u);
}

TEST_F(ResourcesTest, PathsThatLeaveTheResourcesFolderAreRejected) {
    // A file right outside the resources folder that an escaping path would reach.
    WriteBytes(temp.Path() / "content" / "secret.json", R"({"leaked":true})");
    // The first two resolve to content/secret.json, one level above resources. An absolute path
    // would replace the root when joined to it, and an empty one names no resource. The log check
    // matters: a path merely not found returns nothing too, but logs nothing.
    for (const char* path : {"../secret", "Multiplier/../../secret", "/etc/passwd", ""}) {
        Engine::Log::Clear();
        EXPECT_FALSE(Resources::LoadJson(path)) << path;
        EXPECT_EQ(Engine::Log::Count(), 1u) << path;
        EXPECT_TRUE(Engine::Log::Contains("Resources: rejected the resource path")) << path;
    }
}

TEST_F(ResourcesTest, ABrokenJsonResourceIsLoggedWithItsFile) {
    // The array is never closed, so the file exists and is read but cannot be parsed.
    WriteBytes(Resource("Multiplier/DefaultMultiplierData.json"), R"({"records":[)");
    EXPECT_FALSE(Resources::LoadJson("Multiplier/DefaultMultiplierData"));
    ASSERT_EQ(Engine::Log::Count(), 1u);
    EXPECT_TRUE(Engine::Log::Contains(
        "Resources: " + Resource("Multiplier/DefaultMultiplierData.json").string() + ": not valid JSON"));
}

} // namespace
