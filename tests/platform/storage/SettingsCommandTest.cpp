/*
 * Runs the settings command in-process against a store in a scratch folder and checks its exit
 * code, standard output and standard error separately. Some tests prepare or inspect the store
 * directly, so the command's text can be compared with what is really stored. The exit codes form
 * a contract: 0 for success, 1 when a key is absent or the store is not the one on disk, and 2 for
 * wrong usage.
 */
#include "platform/storage/SettingsCommand.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "ScratchDirectory.hpp"
#include "platform/storage/SettingsStore.hpp"

namespace skid {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class SettingsCommandTest : public ::testing::Test {
  protected:
    // The arguments start at the verb, without a program name. The streams are new for each call,
    // so an Outcome holds the text of that one call.
    Outcome run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = runSettingsCommand(*store_, args, out, err);
        return {code, out.str(), err.str()};
    }

    test::ScratchDirectory dir_;
    // Declared after dir_ because it opens a file inside that folder. Members are destroyed in
    // reverse order, so the store closes before the folder is removed.
    std::unique_ptr<SettingsStore> store_ = SettingsStore::open(dir_ / "settings.db");
};

TEST_F(SettingsCommandTest, ListShowsEveryEntrySortedWithItsType) {
    EXPECT_EQ(run({"list"}).out, "");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"set", "Track_Lead", "string", "AAA,90,,90,"},
             {"set", "HowManyPlayers", "int", "2"},
             {"set", "GlobalVolume", "float", "0.3"},
             {"set", "Odd\tkey", "string", "two\nlines \\ and a space"},
             {"set", "Empty", "string", ""},
         }) {
        ASSERT_EQ(run(args).code, 0) << args[1];
    }
    const Outcome listed = run({"list"});
    EXPECT_EQ(listed.code, 0);
    // The entries were set in another order, so this shows the sorting. Tab, newline and backslash
    // are escaped to keep one entry per line, and the empty string leaves just the space after its
    // type.
    EXPECT_EQ(listed.out,
              "Empty string \n"
              "GlobalVolume float 0.3\n"
              "HowManyPlayers int 2\n"
              "Odd\\tkey string two\\nlines \\\\ and a space\n"
              "Track_Lead string AAA,90,,90,\n");
    EXPECT_EQ(listed.err, "");
}

TEST_F(SettingsCommandTest, SetStoresWhatGetPrints) {
    struct Case {
        const char* type;
        const char* typed;
        const char* printed;
    };
    // The float rows include the smallest positive float, 1e-45, and the largest, 3.4028235e38;
    // negative zero must keep its sign. Numbers come back in normal form, so "+7" prints as "7".
    // Unlike list, get prints a newline in a string as it is.
    const Case cases[] = {
        {"int", "-2147483648", "-2147483648"},
        {"int", "+7", "7"},
        {"float", "0.1", "0.1"},
        {"float", "-0", "-0"},
        {"float", "1e-45", "1e-45"},
        {"float", "3.4028235e38", "3.4028235e+38"},
        {"string", "Zoë 🚗", "Zoë 🚗"},
        {"string", "two\nlines", "two\nlines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Outcome set = run({"set", "k", c.type, c.typed});
        EXPECT_EQ(set.code, 0) << set.err;
        const Outcome got = run({"get", "k"});
        EXPECT_EQ(got.code, 0);
        EXPECT_EQ(got.out, std::string(c.printed) + "\n");
    }
    run({"set", "k", "float", "0.1"});
    // Exact equality: the typed text must parse to the same float the compiler makes of 0.1f.
    EXPECT_EQ(store_->getFloat("k"), 0.1f);
}

TEST_F(SettingsCommandTest, UsageErrorsChangeNothing) {
    // Most bad set commands below aim at this key, so a value stored before the error was noticed
    // would show up as something other than 5.
    store_->setInt("k", 5);
    // Numbers must be used up whole and fit their type: 2147483648 is one more than the largest
    // 32-bit integer, and 1e39 is beyond the largest float. Leading spaces, trailing letters and
    // hexadecimal floats are refused too.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"list", "extra"},
        {"get"},
        {"get", "k", "more"},
        {"set", "k", "int"},
        {"set", "k", "bool", "1"},
        {"set", "k", "int", "12x"},
        {"set", "k", "int", ""},
        {"set", "k", "int", " 5"},
        {"set", "k", "int", "2147483648"},
        {"set", "k", "int", "1.5"},
        {"set", "k", "float", "abc"},
        {"set", "k", "float", "1e39"},
        {"set", "k", "float", "0x10"},
        {"delete"},
        {"reset", "now"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        const Outcome o = run(args);
        EXPECT_EQ(o.code, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find("usage: skidline settings"), std::string::npos) << o.err;
        EXPECT_EQ(store_->getInt("k"), 5);
    }
    EXPECT_NE(run({"set", "k", "int", "12x"}).err.find("'12x' is not a 32-bit integer"), std::string::npos);
}

TEST_F(SettingsCommandTest, AbsentKeysAreReportedWithExitOne) {
    // An absent key is a well-formed request, so it gives 1 and a single line, not the 2 and usage
    // text of a malformed command.
    for (const char* verb : {"get", "delete"}) {
        const Outcome o = run({verb, "Nope"});
        EXPECT_EQ(o.code, 1) << verb;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, "skidline settings: no setting named 'Nope'\n");
    }
}

TEST_F(SettingsCommandTest, DeleteAndReset) {
    store_->setInt("a", 1);
    store_->setString("b", "x");
    store_->setFloat("c", 2);
    EXPECT_EQ(run({"delete", "b"}).code, 0);
    EXPECT_FALSE(store_->hasKey("b"));
    EXPECT_TRUE(store_->hasKey("a"));

    const Outcome reset = run({"reset"});
    EXPECT_EQ(reset.code, 0);
    // Three values were set and one was deleted, which leaves two to erase.
    EXPECT_EQ(reset.out, "erased 2 settings\n");
    EXPECT_TRUE(store_->keys().empty());
    // Closes the store first, so the next line reads what reached the file and not what this
    // object still holds.
    store_.reset();
    EXPECT_TRUE(SettingsStore::open(dir_ / "settings.db")->keys().empty());
}

TEST_F(SettingsCommandTest, NothingSucceedsOnAStoreThatIsNotTheFile) {
    // Replaces the fixture's store on disk with one held in memory. The set below reports failure
    // although the value is held, which is why get and list can still show the 3.
    store_ = SettingsStore::openInMemory();
    const Outcome set = run({"set", "k", "int", "3"});
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.err.find("was not kept"), std::string::npos);
    for (const auto& args : std::vector<std::vector<std::string>>{{"get", "k"}, {"list"}}) {
        SCOPED_TRACE(args[0]);
        const Outcome shown = run(args);
        EXPECT_EQ(shown.code, 1);
        EXPECT_NE(shown.out.find('3'), std::string::npos) << "what could be read is still shown";
        EXPECT_NE(shown.err.find("not the store on disk"), std::string::npos);
    }
}

TEST_F(SettingsCommandTest, HelpGoesToStandardOutput) {
    const Outcome o = run({"help"});
    EXPECT_EQ(o.code, 0);
    // Searching backward from position 0 can match only at the start, so this tests that the
    // output begins with the usage line.
    EXPECT_EQ(o.out.rfind("usage: skidline settings list\n", 0), 0u);
    EXPECT_EQ(o.err, "");
}

}  // namespace
}  // namespace skid
