// The real zelk-demo given damaged scripts and command lines: each is refused with exit code 2 and
// a message a person can read (bytes escaped, endless words cut short), before anything is saved;
// and input at the very edge of what is accepted runs to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/DemoRun.h"
#include "tests/e2e/SavedForm.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

struct TDamagedScript {
    const char* Name;
    std::vector<std::string> Lines;
    const char* Expected;  // the message after "line N: ", N being the last line
};

class DamagedScript : public ::testing::TestWithParam<TDamagedScript> {
protected:
    TDemoRunner runner;
};

TEST_P(DamagedScript, IsRefusedWithExitCodeTwoAndAReadableMessage) {
    const TDemoRun run = runner.Run(GetParam().Lines);
    EXPECT_EQ(run.ExitCode, 2) << run.Stderr;
    const std::string line = "line " + std::to_string(GetParam().Lines.size()) + ": ";
    EXPECT_NE(run.Stderr.find(line + GetParam().Expected), std::string::npos) << run.Stderr;
    EXPECT_LT(run.Stderr.size(), 1000u);
    EXPECT_FALSE(run.Form.has_value());
    EXPECT_TRUE(run.Screenshot.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DamagedScript,
    ::testing::Values(
        TDamagedScript{"CoordinateBeyond32Bits", {"move Panel2 2147483648 0"},
                       "'2147483648' is not a 32-bit integer coordinate"},
        TDamagedScript{"ControlAndHighBytes", {"\x01\xff\xfe"}, "unknown command '\\x01\\xFF\\xFE'"},
        TDamagedScript{"NulInAName", {std::string("move Panel2\0 1 2", 16)}, "unknown component 'Panel2\\x00'"},
        TDamagedScript{"EndlessWord", {std::string(100000, 'x')},
                       "unknown command 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
        TDamagedScript{"SelectWithoutItem", {"select ComboBox1"}, "expected 'select NAME ITEM-TEXT'"},
        TDamagedScript{"PointPastALabelsReach", {"move Label1 2147483647 0"},
                       "(2147483647, 0) of 'Label1' is beyond the reach of the pointer"},
        TDamagedScript{"DragPastThePointersReach",
                       {"press Panel2 left 10 10", "move Panel2 -2147483648 2147483647"},
                       "(-2147483648, 2147483647) of 'Panel2' is beyond the reach of the pointer"}),
    zelk_test::RowName{});

struct TDamagedOptions {
    const char* Name;
    std::vector<std::string> Args;
    const char* Expected;
};

class DamagedCommandLine : public ::testing::TestWithParam<TDamagedOptions> {
protected:
    TDemoRunner runner;
};

TEST_P(DamagedCommandLine, IsRefusedWithExitCodeTwo) {
    std::vector<std::string> args = GetParam().Args;
    for (std::string& a : args)
        if (a == "DIR") a = runner.Dir().string();
    const TDemoRun run = runner.RunRaw(args);
    EXPECT_EQ(run.ExitCode, 2) << run.Stderr;
    EXPECT_NE(run.Stderr.find(GetParam().Expected), std::string::npos) << run.Stderr;
}

INSTANTIATE_TEST_SUITE_P(
    Options, DamagedCommandLine,
    ::testing::Values(TDamagedOptions{"ScriptIsADirectory", {"--size", "300x200", "--script", "DIR"},
                                      "cannot read the script"},
                      TDamagedOptions{"EmptyScriptName", {"--script="}, "--script needs a value"},
                      TDamagedOptions{"SizeBeyond32Bits", {"--size", "99999999999x10"}, "--size wants WxH"},
                      TDamagedOptions{"SizeWithoutHeight", {"--size", "300x"}, "--size wants WxH"}),
    zelk_test::RowName{});

// A drag as far as the pointer reaches: the program runs it to the end. Across, the pointer goes
// 2^30 pixels right and 2^31 back; down, 2^30 up and 2^31 down, a difference that wraps around to
// -2^31 as 32-bit pointer arithmetic does, so the vertical rulers move three times as far.
TEST(EdgeOfTheAcceptedInput, DragAsFarAsThePointerReachesFinishes) {
    TDemoRunner runner;
    const TDemoRun run = runner.Run({"press Panel2 left 0 0", "move Panel2 1073741824 -1073741824",
                                     "move Panel2 -1073741824 1073741824", "release Panel2 left 0 0"});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    ASSERT_TRUE(run.Form.has_value());
    const TSavedForm form(*run.Form);
    // Zoom "20" shows five times the centimetres a pixel covers on a 96 ppi screen.
    const double shift = 1073741824.0 * 5 * 2.54 / 96;
    const struct {
        const char* Ruler;
        double StartPos;
    } rows[] = {{"ZelkGraphicRuler1", shift}, {"ZelkGraphicRuler3", shift},
                {"ZelkGraphicRuler2", 3 * shift}, {"ZelkGraphicRuler4", 3 * shift}};
    for (const auto& row : rows)
        EXPECT_NEAR(form.Number(row.Ruler, "StartPos", 0.0), row.StartPos, 1e-6) << row.Ruler;
}

}  // namespace
