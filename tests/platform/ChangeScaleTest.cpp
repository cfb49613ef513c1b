// Scaling to another density: MulDiv's rounding, ChangeScale of controls (edges, fonts, anchors,
// one alignment at the end) and a stored form read on a screen of another pixels per inch, on
// the null host.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Forms.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Streaming.h"
#include "tests/TestSupport.h"
#include "tests/platform/TestForm.h"

namespace {

using zelk_test::PrintTo;

// Used both as an input that overflows when tripled and as the limit the result must stop at.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct TMulDivRow {
    const char* Name;
    std::int64_t Number, Numerator, Denominator;
    std::int32_t Expected;
};

class MulDivCase : public ::testing::TestWithParam<TMulDivRow> {};

TEST_P(MulDivCase, RoundsHalfAwayFromZeroAndSaturates) {
    const TMulDivRow& row = GetParam();
    EXPECT_EQ(MulDiv(row.Number, row.Numerator, row.Denominator), row.Expected);
}

// 21 * 144 / 96 = 31.5 becomes 32 and -9 * 144 / 96 = -13.5 becomes -14, so halves move away from
// zero on both sides; 13 * 120 / 96 = 16.25 falls to 16. A zero denominator gives -1 rather than a
// division error, so a caller cannot tell it from a true result of -1.
INSTANTIATE_TEST_SUITE_P(
    Rows, MulDivCase,
    ::testing::Values(TMulDivRow{"Exact", 21, 192, 96, 42}, TMulDivRow{"HalfUp", 21, 144, 96, 32},
                      TMulDivRow{"NegativeHalfAwayFromZero", -9, 144, 96, -14},
                      TMulDivRow{"BelowHalfDown", 13, 120, 96, 16}, TMulDivRow{"NegativeDenominator", 10, 3, -2, -15},
                      TMulDivRow{"ZeroDenominator", 5, 1, 0, -1}, TMulDivRow{"SaturatesHigh", kMax, 3, 1, kMax},
                      TMulDivRow{"SaturatesLow", kMin, 3, 1, kMin}),
    [](const ::testing::TestParamInfo<TMulDivRow>& info) { return info.param.Name; });

// A parent with two children that touch, one of them anchored to the right edge.
class ScaledControls : public ::testing::Test {
protected:
    // The form is passed as owner of every panel, and nothing here deletes them; the raw pointers
    // are used only while the form lives.
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        parent = new TPanel(form.get());
        parent->SetParent(form.get());
        parent->SetBounds(10, 10, 200, 100);
        left = new TPanel(form.get());
        left->SetParent(parent);
        left->SetBounds(0, 0, 21, 50);
        right = new TPanel(form.get());
        right->SetParent(parent);
        // Starts at 21, exactly where the left panel ends. The odd width makes a factor of 1.5
        // land on a half.
        right->SetBounds(21, 0, 21, 50);
        anchored = new TPanel(form.get());
        anchored->SetParent(parent);
        // Its right edge is at 190 in a parent 200 wide, so the anchor has a gap of 10 to keep.
        anchored->SetBounds(150, 60, 40, 30);
        anchored->SetAnchors(TAnchors{akRight, akTop});
    }

    std::unique_ptr<TForm> form;
    TPanel* parent = nullptr;
    TPanel* left = nullptr;
    TPanel* right = nullptr;
    TPanel* anchored = nullptr;
};

TEST_F(ScaledControls, EdgesScaleSoThatNeighboursStillTouch) {
    parent->ChangeScale(3, 2);
    // The control that is scaled moves as well as grows: 10 becomes 15, the right edge 210 becomes
    // 315 and the bottom 110 becomes 165.
    EXPECT_EQ(parent->BoundsRect(), (TRect{15, 15, 315, 165}));
    // Each edge is scaled and rounded, not each size: 21 * 1.5 = 31.5 gives 32 for the left
    // panel, and the right one ends at 42 * 1.5 = 63.
    EXPECT_EQ(left->BoundsRect(), (TRect{0, 0, 32, 75}));
    // The widths are now 32 and 31 although both were 21. Rounding each width by itself would give
    // 32 twice and end at 64.
    EXPECT_EQ(right->BoundsRect(), (TRect{32, 0, 63, 75}));
}

TEST_F(ScaledControls, AnchorsHoldAgainstTheScaledParent) {
    parent->ChangeScale(2, 1);
    // The right edge 190 becomes 380 in a parent 400 wide, so the gap doubles to 20. The anchor
    // must not also shift the child while its parent is being resized by the scaling.
    EXPECT_EQ(anchored->BoundsRect(), (TRect{300, 120, 380, 180}));
    // Growing the parent afterwards moves the right-anchored child by the growth only.
    parent->SetWidth(parent->Width() + 10);
    EXPECT_EQ(anchored->BoundsRect(), (TRect{310, 120, 390, 180}));
}

TEST_F(ScaledControls, FontsOfTheirOwnScaleAndInheritedOnesFollow) {
    parent->Font()->SetHeight(-12);  // the panel's own font from now on
    // Changing the panel's font cuts it off from the form's, while its child still takes the font
    // from the panel.
    ASSERT_FALSE(parent->ParentFont());
    ASSERT_TRUE(left->ParentFont());
    parent->ChangeScale(2, 1);
    EXPECT_EQ(parent->Font()->Height(), -24);
    // An inherited font must be scaled once, through the parent. Scaling it again in the child
    // would give -48, or would turn it into a font of the child's own.
    EXPECT_EQ(left->Font()->Height(), -24);
    EXPECT_TRUE(left->ParentFont());
}

