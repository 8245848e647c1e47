/*
 * Checks which source wins when the data folder and the content folder are resolved: a flag first,
 * then environment variables, then a fallback path. The tests fix the variables they depend on
 * through an Environment object, call the resolver, and let that object's destructor put the
 * process environment back, so the result does not depend on the machine.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace Loom;

namespace {

// Sets or clears environment variables for one test and restores them afterwards.
class Environment {
public:
    // A null value removes the variable. The old value is copied into a string first, because the
    // pointer from getenv may no longer be valid once setenv has run.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Undone in reverse order: when one name was set twice, as LOOM_CONTENT_DIR is below, the
    // oldest saved value is written last and wins.
    ~Environment() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(DataFolder, FirstSourcePresentWins) {
    struct Case {
        std::optional<std::string> flag;
        const char* loomDataDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // An empty flag or variable counts as absent, as the third and fifth rows show. LOOM_DATA_DIR
    // is used as it is, while the other two variables get a subfolder appended.
    const Case cases[] = {
        {"/flag", "/env", "/xdg", "/home/p", "/flag"},
        {std::nullopt, "/env", "/xdg", "/home/p", "/env"},
        {"", "/env", "/xdg", "/home/p", "/env"},
        {std::nullopt, nullptr, "/xdg", "/home/p", "/xdg/loom"},
        {std::nullopt, "", "", "/home/p", "/home/p/.local/share/loom"},
    };
    for (const Case& c : cases) {
        Environment env;
        env.Set("LOOM_DATA_DIR", c.loomDataDir);
        env.Set("XDG_DATA_HOME", c.xdgDataHome);
        env.Set("HOME", c.home);
        EXPECT_EQ(ResolveDataFolder(c.flag), std::filesystem::path(c.expected)) << c.expected;
    }
}

TEST(DataFolder, NoSourceAtAllIsAnError) {
    Environment env;
    env.Set("LOOM_DATA_DIR", nullptr);
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", nullptr);
    EXPECT_THROW(ResolveDataFolder(std::nullopt), std::runtime_error);
}

TEST(ContentFolder, FlagThenEnvironmentThenBesideTheExecutable) {
    Environment env;
    env.Set("LOOM_CONTENT_DIR", nullptr);
    EXPECT_EQ(ResolveContentFolder(std::nullopt, "/opt/loom/bin/loom"), std::filesystem::path("/opt/loom/bin/content"));
    env.Set("LOOM_CONTENT_DIR", "/env/content");
    EXPECT_EQ(ResolveContentFolder(std::nullopt, "/opt/loom/bin/loom"), std::filesystem::path("/env/content"));
    EXPECT_EQ(ResolveContentFolder("/flag/content", "/opt/loom/bin/loom"), std::filesystem::path("/flag/content"));
}

} // namespace
