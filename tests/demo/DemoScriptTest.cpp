/*
 * Runs script text through ParseScript and checks the commands that come out, or the message of
 * the EScriptError it throws. A text line gives at most one TScriptCommand, which carries the
 * line's number counted from 1; error messages open with the same count. The parser is handed text
 * alone, so control names are not looked up here.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Demo/DemoScript.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// An action that has no use for a button, coordinates or item text leaves them at mbLeft, 0 and an
// empty string, so a row states those values too.
struct TGoodLine {
    const char* Name;
    const char* Text;
    TScriptAction Action;
    const char* Target;
    TMouseButton Button;
    std::int32_t X;
    std::int32_t Y;
    const char* Item;
};

class ScriptLine : public ::testing::TestWithParam<TGoodLine> {};

TEST_P(ScriptLine, ReadsIntoOneCommand) {
    const TGoodLine& c = GetParam();
    const std::vector<TScriptCommand> script = ParseScript(c.Text);
    // Stops the test before script[0] is read from an empty list.
    ASSERT_EQ(script.size(), 1u);
    const TScriptCommand& cmd = script[0];
    EXPECT_EQ(cmd.Line, 1);
    EXPECT_EQ(cmd.Action, c.Action);
    EXPECT_EQ(cmd.Target, c.Target);
    EXPECT_EQ(cmd.Button, c.Button);
    EXPECT_EQ(cmd.X, c.X);
    EXPECT_EQ(cmd.Y, c.Y);
    EXPECT_EQ(cmd.Item, c.Item);
}

// A resize puts its width in X and its height in Y: "resize Form1 16384 300" gives 16384 and 300.
// For select, the blanks around the item text and the carriage return are dropped, while the blank
// inside "two words" stays.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptLine,
    ::testing::Values(
        TGoodLine{"Press", "press Panel2 right 10 -20", TScriptAction::Press, "Panel2", mbRight, 10, -20, ""},
        TGoodLine{"Release", "release Panel2 middle 0 7", TScriptAction::Release, "Panel2", mbMiddle, 0, 7, ""},
        TGoodLine{"MoveToTheLimits", "move Panel2 -2147483648 2147483647", TScriptAction::Move, "Panel2", mbLeft,
                  INT32_MIN, INT32_MAX, ""},
        TGoodLine{"SelectKeepsInnerBlanks", "select ComboBox2   two words \r", TScriptAction::Select, "ComboBox2",
                  mbLeft, 0, 0, "two words"},
        TGoodLine{"ClickWithTabs", "\tclick\tCheckBox1\t", TScriptAction::Click, "CheckBox1", mbLeft, 0, 0, ""},
        TGoodLine{"ResizeToNothing", "resize Form1 0 0", TScriptAction::Resize, "Form1", mbLeft, 0, 0, ""},
        TGoodLine{"ResizeToTheLargestSurface", "resize Form1 16384 300", TScriptAction::Resize, "Form1", mbLeft,
                  16384, 300, ""}),
    zelk_test::RowName{});

TEST(Script, SkipsBlankAndCommentLinesButCountsThem) {
    const std::vector<TScriptCommand> script = ParseScript("# setup\n\n  \nclick CheckBox1\r\n# more\nmove Panel2 1 2");
    ASSERT_EQ(script.size(), 2u);
    EXPECT_EQ(script[0].Line, 4);
    EXPECT_EQ(script[1].Line, 6);
    EXPECT_TRUE(ParseScript("").empty());
}

struct TBadLine {
    const char* Name;
    const char* Text;
    const char* Message;
};

class BadScriptLine : public ::testing::TestWithParam<TBadLine> {};

TEST_P(BadScriptLine, RaisesNamingTheLine) {
    try {
        ParseScript(GetParam().Text);
        FAIL() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_STREQ(e.what(), GetParam().Message);
    }
}

// Words are matched by case, so "Press" and "Left" are unknown. A number is tested against 32 bits
// before the range of a window side: 4294967296 cut to 32 bits would be 0, a side that resize
// accepts.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadScriptLine,
    ::testing::Values(
        TBadLine{"UnknownCommand", "click A\nPress Panel2 left 1 2", "line 2: unknown command 'Press'"},
        TBadLine{"UnknownButton", "press Panel2 Left 1 2", "line 1: unknown mouse button 'Left' (left, right or middle)"},
        TBadLine{"TooFewWords", "move Panel2 1", "line 1: expected 'move NAME X Y'"},
        TBadLine{"TooManyWords", "click CheckBox1 twice", "line 1: expected 'click NAME'"},
        TBadLine{"SelectWithoutItem", "select ComboBox1  ", "line 1: expected 'select NAME ITEM-TEXT'"},
        TBadLine{"CoordinateBeyondInt32", "move Panel2 2147483648 0",
                 "line 1: '2147483648' is not a 32-bit integer coordinate"},
        TBadLine{"CoordinateWithFraction", "\n\nmove Panel2 1.5 0", "line 3: '1.5' is not a 32-bit integer coordinate"},
        TBadLine{"ResizeWithoutHeight", "resize Form1 640", "line 1: expected 'resize NAME WIDTH HEIGHT'"},
        TBadLine{"NegativeWidth", "resize Form1 -1 480", "line 1: '-1' is no window side (0 to 16384)"},
        TBadLine{"HeightBeyondASurface", "resize Form1 640 16385", "line 1: '16385' is no window side (0 to 16384)"},
        TBadLine{"SizeBeyondInt32", "resize Form1 4294967296 1",
                 "line 1: '4294967296' is not a 32-bit integer coordinate"}),
    zelk_test::RowName{});

}  // namespace
