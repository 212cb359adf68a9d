/*
 * Checks how an argument list is split into a command, positionals and options, and which error
 * text each mistake gives. Parsing reports malformed options itself, while numbers are converted
 * when asked for, so a bad number shows up in the text passed to integer or unsignedInteger.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.hpp"

namespace skid::test {
namespace {

// The flag says whether an option takes a value: headless does not, the others do.
const std::vector<OptionEntry> kOptions = {
    {"headless", false, ""}, {"frames", true, ""}, {"scene", true, ""}, {"seed", true, ""}};

// The first bare word is the command even after an option, and later ones are positionals. An
// empty list means play.
TEST(CommandLineTest, CommandPositionalsAndOptionsInAnyOrder) {
    auto cl = CommandLine::parse({"--headless", "run", "--scene", "Menu", "--frames=30", "extra"}, kOptions);
    ASSERT_TRUE(cl.ok()) << cl.error();
    EXPECT_EQ(cl.command(), "run");
    EXPECT_EQ(cl.value("scene"), "Menu");
    EXPECT_EQ(cl.integer("frames"), 30);
    EXPECT_TRUE(cl.has("headless"));
    EXPECT_EQ(cl.positional(), (std::vector<std::string>{"extra"}));
    EXPECT_EQ(CommandLine::parse({}, kOptions).command(), "play");
}

TEST(CommandLineTest, MistakesAreReportedNotGuessed) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"run", "--bogus"}, "unknown option --bogus"},
        {{"run", "--scene"}, "option --scene needs a value"},
        {{"run", "--headless=1"}, "option --headless takes no value"},
        {{"run", "--scene", "--headless"}, "option --scene needs a value"},
        {{"-x"}, "unknown option -x"},
        {{"run", "-frames", "3"}, "unknown option -frames"},
        {{"-h"}, "unknown option -h"},  // these options have no help to stand for
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLine::parse(c.args, kOptions).error(), c.error);

    // A negative number and a lone dash are plain words, unlike -x above.
    auto negative = CommandLine::parse({"settings", "set", "k", "int", "-5", "-"}, kOptions);
    ASSERT_TRUE(negative.ok()) << negative.error();
    EXPECT_EQ(negative.positional(), (std::vector<std::string>{"set", "k", "int", "-5", "-"}));
    auto inlineValue = CommandLine::parse({"run", "--scene=--odd"}, kOptions);
    EXPECT_EQ(inlineValue.value("scene"), "--odd") << "a value starting with -- is given inline";

    // The value is kept as text here; it is the integer call that refuses it.
    auto cl = CommandLine::parse({"run", "--frames", "12x"}, kOptions);
    std::string bad;
    EXPECT_EQ(cl.integer("frames", &bad), std::nullopt);
    EXPECT_EQ(bad, "--frames expects a whole number, got '12x'");
}

TEST(CommandLineTest, SeedsAreUnsignedSixtyFourBitNumbers) {
    // Clears the message first, so one left from an earlier value cannot pass for this one's.
    const auto seed = [](const std::string& text, std::string& bad) {
        bad.clear();
        return CommandLine::parse({"--seed", text}, kOptions).unsignedInteger("seed", &bad);
    };
    std::string bad;
    EXPECT_EQ(seed("0", bad), 0u);
    EXPECT_EQ(seed("18446744073709551615", bad), 18446744073709551615u);
    // 18446744073709551616 is one past the largest 64-bit value and must be refused, not wrapped
    // to 0. -1 is still taken as the option's value, which is why the message can quote it.
    for (const char* refused : {"-1", "+1", "18446744073709551616", "1e3", "", " 1"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(seed(refused, bad), std::nullopt);
        EXPECT_EQ(bad, "--seed expects a whole number from 0 to 18446744073709551615, got '" +
                           std::string(refused) + "'");
    }
}

}  // namespace
}  // namespace skid::test
