#include <gtest/gtest.h>

#include "platform/app/CommandLine.hpp"

namespace skid::test {
namespace {

const std::vector<OptionEntry> kOptions = {
    {"headless", false, ""}, {"frames", true, ""}, {"scene", true, ""}, {"seed", true, ""}};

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
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandLine::parse(c.args, kOptions).error(), c.error);

    auto cl = CommandLine::parse({"run", "--frames", "12x"}, kOptions);
    std::string bad;
    EXPECT_EQ(cl.integer("frames", &bad), std::nullopt);
    EXPECT_EQ(bad, "--frames expects a whole number, got '12x'");
}

}  // namespace
}  // namespace skid::test
