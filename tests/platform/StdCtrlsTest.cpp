/*
 * Drives combo boxes, check boxes, panels and labels through their setters and through the calls
 * that stand for user input, then compares state, recorded events and painted pixels. The fixtures
 * build on one form with a 300 by 200 client area; the combo box fixture adds a filled list and a
 * log of OnChange. Much of the checking is about which changes raise an event: user actions,
 * program writes and loading each have their own rule. The painting tests read a panel's surface
 * directly or through InkBox.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/HostInput.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Colors.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

using ::testing::ElementsAre;

// The box of the pixels of colour ink on surface: left, top, right, bottom (exclusive); empty
// when there are none.
TRect InkBox(const TSurface& s, TColor ink) {
    // The box starts inside out, with the near edges at the far side and the far edges at 0, so
    // the first matching pixel sets all four. A single pixel at 3, 4 gives {3, 4, 4, 5}.
    TRect box{s.Width(), s.Height(), 0, 0};
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (s.Pixel(x, y) != ink) continue;
            box = TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                        std::max(box.Bottom, y + 1)};
        }
    }
    // Without a match Right is still 0, and the inside-out start box must not leak out; callers
    // compare the result with TRect{}.
    return box.Right > box.Left ? box : TRect{};
}

class StdCtrlsOnForm : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientWidth(300);
        form->SetClientHeight(200);
    }
    std::unique_ptr<TForm> form;
};

// ---------------------------------------------------------------------------------------------
// TComboBox

class ComboBoxTest : public StdCtrlsOnForm {
protected:
    void SetUp() override {
        StdCtrlsOnForm::SetUp();
        combo = new TComboBox(form.get());
        combo->SetParent(form.get());
        for (const char* item : {"1", "10", "20"}) combo->Items()->Add(item);
        // The log keeps the text as it stands when the event fires, so a test sees both how often
        // OnChange ran and whether Text was already up to date by then.
        combo->SetOnChange([this](TObject*) { changes.push_back(combo->Text()); });
    }
    TComboBox* combo = nullptr;
    std::vector<std::string> changes;
};

TEST_F(ComboBoxTest, OnChangeFiresForTheUserOnly) {
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(1);
    combo->SetText("20");
    // Writing the text of an item selects that item: "20" is the third entry, index 2. Neither
    // this nor SetItemIndex may add to the log.
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->SelectByUser(0);
    combo->SelectByUser(0);
    combo->SelectByUser(3);  // not in the list
    combo->SelectByUser(-1);
    // Picking the same item twice is logged twice, because a user's choice counts even when the
    // selection does not change. Indices 3 and -1 lie outside the three items, so they neither
    // fire nor move the selection.
    EXPECT_THAT(changes, ElementsAre("1", "1"));
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(ComboBoxTest, LoaderSelectsWithoutOnChangeEvenBeforeTheItemsArrive) {
    TComboBox loading(nullptr);
    loading.SetOnChange([this](TObject*) { changes.push_back("loading"); });
    loading.SetComponentStateFlag(csLoading, true);
    // The list is still empty, so index 1 cannot be checked yet. While csLoading is set it has to
    // be remembered, and it must still hold after Loaded, once "b" has arrived at that place.
    loading.SetItemIndex(1);
    loading.Items()->Add("a");
    loading.Items()->Add("b");
    loading.Loaded();
    EXPECT_EQ(loading.ItemIndex(), 1);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, SelectionIsDroppedWhenItsItemGoes) {
    combo->SetItemIndex(2);
    // Item 0 is deleted while item 2 is selected. Two items remain, so index 2 no longer exists
    // and the selection falls to -1; it does not follow "20" to its new index 1.
    combo->Items()->Delete(0);
    EXPECT_EQ(combo->ItemIndex(), -1);
    // An index past the end selects nothing; it is not clamped to the last item.
    combo->SetItemIndex(7);
    EXPECT_EQ(combo->ItemIndex(), -1);
}

struct TComboTextCase {
    std::string Name;
    TComboBoxStyle Style;
    int Select;              // ItemIndex written first, -1 for none
    std::string Write;       // then Text written, unless empty
    std::string Text;        // expected
    int ItemIndex;           // expected
};

class ComboBoxText : public ComboBoxTest, public ::testing::WithParamInterface<TComboTextCase> {};

TEST_P(ComboBoxText, FollowsTheStyle) {
    const TComboTextCase& c = GetParam();
    combo->SetStyle(c.Style);
    combo->SetItemIndex(c.Select);
    // An empty Write means that the step is skipped, so a row cannot use it to test writing an
    // empty text. The selection is made first, which lets a row show what the text does to it.
    if (!c.Write.empty()) combo->SetText(c.Write);
    EXPECT_EQ(combo->Text(), c.Text);
    EXPECT_EQ(combo->ItemIndex(), c.ItemIndex);
    EXPECT_TRUE(changes.empty());
}

// The styles part ways on a text that matches no item: both drop the selection to -1, but
// csDropDownList ends with an empty Text while csDropDown keeps "abc". A matching text selects its
// item in either style.
INSTANTIATE_TEST_SUITE_P(
    Styles, ComboBoxText,
    ::testing::Values(TComboTextCase{"ListShowsTheSelectedItem", csDropDownList, 1, "", "10", 1},
                      TComboTextCase{"ListWithoutSelectionIsEmpty", csDropDownList, -1, "", "", -1},
                      TComboTextCase{"ListTextSelectsTheMatchingItem", csDropDownList, 0, "20", "20", 2},
                      TComboTextCase{"ListIgnoresTextThatIsNoItem", csDropDownList, 0, "abc", "", -1},
                      TComboTextCase{"EditKeepsTypedText", csDropDown, 1, "abc", "abc", -1},
                      TComboTextCase{"EditTextOfAnItemSelectsIt", csDropDown, -1, "10", "10", 1}),
    [](const ::testing::TestParamInfo<TComboTextCase>& info) { return info.param.Name; });

TEST_F(ComboBoxTest, TypingFiresOnChangeOutsideLists) {
    combo->EditByUser("15");
    combo->SetStyle(csDropDownList);
    // "10" is an item of the list, yet typing it does nothing in this style, so the log holds just
    // the earlier "15".
    combo->EditByUser("10");
    EXPECT_THAT(changes, ElementsAre("15"));
}

// ---------------------------------------------------------------------------------------------
// TCheckBox

struct TToggleCase {
    std::string Name;
    bool AllowGrayed;
    TCheckBoxState From;
    TCheckBoxState To;
};

class CheckBoxToggle : public StdCtrlsOnForm, public ::testing::WithParamInterface<TToggleCase> {};

TEST_P(CheckBoxToggle, ClickByUserMovesToTheNextState) {
    const TToggleCase& c = GetParam();
    TCheckBox box(nullptr);
    box.SetAllowGrayed(c.AllowGrayed);
    box.SetState(c.From);
    int clicks = 0;
    // The handler is attached after the starting state is set, so the count covers the click
    // alone.
    box.SetOnClick([&](TObject*) { ++clicks; });
    box.ClickByUser();
    EXPECT_EQ(box.State(), c.To);
    EXPECT_EQ(clicks, 1);
}

// With AllowGrayed on, a click goes from unchecked to grayed and from grayed to checked. With it
// off, a box that was set to grayed by the program still leaves that state for checked.
INSTANTIATE_TEST_SUITE_P(States, CheckBoxToggle,
                         ::testing::Values(TToggleCase{"UncheckedToChecked", false, cbUnchecked, cbChecked},
                                           TToggleCase{"CheckedToUnchecked", false, cbChecked, cbUnchecked},
                                           TToggleCase{"UncheckedToGrayed", true, cbUnchecked, cbGrayed},
                                           TToggleCase{"GrayedToChecked", true, cbGrayed, cbChecked},
                                           TToggleCase{"GrayedToCheckedWithoutGrayed", false, cbGrayed, cbChecked}),
                         [](const ::testing::TestParamInfo<TToggleCase>& info) { return info.param.Name; });

TEST_F(StdCtrlsOnForm, CheckBoxClickFollowsStateChangesExceptWhileLoading) {
    TCheckBox box(nullptr);
    std::vector<bool> clicks;
    box.SetOnClick([&](TObject*) { clicks.push_back(box.Checked()); });
    box.SetChecked(true);
    box.SetChecked(true);
    box.SetState(cbGrayed);
    EXPECT_FALSE(box.Checked());
    // Three writes give two events: the second SetChecked(true) changes nothing. Going from
    // checked to grayed does fire, and the handler then reads Checked() as false.
    EXPECT_THAT(clicks, ElementsAre(true, false));

    box.SetComponentStateFlag(csLoading, true);
    box.SetChecked(false);
    box.SetState(cbChecked);
    box.Loaded();
    // The writes made under csLoading take effect, as the state shows, but raise no event, and
    // Loaded does not make up for them afterwards.
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(box.State(), cbChecked);
}

TEST_F(StdCtrlsOnForm, CheckBoxTogglesOnAMouseClickInsideIt) {
    auto* box = new TCheckBox(form.get());
    box->SetParent(form.get());
    DeliverMouseDown(box, mbLeft, {ssLeft}, 3, 3);
    DeliverMouseUp(box, mbLeft, {}, 3, 3);
    EXPECT_TRUE(box->Checked());
    DeliverMouseDown(box, mbLeft, {ssLeft}, 3, 3);
    // The release at y = 300 is outside the box, so the press is abandoned. The box was checked
    // before, and a toggle would show as unchecked; the right button below is tested the same way.
    DeliverMouseUp(box, mbLeft, {}, 3, 300);
    EXPECT_TRUE(box->Checked());
    DeliverMouseDown(box, mbRight, {ssRight}, 3, 3);
    DeliverMouseUp(box, mbRight, {}, 3, 3);
    EXPECT_TRUE(box->Checked());
}

// ---------------------------------------------------------------------------------------------
// TPanel and TLabel

struct TBevelCase {
    std::string Name;
    TBevelCut Outer;
    TColor TopLeft;
    TColor BottomRight;
};

class PanelBevel : public StdCtrlsOnForm, public ::testing::WithParamInterface<TBevelCase> {};

TEST_P(PanelBevel, FramesTheFilledClientArea) {
    const TBevelCase& c = GetParam();
    auto* panel = new TPanel(form.get());
    panel->SetBounds(0, 0, 40, 20);
    panel->SetColor(0x404040);
    panel->SetBevelOuter(c.Outer);
    panel->SetParent(form.get());
    panel->Refresh();
    const TSurface& s = *panel->Surface();
    // The table holds symbolic colours such as clBtnShadow, while the surface holds plain RGB
    // values, so ColorToRGB has to come between them.
    EXPECT_EQ(s.Pixel(0, 0), ColorToRGB(c.TopLeft));
    EXPECT_EQ(s.Pixel(20, 0), ColorToRGB(c.TopLeft));
    EXPECT_EQ(s.Pixel(0, 10), ColorToRGB(c.TopLeft));
    EXPECT_EQ(s.Pixel(39, 19), ColorToRGB(c.BottomRight));
    EXPECT_EQ(s.Pixel(20, 19), ColorToRGB(c.BottomRight));
    EXPECT_EQ(s.Pixel(39, 10), ColorToRGB(c.BottomRight));
    // The frame is one pixel wide: in a panel of 40 by 20 the fill runs from 1, 1 to 38, 18.
    EXPECT_EQ(s.Pixel(1, 1), 0x404040);
    EXPECT_EQ(s.Pixel(38, 18), 0x404040);
}

INSTANTIATE_TEST_SUITE_P(Bevels, PanelBevel,
                         ::testing::Values(TBevelCase{"Raised", bvRaised, clBtnHighlight, clBtnShadow},
                                           TBevelCase{"Lowered", bvLowered, clBtnShadow, clBtnHighlight},
                                           TBevelCase{"None", bvNone, 0x404040, 0x404040}),
                         [](const ::testing::TestParamInfo<TBevelCase>& info) { return info.param.Name; });

TEST_F(StdCtrlsOnForm, PanelAlignsChildrenInsideItsBevels) {
    auto* panel = new TPanel(form.get());
    panel->SetBounds(0, 0, 100, 50);
    panel->SetBevelOuter(bvRaised);
    panel->SetBevelInner(bvLowered);
    panel->SetBevelWidth(2);
    panel->SetParent(form.get());
    auto* child = new TPanel(form.get());
    child->SetAlign(alClient);
    child->SetParent(panel);
    // Two bevels of width 2 take 4 pixels from each side of 100 by 50. Dropping the inner one
    // leaves 2, and the child must be realigned by that change alone.
    EXPECT_EQ(child->BoundsRect(), (TRect{4, 4, 96, 46}));
    panel->SetBevelInner(bvNone);
    EXPECT_EQ(child->BoundsRect(), (TRect{2, 2, 98, 48}));
}

TEST_F(StdCtrlsOnForm, PanelCentresItsCaption) {
    auto* panel = new TPanel(form.get());
    panel->SetBounds(0, 0, 200, 40);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(0x404040);
    panel->Font()->SetColor(clWhite);
    panel->SetCaption("Drag here");
    panel->SetParent(form.get());
    panel->Refresh();
    const TRect ink = InkBox(*panel->Surface(), clWhite);
    // Text that was not drawn would give an empty box, so this stops the test before its centre is
    // compared. The tolerances leave room for the shapes of the letters.
    ASSERT_GT(ink.Width(), 10);
    EXPECT_NEAR((ink.Left + ink.Right) / 2.0, 100.0, 3.0);
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 20.0, 4.0);
}

TEST_F(StdCtrlsOnForm, LabelPaintsOnItsParentInsideItsBounds) {
    auto* panel = new TPanel(form.get());
    panel->SetBounds(0, 0, 200, 60);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(0x404040);
    panel->SetParent(form.get());
    auto* label = new TLabel(form.get());
    label->SetBounds(50, 20, 60, 15);
    label->SetCaption("Scale (%)");
    label->Font()->SetColor(clWhite);
    label->SetColor(clYellow);
    label->SetParent(panel);
    panel->Refresh();

    const TSurface& s = *panel->Surface();
    // A label has no surface of its own in this test: its yellow background is looked for on the
    // panel's surface, starting at the label's 50, 20.
    EXPECT_EQ(InkBox(s, clYellow).Left, 50);
    EXPECT_EQ(InkBox(s, clYellow).Top, 20);
    const TRect ink = InkBox(s, clWhite);
    ASSERT_GT(ink.Width(), 0);
    EXPECT_GE(ink.Left, 50);
    EXPECT_GE(ink.Top, 20);
    // The limits are the label's far edges, 50 + 60 = 110 and 20 + 15 = 35.
    EXPECT_LE(ink.Right, 110);
    EXPECT_LE(ink.Bottom, 35);

    // No Refresh follows, so the setter itself has to get the panel repainted before s is read
    // again. The yellow must be gone and the panel's colour visible, with the caption's ink in the
    // same place.
    label->SetTransparent(true);
    EXPECT_EQ(InkBox(s, clYellow), TRect{});
    EXPECT_EQ(s.Pixel(50, 20), 0x404040);
    EXPECT_EQ(InkBox(s, clWhite), ink);
}

}  // namespace
