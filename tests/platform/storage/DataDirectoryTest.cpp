/*
 * Checks how the settings folder is chosen from a command line argument, the environment and the
 * working directory, and that the store really opens there. The rule table passes its environment
 * as plain values, so it does not depend on the machine running it. The last test goes through the
 * real XDG_DATA_HOME, which a scope guard sets and puts back.
 */
#include "platform/storage/DataDirectory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ScratchDirectory.hpp"
#include "platform/engine/Log.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace skid {
namespace {

using Env = DataDirectory::Environment;
using std::nullopt;

// One row of the rule table. An arg of nullopt means no argument was given, which differs from an
// empty one: the empty one is ignored with a warning. An expected value of nullopt means no folder
// can be chosen.
struct Case {
    const char* name;
    std::optional<std::string> arg;
    Env env;
    std::optional<std::string> expected;
    bool warns;
};

TEST(DataDirectoryTest, ResolveFollowsTheRulesInOrder) {
    // The environment values are XDG, home and working directory, in that order. A relative
    // argument is joined to the working directory and normalised, so "../up" from /cwd/sub gives
    // /cwd/up. A relative XDG or home value is skipped with a warning, but an empty XDG value is
    // skipped silently.
    const Case cases[] = {
        {"argument wins", "/games/skid", {"/xdg", "/home/p", "/cwd"}, "/games/skid", false},
        {"relative argument", "save/here", {"/xdg", "/home/p", "/cwd"}, "/cwd/save/here", false},
        {"argument going up", "../up", {nullopt, "/home/p", "/cwd/sub"}, "/cwd/up", false},
        {"empty argument is ignored", "", {"/xdg", "/home/p", "/cwd"}, "/xdg/skidline", true},
        {"xdg", nullopt, {"/data/xdg", "/home/p", "/cwd"}, "/data/xdg/skidline", false},
        {"relative xdg is ignored",
         nullopt,
         {"rel/xdg", "/home/p", "/cwd"},
         "/home/p/.local/share/skidline",
         true},
        {"empty xdg is ignored", nullopt, {"", "/home/p", "/cwd"}, "/home/p/.local/share/skidline", false},
        {"home", nullopt, {nullopt, "/home/p", "/cwd"}, "/home/p/.local/share/skidline", false},
        {"relative home is ignored", nullopt, {nullopt, "p", "/cwd"}, nullopt, true},
        {"nothing at all", nullopt, {nullopt, nullopt, "/cwd"}, nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Capture capture;
        const std::optional<std::filesystem::path> dir = DataDirectory::resolve(c.arg, c.env);
        ASSERT_EQ(dir.has_value(), c.expected.has_value());
        if (dir) {
            EXPECT_EQ(dir->string(), *c.expected);
        } else {
            // Finding no folder must be reported by exactly one error, whatever warnings came
            // before it.
            EXPECT_EQ(capture.count(LogLevel::Error), 1);
        }
        EXPECT_EQ(capture.count(LogLevel::Warning) > 0, c.warns);
    }
}

// Sets an environment variable for one scope.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            // A variable that was absent is removed again, since setting it to "" would leave it
            // present but empty.
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectoryTest, OpensTheStoreWhereTheEnvironmentPoints) {
    test::ScratchDirectory dir;
    ScopedVariable xdg("XDG_DATA_HOME", dir.path().string());
    {
        auto store = DataDirectory::openSettingsStore(nullopt);
        EXPECT_TRUE(store->isPersistent());
        EXPECT_EQ(store->file(), dir.path() / "skidline" / "settings.db");
    }
    // XDG_DATA_HOME is still set here, so this also shows the argument winning. The argument is
    // used as the folder itself, without the "skidline" level added.
    auto chosen = DataDirectory::openSettingsStore((dir.path() / "chosen").string());
    EXPECT_EQ(chosen->file(), dir.path() / "chosen" / "settings.db");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "chosen" / "settings.db"));
}

}  // namespace
}  // namespace skid