TEST_F(ScaledControls, EqualFactorsOrNoDenominatorChangeNothing) {
    // Covers a factor of one, a zero denominator and a negative one; each must leave the parent
    // and its children untouched.
    for (const auto& [m, d] : {std::pair{2, 2}, std::pair{2, 0}, std::pair{2, -1}}) {
        parent->ChangeScale(m, d);
        EXPECT_EQ(parent->BoundsRect(), (TRect{10, 10, 210, 110})) << m << "/" << d;
        EXPECT_EQ(left->BoundsRect(), (TRect{0, 0, 21, 50})) << m << "/" << d;
    }
}

// The outer size is stored, while the tests expect a client area of 963 by 606, so 8 and 34 pixels
// go to the frame. The combo box has a font of its own, which must be scaled separately from the
// form's.
constexpr std::string_view kStoredAt96 = R"(object Form1: TTestForm
  Left = 192
  Top = 114
  Width = 971
  Height = 640
  Font.Height = -11
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 21
    Height = 606
    Align = alLeft
  end
  object ComboBox1: TComboBox
    Left = 301
    Top = 47
    Width = 113
    Height = 21
    Style = csDropDownList
    Font.Height = -11
    ParentFont = False
  end
end
)";

struct TScreenRow {
    const char* Name;
    std::int32_t PixelsPerInch;
};

class FormOnScreen : public ::testing::TestWithParam<TScreenRow> {
protected:
    // The screen is shared by all tests, so its density is set before a form is created and put
    // back to 96 afterwards.
    void SetUp() override { Screen->SetPixelsPerInch(GetParam().PixelsPerInch); }
    void TearDown() override { Screen->SetPixelsPerInch(96); }

    // Uses the same rounding as the scaling itself: at 144 a height of -11 gives -16.5, hence -17.
    static std::int32_t Scaled(std::int32_t pixels) { return MulDiv(pixels, GetParam().PixelsPerInch, 96); }
};

TEST_P(FormOnScreen, ScalesFromTheStoredDensityWhileItLoads) {
    TTestForm form(nullptr);
    form.LoadFromText(kStoredAt96);
    // After loading, the form reports the density of the screen, not the stored 96.
    EXPECT_EQ(form.PixelsPerInch(), GetParam().PixelsPerInch);
    EXPECT_EQ(form.TextHeight(), Scaled(13));
    EXPECT_EQ(form.ClientWidth(), Scaled(963));
    EXPECT_EQ(form.ClientHeight(), Scaled(606));
    EXPECT_EQ(form.Left(), Scaled(192));
    EXPECT_EQ(form.Font()->Height(), Scaled(-11));
    // Aligned after scaling: the whole height of the scaled client area.
    EXPECT_EQ(form.Panel1->BoundsRect(), (TRect{0, 0, Scaled(21), Scaled(606)}));
    // 414 and 68 are the stored right and bottom edges, 301 + 113 and 47 + 21. At 120 the
    // horizontal edges become 376 and 518, a width of 142, whereas scaling the width 113 alone
    // would give 141.
    EXPECT_EQ(form.ComboBox1->BoundsRect(), (TRect{Scaled(301), Scaled(47), Scaled(414), Scaled(68)}));
    EXPECT_EQ(form.ComboBox1->Font()->Height(), Scaled(-11));
}

TEST_P(FormOnScreen, StoresItsOwnDensitySoThatReadingItBackScalesNothing) {
    TTestForm first(nullptr);
    first.LoadFromText(kStoredAt96);
    // The text now holds scaled sizes and must name the screen's density with them. If it still
    // said 96, the second form would scale again, at 120 from 1204 to 1505.
    const std::string stored = WriteComponent(&first);
    TTestForm second(nullptr);
    second.LoadFromText(stored);
    EXPECT_EQ(WriteComponent(&second), stored);
    EXPECT_EQ(second.ClientWidth(), Scaled(963));
}

// Both directions are covered: at 96 nothing changes, and at 72 the client width shrinks from 963
// to 722.
INSTANTIATE_TEST_SUITE_P(Screens, FormOnScreen,
                         ::testing::Values(TScreenRow{"AtStoredDensity", 96}, TScreenRow{"OneAndAQuarter", 120},
                                           TScreenRow{"OneAndAHalf", 144}, TScreenRow{"Double", 192},
                                           TScreenRow{"Triple", 288}, TScreenRow{"Lower", 72}),
                         [](const ::testing::TestParamInfo<TScreenRow>& info) { return info.param.Name; });

TEST(FormDensity, AFormThatStoresNoDensityIsNotScaled) {
    Screen->SetPixelsPerInch(192);
    std::string text(kStoredAt96);
    // The searched line must match the stored text exactly, with its indent and line end. If it is
    // not found, erase throws, so the test cannot run by mistake with the density still there.
    text.erase(text.find("  PixelsPerInch = 96\n"), std::string_view("  PixelsPerInch = 96\n").size());
    TTestForm form(nullptr);
    form.LoadFromText(text);
    // Put back before the checks, so the form's 192 below is a value it kept and not one read from
    // the screen at that moment.
    Screen->SetPixelsPerInch(96);
    EXPECT_EQ(form.ClientWidth(), 963);
    EXPECT_EQ(form.PixelsPerInch(), 192);
}

}  // namespace
