/*
 * Feeds argument lists to ParseDemoOptions and checks the TDemoOptions it returns, or the text of
 * the EDemoUsage it throws. The parser takes out the options it knows, written "--name value" or
 * "--name=value", and leaves other words in Rest, in their order, for Qt. Good lists have plain
 * tests; faulty ones are rows of a table run through one parameterised test.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Demo/DemoOptions.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

TDemoOptions Parse(const std::vector<std::string_view>& args) { return ParseDemoOptions(args); }

TEST(DemoOptions, NoneMeansAnOrdinaryRun) {
    const TDemoOptions o = Parse({});
    EXPECT_FALSE(o.Automated());
    EXPECT_FALSE(o.ClientSize.has_value());
}

TEST(DemoOptions, EveryOptionInBothSpellingsAndTheRestForQt) {
    const TDemoOptions o = Parse({"-style", "fusion", "--size=800x600", "--script", "s.txt", "--screenshot=a.png",
                                  "--save-form", "f.txt", "--load-form=g.txt", "--report", "r.txt",
                                  "--repeat-for=90"});
    EXPECT_TRUE(o.Automated());
    ASSERT_TRUE(o.ClientSize.has_value());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(*o.ClientSize, (TSize{800, 600}));
    EXPECT_EQ(o.ScriptFile, "s.txt");
    EXPECT_EQ(o.ScreenshotFile, "a.png");
    EXPECT_EQ(o.SaveFormFile, "f.txt");
    EXPECT_EQ(o.LoadFormFile, "g.txt");
    EXPECT_EQ(o.ReportFile, "r.txt");
    EXPECT_EQ(o.RepeatSeconds, 90);
    EXPECT_EQ(o.Rest, (std::vector<std::string>{"-style", "fusion"}));
}

TEST(DemoOptions, HelpAndVersionAreNotPassedToQt) {
    for (const std::string_view help : {"--help", "-h"}) {
        // The help switch stands between a known option and Qt's words, so this also shows that
        // parsing goes on after it.
        const TDemoOptions o = Parse({"--size", "2x2", help, "-style", "fusion"});
        EXPECT_TRUE(o.Help) << help;
        EXPECT_FALSE(o.Version) << help;
        EXPECT_EQ(o.Rest, (std::vector<std::string>{"-style", "fusion"})) << help;
    }
    const TDemoOptions version = Parse({"--version", "-style", "fusion"});
    EXPECT_TRUE(version.Version);
    EXPECT_FALSE(version.Help);
    EXPECT_EQ(version.Rest, (std::vector<std::string>{"-style", "fusion"}));
    EXPECT_FALSE(Parse({"--size", "2x2"}).Help);
}

TEST(DemoOptions, AnyOneOptionAutomates) {
    // The first element names the vector type and the braced ones after it take that type.
    // --repeat-for has no row because without --script it is a usage error.
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"--size", "1x1"}, {"--script", "x"}, {"--screenshot", "x"}, {"--save-form", "x"},
          {"--load-form", "x"}, {"--report", "x"}})
        EXPECT_TRUE(Parse(args).Automated()) << args[0];
}

struct TBadOptions {
    const char* Name;
    std::vector<std::string_view> Args;
    const char* Message;
};

class BadDemoOptions : public ::testing::TestWithParam<TBadOptions> {};

TEST_P(BadDemoOptions, RaiseUsage) {
    try {
        Parse(GetParam().Args);
        // Reached when the parser accepts the list. An exception of another type passes the
        // handler and fails the test too.
        FAIL() << "no error";
    } catch (const EDemoUsage& e) {
        EXPECT_STREQ(e.what(), GetParam().Message);
    }
}

// A size without an x gets the format message; one with an x but a bad side gets the range
// message: "8x6px" has its separator, yet "6px" is not a plain number. 16385 and 86401 are the
// first values past their upper limits, and 86400 seconds make one day.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadDemoOptions,
    ::testing::Values(
        TBadOptions{"MissingValue", {"--script"}, "--script needs a value"},
        TBadOptions{"EmptyValue", {"--save-form="}, "--save-form needs a value"},
        TBadOptions{"Twice", {"--size", "2x2", "--size=3x3"}, "--size is given twice"},
        TBadOptions{"NoSeparator", {"--size", "800"}, "--size wants WxH, e.g. 963x606, not '800'"},
        TBadOptions{"ZeroSide", {"--size", "0x600"}, "--size wants WxH with each side from 1 to 16384, not '0x600'"},
        TBadOptions{"TooLarge", {"--size", "800x16385"}, "--size wants WxH with each side from 1 to 16384, not '800x16385'"},
        TBadOptions{"Signed", {"--size", "+8x6"}, "--size wants WxH with each side from 1 to 16384, not '+8x6'"},
        TBadOptions{"Overflow", {"--size", "99999999999x6"},
                    "--size wants WxH with each side from 1 to 16384, not '99999999999x6'"},
        TBadOptions{"Trailing", {"--size", "8x6px"}, "--size wants WxH with each side from 1 to 16384, not '8x6px'"},
        TBadOptions{"RepeatWithoutScript", {"--repeat-for", "5"}, "--repeat-for needs --script"},
        TBadOptions{"RepeatForNothing", {"--script", "s", "--repeat-for", "0"},
                    "--repeat-for wants whole seconds from 1 to 86400, not '0'"},
        TBadOptions{"RepeatNegative", {"--script", "s", "--repeat-for=-5"},
                    "--repeat-for wants whole seconds from 1 to 86400, not '-5'"},
        TBadOptions{"RepeatBeyondADay", {"--script", "s", "--repeat-for", "86401"},
                    "--repeat-for wants whole seconds from 1 to 86400, not '86401'"}),
    zelk_test::RowName{});

}  // namespace
