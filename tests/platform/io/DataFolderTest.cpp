/*
 * Checks which folders DataFolder picks for data and cache, given the environment and an optional
 * override. Each test fixes XDG_DATA_HOME or XDG_CACHE_HOME, and HOME where it matters, through
 * ScopedEnvironment, asks for a path and compares it; the destructors then put the environment
 * back. The override is state shared by the whole process, so whoever sets it must clear it before
 * the next case runs.
 */
#include "platform/io/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using Engine::DataFolder;

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // Keeps the name pointer without copying the text, so the name must outlive the object; the
    // callers pass string literals.
    ScopedEnvironment(const char* name_, const char* value) : name(name_) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name)) previous = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that did not exist is removed again, while one that was set but empty is put back
    // as empty.
    ~ScopedEnvironment() { previous ? ::setenv(name, previous->c_str(), 1) : ::unsetenv(name); }

private:
    const char* name;
    std::optional<std::string> previous;
};

struct EnvironmentCase {
    // Null leaves the variable unset and "" sets it to nothing; both must lead to the HOME
    // fallback.
    const char* xdg;
    const char* home;
    const char* expected;
};

class DataFolderCases : public ::testing::TestWithParam<EnvironmentCase> {
protected:
    void TearDown() override { DataFolder::ClearOverride(); }
};

TEST_P(DataFolderCases, FollowsTheBaseDirectoryRules) {
    ScopedEnvironment xdg("XDG_DATA_HOME", GetParam().xdg);
    ScopedEnvironment home("HOME", GetParam().home);
    EXPECT_EQ(DataFolder::Path(), std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, DataFolderCases,
                         ::testing::Values(EnvironmentCase{"/xdg", "/home/p", "/xdg/orvane"},
                                           EnvironmentCase{nullptr, "/home/p", "/home/p/.local/share/orvane"},
                                           EnvironmentCase{"", "/home/p", "/home/p/.local/share/orvane"},
                                           // A relative XDG value is invalid and ignored.
                                           EnvironmentCase{"rel/xdg", "/home/p",
                                                           "/home/p/.local/share/orvane"}));

// Runs as TEST_F on a parameterized fixture, so the body has no parameter and must not call
// GetParam.
TEST_F(DataFolderCases, TheOverrideWinsAndIsMadeAbsolute) {
    ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg");
    DataFolder::SetOverride("/tmp/run-data");
    EXPECT_TRUE(DataFolder::HasOverride());
    EXPECT_EQ(DataFolder::Path(), std::filesystem::path("/tmp/run-data"));
    DataFolder::SetOverride("relative/data");
    EXPECT_EQ(DataFolder::Path(), std::filesystem::current_path() / "relative/data");
    // An empty path removes the override, so the next lookup falls back to the /xdg set at the
    // top.
    DataFolder::SetOverride("");
    EXPECT_FALSE(DataFolder::HasOverride());
    EXPECT_EQ(DataFolder::Path(), std::filesystem::path("/xdg/orvane"));
}

// The cache folder: the base-directory rules for caches, or inside an overridden data folder, so that a
// run pointed at its own folder writes nothing to the user's cache.
TEST(CacheFolder, FollowsTheCacheRulesOrStaysInsideAnOverriddenDataFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* dataOverride;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdgc", "/home/p", nullptr, "/xdgc/orvane"},
        {nullptr, "/home/p", nullptr, "/home/p/.cache/orvane"},
        {"rel/xdgc", "/home/p", nullptr, "/home/p/.cache/orvane"},
        {"/xdgc", "/home/p", "/tmp/run-data", "/tmp/run-data/Cache"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnvironment xdg("XDG_CACHE_HOME", c.xdg);
        ScopedEnvironment home("HOME", c.home);
        if (c.dataOverride) DataFolder::SetOverride(c.dataOverride);
        EXPECT_EQ(DataFolder::CachePath(), std::filesystem::path(c.expected));
        // This test has no fixture to clean up after it, so the override is dropped by hand in
        // each pass.
        DataFolder::ClearOverride();
    }
}

} // namespace
