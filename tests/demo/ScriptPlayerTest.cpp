// Scripts replayed on the demonstration window on the null host, through the core's own input
// delivery: each action reaches the window as the host's input would, and a line the window
// cannot follow is refused naming it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Demo/ScriptPlayer.h"
#include "tests/demo/MainFormFixture.h"
#include "tests/TestSupport.h"

namespace {

using ::testing::HasSubstr;
using zelk_test::PrintTo;

// Plays short text scripts on the fixture's form and then reads the rulers, lists and check boxes
// to see what the input did. Play parses the whole text first and then replays it through a
// TCoreScriptInput made for that one call. The drag test compares the replay with the same mouse
// events delivered by hand to a second window, and the refused lines reuse the same path but
// expect an EScriptError.
class CoreScriptPlayer : public MainFormTest {
protected:
    // A window on screen, as the program shows it before it replays a script.
    void SetUp() override {
        // The base set-up has to run first, because the next line already uses form.
        MainFormTest::SetUp();
        form->Show();
    }

    void Play(const std::string& text) {
        TCoreScriptInput input;
        PlayScript(ParseScript(text), form.get(), input);
    }
};

TEST_F(CoreScriptPlayer, ADragScrollsLikeTheHostsInput) {
    // The drag goes 50 pixels left and 30 up. The last move comes after the release, so it must
    // shift the track lines without scrolling any further.
    Play("press Panel2 left 300 200\nmove Panel2 250 170\nrelease Panel2 left 250 170\nmove Panel2 90 40");
    const double top = form->ZelkGraphicRuler1->StartPos();
    const double left = form->ZelkGraphicRuler2->StartPos();

    // The same input handed over directly, on a window of its own.
    auto direct = std::make_unique<TForm1>(nullptr);
    // The shift state follows the button: {ssLeft} while it is held, and empty for the release and
    // the move after it.
    DeliverMouseDown(direct->Panel2, mbLeft, {ssLeft}, 300, 200);
    DeliverMouseMove(direct->Panel2, {ssLeft}, 250, 170);
    DeliverMouseUp(direct->Panel2, mbLeft, {}, 250, 170);
    DeliverMouseMove(direct->Panel2, {}, 90, 40);
    // Without this check, two windows that both stayed at 0 would pass the comparisons below.
    EXPECT_NE(top, 0.0);
    EXPECT_EQ(top, direct->ZelkGraphicRuler1->StartPos());
    EXPECT_EQ(left, direct->ZelkGraphicRuler2->StartPos());
    EXPECT_EQ(form->ZelkGraphicRuler1->Track()->Position(), 90);
    EXPECT_TRUE(errors.empty());
}

TEST_F(CoreScriptPlayer, ListsAndCheckBoxesChangeAsAUsersPickAndClick) {
    // Item 50 gives a scale factor of 100 / 50 = 2.0.
    Play("select ComboBox2 inch\nclick CheckBox1\nselect ComboBox1 50");
    for (TZelkGraphicRuler* r : Rulers()) {
        EXPECT_EQ(r->Measure(), rmInch) << r->Name();
        EXPECT_TRUE(r->Opposite()) << r->Name();
        EXPECT_EQ(r->ScaleFactor(), 2.0) << r->Name();
    }
    EXPECT_TRUE(form->CheckBox1->Checked());
}

TEST_F(CoreScriptPlayer, ResizeGivesTheClientAreaAndTheRulersFollow) {
    Play("resize Form1 500 300");
    EXPECT_EQ(form->ClientWidth(), 500);
    EXPECT_EQ(form->ClientHeight(), 300);
    // The bottom ruler keeps its height, so its top is what remains of the 300 pixels above it.
    EXPECT_EQ(form->ZelkGraphicRuler3->Top(), 300 - form->ZelkGraphicRuler3->Height());
    EXPECT_EQ(form->ZelkGraphicRuler4->Left(), 500 - form->ZelkGraphicRuler4->Width());
}

struct TRefusedLine {
    const char* Name;
    const char* Script;
    const char* Message;
};

class RefusedScriptLine : public CoreScriptPlayer, public ::testing::WithParamInterface<TRefusedLine> {};

TEST_P(RefusedScriptLine, RaisesNamingTheLine) {
    // Hidden for every row, though just the HiddenComponent row names this label.
    form->Label3->SetVisible(false);
    try {
        Play(GetParam().Script);
        // Reached when the script was accepted. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().Message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedScriptLine,
    ::testing::Values(
        TRefusedLine{"UnknownComponent", "move Panel2 1 1\nmove Panel9 1 2", "line 2: unknown component 'Panel9'"},
        TRefusedLine{"HiddenComponent", "click Label3", "line 1: component 'Label3' is not on screen"},
        TRefusedLine{"SelectOnACheckBox", "select CheckBox1 x", "line 1: component 'CheckBox1' is not a drop-down list"},
        TRefusedLine{"ItemNotInTheList", "select ComboBox1 33", "line 1: 'ComboBox1' has no item '33'"},
        TRefusedLine{"ResizeOfAPanel", "resize Panel2 10 10", "line 1: component 'Panel2' is not a window"},
        TRefusedLine{"BeyondThePointersReach", "move Label1 1073741824 0",
                     "line 1: (1073741824, 0) of 'Label1' is beyond the reach of the pointer"}),
    zelk_test::RowName{});

}  // namespace
