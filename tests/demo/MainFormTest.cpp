/*
 * Drives the demo window through simulated user input and checks what its handlers write to the
 * four rulers. MainFormTest builds a fresh window for a test and fills two records: rebuilt, with
 * a ruler's name for each rebuild, and errors, with the exceptions that reached the application.
 * Mouse input goes to Panel2 in its client coordinates, other input to the combo boxes and check
 * boxes. Rulers 1 and 3 are horizontal and share one start value; rulers 2 and 4 are vertical and
 * share another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/demo/MainFormFixture.h"
#include "tests/ruler/TextOutRecorder.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// Units per pixel at zoom "100" in centimetres on a 96 ppi screen.
constexpr double kCmPerPixel = 2.54 / 96;

TEST_F(MainFormTest, StartStateAfterLoadingTheStoredForm) {
    EXPECT_EQ(form->Caption(), "ZelkGraphicRuler Demo");
    EXPECT_EQ(form->ClientWidth(), 963);
    EXPECT_EQ(form->ClientHeight(), 606);
    EXPECT_EQ(form->WindowState(), wsMaximized);

    struct TExpected {
        TZelkGraphicRuler* Ruler;
        TRulerKind Kind;
        TRect Bounds;
        std::int32_t IdentStart;
    };
    // The panel starts at (21, 21). The horizontal rulers begin at x 0 and need an indent of 21 to
    // start their scales level with it; the vertical ones already begin at y 21 and need none.
    const TExpected rulers[] = {
        {form->ZelkGraphicRuler1, rkTop, Rect(0, 0, 963, 21), 21},
        {form->ZelkGraphicRuler2, rkLeft, Rect(0, 21, 21, 585), 0},
        {form->ZelkGraphicRuler3, rkBottom, Rect(0, 585, 963, 606), 21},
        {form->ZelkGraphicRuler4, rkRight, Rect(942, 21, 963, 585), 0},
    };
    for (const TExpected& e : rulers) {
        SCOPED_TRACE(e.Ruler->Name());
        EXPECT_EQ(e.Ruler->Kind(), e.Kind);
        EXPECT_EQ(e.Ruler->BoundsRect(), e.Bounds);
        EXPECT_EQ(e.Ruler->IdentStart(), e.IdentStart);
        EXPECT_EQ(e.Ruler->ScaleFactor(), 5.0);
        EXPECT_EQ(e.Ruler->Measure(), rmCm);
        EXPECT_EQ(e.Ruler->MeasureFactor(), 2.54);
        EXPECT_EQ(e.Ruler->MeasureText(), "cm");
        EXPECT_TRUE(e.Ruler->MeasureVisible());
        EXPECT_FALSE(e.Ruler->Opposite());
        EXPECT_EQ(e.Ruler->StartPos(), 0.0);
        EXPECT_EQ(e.Ruler->Track()->Position(), 0);
        EXPECT_EQ(e.Ruler->Buffer()->Width(), e.Bounds.Width());
    }
    // The track lines meet the pointer only while the panel starts where the scales do.
    EXPECT_EQ(form->Panel2->BoundsRect(), Rect(21, 21, 942, 585));
    EXPECT_EQ(form->Panel2->Left(), form->ZelkGraphicRuler1->IdentStart());
    EXPECT_EQ(form->Panel2->Color(), 0x404040);

    EXPECT_EQ(form->ComboBox1->Text(), "20");
    EXPECT_EQ(form->ComboBox1->Items()->Count(), 8);
    EXPECT_EQ(form->ComboBox2->Text(), "cm");
    EXPECT_EQ(form->ComboBox2->Items()->Count(), 5);
    EXPECT_FALSE(form->CheckBox1->Checked());
    EXPECT_TRUE(form->CheckBox2->Checked());
    EXPECT_EQ(form->Label1->Caption(), "Scale (%)");
    EXPECT_EQ(form->Label3->Caption(), "Measure");
    EXPECT_EQ(form->Label1->Parent(), form->Panel2);
}

// ---- Zoom ----

struct TZoomCase {
    const char* Name;
    const char* Item;
    double Scale;
};

// MainFormTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class ZoomItem : public MainFormTest, public ::testing::WithParamInterface<TZoomCase> {};

TEST_P(ZoomItem, WritesHundredOverTheItemToEveryRulerAndKeepsStartPos) {
    // A drag of 50 right and 20 up moves both start values off 0, so that a handler resetting them
    // would be noticed.
    Press(100, 100);
    Move(150, 80);
    Release(150, 80);
    std::vector<double> starts;
    for (TZelkGraphicRuler* r : Rulers()) starts.push_back(r->StartPos());

    SelectZoom(GetParam().Item);
    // A handler's exception ends up in errors instead of reaching the test, so it is checked
    // before the values. The message, and with it front(), is evaluated just when the check fails,
    // so an empty list is not read.
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(Rulers()[i]->Name());
        // Dividing 100 by the item gives the double nearest to the quotient, as the literal does:
        // 100 / 500 equals 0.2 to the last bit.
        EXPECT_EQ(Rulers()[i]->ScaleFactor(), GetParam().Scale);  // exactly
        EXPECT_EQ(Rulers()[i]->StartPos(), starts[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryItem, ZoomItem,
                         ::testing::Values(TZoomCase{"Item1", "1", 100.0}, TZoomCase{"Item10", "10", 10.0},
                                           TZoomCase{"Item20", "20", 5.0}, TZoomCase{"Item50", "50", 2.0},
                                           TZoomCase{"Item100", "100", 1.0}, TZoomCase{"Item200", "200", 0.5},
                                           TZoomCase{"Item500", "500", 0.2}, TZoomCase{"Item1000", "1000", 0.1}),
                         zelk_test::RowName{});

struct TBadZoomCase {
    const char* Name;
    const char* Item;
    const char* Message;
};

class BadZoomItem : public MainFormTest, public ::testing::WithParamInterface<TBadZoomCase> {};

TEST_P(BadZoomItem, IsReportedAndChangesNoRuler) {
    form->ComboBox1->Items()->Add(GetParam().Item);
    rebuilt.clear();
    SelectZoom(GetParam().Item);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], GetParam().Message);
    // The item must be converted and divided before the first ruler is written, so that a failure
    // leaves the four in step at 5.0.
    EXPECT_TRUE(rebuilt.empty());
    for (TZelkGraphicRuler* r : Rulers()) EXPECT_EQ(r->ScaleFactor(), 5.0);
}

// 4294967296 is 2 to the power 32; cut to 32 bits it would be 0 and give the division message
// instead of the conversion one.
INSTANTIATE_TEST_SUITE_P(
    NotAPercentage, BadZoomItem,
    ::testing::Values(TBadZoomCase{"NotANumber", "abc", "'abc' is not a valid integer value"},
                      TBadZoomCase{"Zero", "0", "Floating point division by zero"},
                      TBadZoomCase{"BeyondInt32", "4294967296", "'4294967296' is not a valid integer value"}),
    zelk_test::RowName{});

// ---- Unit ----

struct TUnitCase {
    const char* Name;
    const char* Item;
    TRulerMeasure Measure;
    // Units to the inch: 25.4 mm, 2.54 cm, 0.0254 m or 1 in; the pixel row has 0.0.
    double Factor;
    const char* Caption;
};

class UnitItem : public MainFormTest, public ::testing::WithParamInterface<TUnitCase> {};

TEST_P(UnitItem, SetsMeasureFactorAndCaptionOfEveryRulerAndKeepsStartPos) {
    // At zoom 100 in centimetres the drag leaves the horizontal rulers at -30 * 2.54 / 96 =
    // -0.79375 and the vertical ones at about -1.0583. The unequal distances would show up a
    // mix-up of the two directions.
    SelectZoom("100");
    Press(0, 0);
    Move(30, 40);
    Release(30, 40);
    const double top = form->ZelkGraphicRuler1->StartPos();
    const double left = form->ZelkGraphicRuler2->StartPos();

    form->ComboBox2->SelectByUser(form->ComboBox2->Items()->IndexOf(GetParam().Item));
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (TZelkGraphicRuler* r : Rulers()) {
        SCOPED_TRACE(r->Name());
        EXPECT_EQ(r->Measure(), GetParam().Measure);
        EXPECT_EQ(r->MeasureFactor(), GetParam().Factor);
        EXPECT_EQ(r->MeasureText(), GetParam().Caption);
    }
    // The start value is kept as a bare number and not converted: -0.79375 in centimetres stays
    // -0.79375 in millimetres.
    EXPECT_EQ(form->ZelkGraphicRuler1->StartPos(), top);
    EXPECT_EQ(form->ZelkGraphicRuler3->StartPos(), top);
    EXPECT_EQ(form->ZelkGraphicRuler2->StartPos(), left);
    EXPECT_EQ(form->ZelkGraphicRuler4->StartPos(), left);
}

INSTANTIATE_TEST_SUITE_P(EveryItem, UnitItem,
                         ::testing::Values(TUnitCase{"Mm", "mm", rmMm, 25.4, "mm"},
                                           TUnitCase{"Cm", "cm", rmCm, 2.54, "cm"},
                                           TUnitCase{"Meter", "meter", rmM, 0.0254, "m"},
                                           TUnitCase{"Inch", "inch", rmInch, 1.0, "in"},
                                           TUnitCase{"Pixel", "pixel", rmPixel, 0.0, "px"}),
                         zelk_test::RowName{});

TEST_F(MainFormTest, UnitIndexOutsideTheListChangesNothing) {
    // -1 stands for no selection, and 5 is one past the last of the five items, 0 to 4.
    for (const int index : {-1, 5}) {
        form->ComboBox2->SetItemIndex(index);
        rebuilt.clear();
        // Called directly, so the test does not depend on SetItemIndex raising the change event.
        // The clear above drops whatever setting the index may itself have rebuilt.
        form->ComboBox2Change(form->ComboBox2);
        EXPECT_TRUE(rebuilt.empty());
        for (TZelkGraphicRuler* r : Rulers()) {
            EXPECT_EQ(r->Measure(), rmCm);
            EXPECT_EQ(r->MeasureText(), "cm");
        }
    }
}

// ---- Order in which each control's handler rewrites the rulers ----

struct TOrderCase {
    const char* Name;
    // Rows are made before the fixture has a window, so the action is held as a function and run
    // on the test's own form.
    std::function<void(TForm1&)> Act;
    std::vector<std::string> Rebuilds;
};

class HandlerOrder : public MainFormTest, public ::testing::WithParamInterface<TOrderCase> {};

TEST_P(HandlerOrder, RebuildsTheRulersInTheWindowsOrder) {
    rebuilt.clear();
    GetParam().Act(*form);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(rebuilt, GetParam().Rebuilds);
}

const std::string R1 = "ZelkGraphicRuler1", R2 = "ZelkGraphicRuler2", R3 = "ZelkGraphicRuler3",
                  R4 = "ZelkGraphicRuler4";

// A unit choice rebuilds the rulers in two full passes, not twice in a row per ruler. Opposite and
// the drag go by direction, the horizontal pair 1 and 3 before the vertical pair 2 and 4. The
// press in the drag row adds no entry of its own.
INSTANTIATE_TEST_SUITE_P(
    EveryControl, HandlerOrder,
    ::testing::Values(
        TOrderCase{"Zoom", [](TForm1& f) { f.ComboBox1->SelectByUser(4); }, {R1, R2, R3, R4}},
        TOrderCase{"UnitThenCaption", [](TForm1& f) { f.ComboBox2->SelectByUser(3); },
                   {R1, R2, R3, R4, R1, R2, R3, R4}},
        TOrderCase{"Opposite", [](TForm1& f) { f.CheckBox1->ClickByUser(); }, {R1, R3, R2, R4}},
        TOrderCase{"MeasureText", [](TForm1& f) { f.CheckBox2->ClickByUser(); }, {R1, R2, R3, R4}},
        TOrderCase{"DragStep",
                   [](TForm1& f) {
                       DeliverMouseDown(f.Panel2, mbLeft, {}, 5, 5);
                       DeliverMouseMove(f.Panel2, {}, 9, 5);
                   },
                   {R1, R3, R2, R4}}),
    zelk_test::RowName{});

// ---- Check boxes ----

TEST_F(MainFormTest, OppositeFollowsItsBoxBothWaysAndLeavesStartPos) {
    for (const bool expected : {true, false}) {
        form->CheckBox1->ClickByUser();
        EXPECT_EQ(form->CheckBox1->Checked(), expected);
        for (TZelkGraphicRuler* r : Rulers()) {
            EXPECT_EQ(r->Opposite(), expected) << r->Name();
            EXPECT_EQ(r->StartPos(), 0.0) << r->Name();
        }
    }
}

TEST_F(MainFormTest, MeasureTextBoxHidesAndShowsEveryCaption) {
    // Unlike CheckBox1 this box is loaded checked, so the first click turns the captions off.
    for (const bool expected : {false, true}) {
        form->CheckBox2->ClickByUser();
        EXPECT_EQ(form->CheckBox2->Checked(), expected);
        for (TZelkGraphicRuler* r : Rulers()) EXPECT_EQ(r->MeasureVisible(), expected) << r->Name();
    }
}

// In millimetres the top ruler's last number, 1200, lies where the caption "mm" is written; with
// both it would read "120mm". While the caption shows, the number is left out.
TEST_F(MainFormTest, NumberUnderTheCaptionIsLeftOutWhileTheCaptionShows) {
    form->ComboBox2->SelectByUser(form->ComboBox2->Items()->IndexOf("mm"));
    TZelkGraphicRuler* top = form->ZelkGraphicRuler1;
    // The two kinds of text are told apart by font quality: numbers have PROOF_QUALITY, the
    // caption ANTIALIASED_QUALITY. The strings are copied, so the list outlives the recorder.
    const auto numbers = [](const TTextOutRecorder& texts) {
        std::vector<std::string> found;
        for (const TTextOut* number : texts.WithQuality(PROOF_QUALITY)) found.push_back(number->Text);
        return found;
    };

    std::vector<std::string> withCaption;
    {
        // Made after the unit change, to hold the text of the one rebuild below; the block ends it
        // before the second recorder is made.
        TTextOutRecorder shown;
        top->RebuildBuffer();
        const std::vector<const TTextOut*> captions = shown.WithQuality(ANTIALIASED_QUALITY);
        ASSERT_EQ(captions.size(), 1u);
        EXPECT_EQ(captions[0]->Text, "mm");
        for (const TTextOut* number : shown.WithQuality(PROOF_QUALITY)) {
            EXPECT_FALSE(Overlap(CellOf(*number), CellOf(*captions[0]))) << number->Text;
        }
        withCaption = numbers(shown);
    }
    ASSERT_FALSE(withCaption.empty());
    EXPECT_EQ(withCaption.back(), "1100");

    form->CheckBox2->ClickByUser();
    // Made after the click because the click rebuilds the rulers itself; if that pass were
    // recorded too, the numbers would be listed twice.
    TTextOutRecorder hidden;
    top->RebuildBuffer();
    EXPECT_TRUE(hidden.WithQuality(ANTIALIASED_QUALITY).empty());
    // The expected list is the earlier one plus 1200, so hiding the caption must bring back that
    // number and change no other.
    withCaption.push_back("1200");
    EXPECT_EQ(numbers(hidden), withCaption);
}

// ---- Drag and track lines ----

struct TDragCase {
    const char* Name;
    bool Opposite;
    TMouseButton Button;
    std::vector<TPoint> Path;  // press at the first point, then a move to each of the others
    double PixelsX;            // the whole way, in pixels, that the scales must follow
    double PixelsY;
};

class DragStep : public MainFormTest, public ::testing::WithParamInterface<TDragCase> {};

TEST_P(DragStep, ScrollsEveryRulerWithThePointerAndMovesTheTracks) {
    const TDragCase& c = GetParam();
    // At zoom 100 the scale factor is 1, so a pixel is worth kCmPerPixel and the expected values
    // need no further factor.
    SelectZoom("100");
    if (c.Opposite) form->CheckBox1->ClickByUser();
    Press(c.Path.front().X, c.Path.front().Y, c.Button);
    for (std::size_t i = 1; i < c.Path.size(); ++i) Move(c.Path[i].X, c.Path[i].Y);
    ASSERT_TRUE(errors.empty()) << errors.front();

    // Counting forward the start value falls as the scale moves right; counting backward it rises.
    const double sign = c.Opposite ? 1.0 : -1.0;
    const double top = form->ZelkGraphicRuler1->StartPos();
    const double left = form->ZelkGraphicRuler2->StartPos();
    // Ten pixels right give about -0.26458 counting forward and +0.26458 counting backward. The
    // tolerance allows for rounding as several steps add up.
    EXPECT_NEAR(top, sign * c.PixelsX * kCmPerPixel, 1e-12);
    EXPECT_NEAR(left, sign * c.PixelsY * kCmPerPixel, 1e-12);
    EXPECT_EQ(form->ZelkGraphicRuler3->StartPos(), top);
    EXPECT_EQ(form->ZelkGraphicRuler4->StartPos(), left);

    const TPoint last = c.Path.back();
    // Tracks take the last pointer position itself, not the distance dragged, and no indent is
    // added.
    EXPECT_EQ(form->ZelkGraphicRuler1->Track()->Position(), last.X);
    EXPECT_EQ(form->ZelkGraphicRuler3->Track()->Position(), last.X);
    EXPECT_EQ(form->ZelkGraphicRuler2->Track()->Position(), last.Y);
    EXPECT_EQ(form->ZelkGraphicRuler4->Track()->Position(), last.Y);
}

// StepsAddUp goes through x 50, 60, 40, 41 and y 50, 45, 70, 71, so the sums are 10 - 20 + 1 = -9
// and -5 + 25 + 1 = 21. The captured row ends at negative panel coordinates, and scales and tracks
// must still follow.
INSTANTIATE_TEST_SUITE_P(
    BothDirections, DragStep,
    ::testing::Values(TDragCase{"TenRight", false, mbLeft, {{100, 100}, {110, 100}}, 10, 0},
                      TDragCase{"TenRightOpposite", true, mbLeft, {{100, 100}, {110, 100}}, 10, 0},
                      TDragCase{"TenDown", false, mbLeft, {{100, 100}, {100, 110}}, 0, 10},
                      TDragCase{"TenDownOpposite", true, mbLeft, {{100, 100}, {100, 110}}, 0, 10},
                      TDragCase{"StepsAddUp", false, mbLeft, {{50, 50}, {60, 45}, {40, 70}, {41, 71}}, -9, 21},
                      TDragCase{"CapturedOutsideThePanel", false, mbLeft, {{10, 10}, {-30, -20}}, -40, -30},
                      TDragCase{"RightButton", false, mbRight, {{100, 100}, {90, 120}}, -10, 20},
                      TDragCase{"MiddleButtonOpposite", true, mbMiddle, {{100, 100}, {125, 95}}, 25, -5}),
    zelk_test::RowName{});

TEST_F(MainFormTest, TenPixelStepAtFullSizeIsTenPixelsOfCentimetres) {
    SelectZoom("100");
    Press(100, 100);
    Move(110, 100);
    EXPECT_DOUBLE_EQ(form->ZelkGraphicRuler1->StartPos(), -(10 * 2.54 / 96));
    EXPECT_NEAR(form->ZelkGraphicRuler1->StartPos(), -0.2646, 1e-4);
}

TEST_F(MainFormTest, HorizontalStepStillRewritesTheVerticalRulers) {
    Press(100, 100);
    rebuilt.clear();
    Move(110, 100);
    EXPECT_EQ(rebuilt, (std::vector<std::string>{R1, R3, R2, R4}));
    EXPECT_EQ(form->ZelkGraphicRuler2->StartPos(), 0.0);
    // -0.0 compares equal to 0.0, so the line above cannot tell them apart. The sign bit shows
    // that a step of zero pixels did not leave a negative zero.
    EXPECT_FALSE(std::signbit(form->ZelkGraphicRuler2->StartPos()));
}

struct TIdleMoveCase {
    const char* Name;
    std::function<void(TForm1&)> Before;
};

class MoveWithoutDrag : public MainFormTest, public ::testing::WithParamInterface<TIdleMoveCase> {};

TEST_P(MoveWithoutDrag, MovesTheTracksAndLeavesStartPos) {
    GetParam().Before(*form);
    rebuilt.clear();
    Move(300, 200);
    // A track line moves without a ruler rebuild, so an idle move leaves the list empty although
    // four positions change.
    EXPECT_TRUE(rebuilt.empty());
    for (TZelkGraphicRuler* r : Rulers()) EXPECT_EQ(r->StartPos(), 0.0) << r->Name();
    EXPECT_EQ(form->ZelkGraphicRuler1->Track()->Position(), 300);
    EXPECT_EQ(form->ZelkGraphicRuler3->Track()->Position(), 300);
    EXPECT_EQ(form->ZelkGraphicRuler2->Track()->Position(), 200);
    EXPECT_EQ(form->ZelkGraphicRuler4->Track()->Position(), 200);
}

INSTANTIATE_TEST_SUITE_P(
    Idle, MoveWithoutDrag,
    ::testing::Values(TIdleMoveCase{"NoPress", [](TForm1&) {}},
                      TIdleMoveCase{"AfterLeftRelease",
                                    [](TForm1& f) {
                                        DeliverMouseDown(f.Panel2, mbLeft, {}, 300, 200);
                                        DeliverMouseUp(f.Panel2, mbLeft, {}, 300, 200);
                                    }},
                      TIdleMoveCase{"AfterRightRelease",
                                    [](TForm1& f) {
                                        DeliverMouseDown(f.Panel2, mbRight, {}, 300, 200);
                                        DeliverMouseUp(f.Panel2, mbRight, {}, 300, 200);
                                    }}),
    zelk_test::RowName{});

TEST_F(MainFormTest, TrackPositionsAreNotClamped) {
    // The panel is 921 by 564 pixels, so both values lie far outside it and must arrive unchanged.
    Move(-5000, 100000);
    EXPECT_EQ(form->ZelkGraphicRuler1->Track()->Position(), -5000);
    EXPECT_EQ(form->ZelkGraphicRuler2->Track()->Position(), 100000);
}

TEST_F(MainFormTest, PointerOverALabelLeavesTheTracks) {
    Move(10, 10);
    const TRect label = form->Label1->BoundsRect();
    // The bounds are in panel coordinates because the panel is the label's parent, so this point
    // lies just inside the label. The tracks must keep the 10 of the move before.
    Move(label.Left + 2, label.Top + 2);
    EXPECT_EQ(form->ZelkGraphicRuler1->Track()->Position(), 10);
    EXPECT_EQ(form->ZelkGraphicRuler2->Track()->Position(), 10);
}

TEST_F(MainFormTest, ExtremePointerJumpsNeitherTrapNorLeaveFiniteValues) {
    Press(INT32_MIN, INT32_MAX);
    // The way is 4294967295 pixels right and as many up, more than a 32-bit integer holds.
    // Subtracting the coordinates in that type would overflow, which is undefined for signed
    // integers in C++.
    Move(INT32_MAX, INT32_MIN);
    ASSERT_TRUE(errors.empty()) << errors.front();
    for (TZelkGraphicRuler* r : Rulers()) EXPECT_TRUE(std::isfinite(r->StartPos())) << r->Name();
}

}  // namespace
