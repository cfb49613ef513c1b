// The real zelk-demo on Qt's offscreen platform, driven by scripts as a user would drive it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/DemoRun.h"
#include "tests/e2e/SavedForm.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// Top, left, bottom, right.
const std::array<std::string, 4> kRulers{"ZelkGraphicRuler1", "ZelkGraphicRuler2", "ZelkGraphicRuler3",
                                         "ZelkGraphicRuler4"};
// Runs the demo program with scripts or raw options and judges it from outside, by its exit code,
// output, screenshot and saved form. Most tests go through RunOk, which insists on a clean run and
// gives back the parsed form; tests of refused scripts and options call the runner directly.
// Pictures are compared pixel by pixel inside bands worked out from the layout constants, so a
// change to the window's design has to be carried into them. These names are copied from kRulers,
// which must therefore be defined above them.
const std::string kTop = kRulers[0], kLeft = kRulers[1], kBottom = kRulers[2], kRight = kRulers[3];

// Layout of the designed 963 x 606 client area: rulers 21 pixels thick around the panel.
constexpr int kThickness = 21;
// Script positions on Panel2 count from the panel's corner, which lies 21 pixels in from the left
// and the top. The script point (300, 200) is therefore (321, 221) in a screenshot.
constexpr int kClientWidth = 963;
constexpr int kClientHeight = 606;

// Centimetres per pixel at zoom "100" on the offscreen screen's 96 pixels per inch.
constexpr double kCmPerPixel = 2.54 / 96;

// Each test gets its own runner and starts the program afresh for every script, so no window state
// passes from one run to the next.
class DemoE2E : public ::testing::Test {
protected:
    // Runs the script and insists on a clean finish with both outputs written.
    TSavedForm RunOk(const std::vector<std::string>& script, QImage* shot = nullptr) {
        TDemoRun run = runner.Run(script);
        // An ASSERT cannot stand in a function that returns a value. A missing form therefore ends
        // the test by the exception below, while a wrong exit code alone is recorded and the test
        // goes on.
        EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
        if (!run.Form) throw std::runtime_error("no saved form; stderr: " + run.Stderr);
        if (shot != nullptr) *shot = run.Screenshot;
        return TSavedForm(*run.Form);
    }

    // A StartPos missing from the form reads as 0.0, the value the rulers have at the start. Tests
    // that must tell a missing value from a stored one use Value instead.
    static double StartPos(const TSavedForm& form, const std::string& ruler) {
        return form.Number(ruler, "StartPos", 0.0);
    }

    TDemoRunner runner;
};

// How many pixels of a ruler's band differ between two screenshots in column x (horizontal
// rulers) or row y (vertical ones); band is the ruler's rectangle.
int DifferencesAlong(const QImage& a, const QImage& b, const QRect& band, bool column, int at) {
    int count = 0;
    const int from = column ? band.top() : band.left();
    const int to = column ? band.bottom() : band.right();
    // QRect's bottom() and right() are the last pixels inside the rectangle, so the loop includes
    // them. Across a band of 21 pixels the count runs from 0 to 21.
    for (int i = from; i <= to; ++i) {
        const QPoint p = column ? QPoint(at, i) : QPoint(i, at);
        if (a.pixel(p) != b.pixel(p)) ++count;
    }
    return count;
}

// The top and bottom bands take the full width with the corners. The side bands lie between them,
// from row 21 to row 584, which is 606 - 2 * 21 = 564 rows.
const QRect kTopBand(0, 0, kClientWidth, kThickness);
const QRect kBottomBand(0, kClientHeight - kThickness, kClientWidth, kThickness);
const QRect kLeftBand(0, kThickness, kThickness, kClientHeight - 2 * kThickness);
const QRect kRightBand(kClientWidth - kThickness, kThickness, kThickness, kClientHeight - 2 * kThickness);

TEST_F(DemoE2E, StartState) {
    QImage shot;
    // An empty script shows the window as it starts, before any input.
    const TSavedForm form = RunOk({}, &shot);
    ASSERT_EQ(shot.size(), QSize(kClientWidth, kClientHeight));
    for (const std::string& r : kRulers) {
        SCOPED_TRACE(r);
        // The start zoom is item "20", and 100 / 20 gives 5.0.
        EXPECT_EQ(form.Value(r, "ScaleFactor"), "5.0");
        EXPECT_EQ(form.Value(r, "Measure"), "rmCm");
        EXPECT_EQ(form.Value(r, "MeasureText"), "cm");
        // std::nullopt means that the form has no such line. These properties still have the
        // values that are left out when a form is written.
        EXPECT_EQ(form.Value(r, "StartPos"), std::nullopt);
        EXPECT_EQ(form.Value(r, "Opposite"), std::nullopt);
        EXPECT_EQ(form.Value(r, "MeasureVisible"), std::nullopt);
        EXPECT_EQ(form.Value(r, "Track.Position"), std::nullopt);
    }
    // Both indexes count from 0, so 2 is "20" in the zoom list and 1 is "cm" in the unit list.
    EXPECT_EQ(form.Value("ComboBox1", "ItemIndex"), "2");
    EXPECT_EQ(form.Value("ComboBox2", "ItemIndex"), "1");
    EXPECT_EQ(form.Value("CheckBox1", "State"), std::nullopt);
    EXPECT_EQ(form.Value("CheckBox2", "State"), "cbChecked");

    // The dark panel, and the rulers' light blends around it.
    EXPECT_EQ(QColor(shot.pixel(600, 400)), QColor(0x40, 0x40, 0x40));
    // One point in each band: top, left, bottom (rows 585 to 605) and right (columns 942 to 962).
    for (const QPoint p : {QPoint(500, 10), QPoint(10, 300), QPoint(500, 595), QPoint(952, 300)}) {
        const QColor c(shot.pixel(p));
        EXPECT_GT(c.blue(), 200) << p.x() << "," << p.y();
        EXPECT_GT(c.blue(), c.red()) << p.x() << "," << p.y();
    }
    // The lists and check boxes are drawn over the panel.
    EXPECT_NE(QColor(shot.pixel(21 + 360, 21 + 58)), QColor(0x40, 0x40, 0x40));
}

TEST_F(DemoE2E, MoveWithoutPressMovesTheTrackLinesOnly) {
    QImage before, after;
    RunOk({}, &before);
    const TSavedForm form = RunOk({"move Panel2 300 200"}, &after);
    // A move with no button held must not scroll, so every start position stays at 0.
    for (const std::string& r : kRulers) EXPECT_EQ(StartPos(form, r), 0.0) << r;
    EXPECT_EQ(form.Value(kTop, "Track.Position"), "300");
    EXPECT_EQ(form.Value(kBottom, "Track.Position"), "300");
    EXPECT_EQ(form.Value(kLeft, "Track.Position"), "200");
    EXPECT_EQ(form.Value(kRight, "Track.Position"), "200");

    // Each line leaves the panel's edge and passes through the pointer.
    const int x = kThickness + 300, y = kThickness + 200;
    // The first four probes look where the lines should now be. The last two look at pixel 21, the
    // panel's edge, where the lines stood at position 0 before the move.
    for (const auto& [band, column, at] :
         {std::tuple{kTopBand, true, x}, std::tuple{kBottomBand, true, x}, std::tuple{kLeftBand, false, y},
          std::tuple{kRightBand, false, y}, std::tuple{kTopBand, true, kThickness},
          std::tuple{kLeftBand, false, kThickness}}) {
        // A line crosses much of the band's 21 pixels, so more than 5 must differ; a changed pixel
        // or two would not count as a line.
        EXPECT_GT(DifferencesAlong(before, after, band, column, at), 5) << band.x() << "," << band.y() << " at " << at;
    }
    // Away from the old and the new line the ruler must look the same, which shows that its scale
    // did not move.
    EXPECT_EQ(DifferencesAlong(before, after, kTopBand, true, x + 40), 0);
}

// The shift, within +-limit pixels, that best lays row y of a onto row y of b between columns
// from and to.
int BestShift(const QImage& a, const QImage& b, int y0, int y1, int from, int to, int limit) {
    // Nothing here clips to the pictures, so the caller must leave room: from - limit may not be
    // below 0, and to + limit may not pass the width. The call below reads columns 80 to 619 of b,
    // well within 963. A count of -1 means that no shift has been tried yet.
    int best = 0, bestMismatches = -1;
    for (int s = -limit; s <= limit; ++s) {
        int mismatches = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = from; x < to; ++x) mismatches += a.pixel(x, y) != b.pixel(x + s, y) ? 1 : 0;
        // The comparison is strict, so of several equally good shifts the first one tried wins,
        // which is the one furthest to the left.
        if (bestMismatches < 0 || mismatches < bestMismatches) {
            best = s;
            bestMismatches = mismatches;
        }
    }
    return best;
}

// Dx and Dy are the pointer's way during the drag in panel pixels, with positive values to the
// right and down.
struct TDragCase {
    const char* Name;
    bool Opposite;
    int Dx;
    int Dy;
};

class DragStep : public DemoE2E, public ::testing::WithParamInterface<TDragCase> {};

TEST_P(DragStep, ScrollsAllFourRulersWithThePointer) {
    const TDragCase& c = GetParam();
    // At item "100" the scale factor is 1.0, so one dragged pixel is exactly kCmPerPixel and the
    // expected positions need no further factor.
    std::vector<std::string> setup{"select ComboBox1 100"};
    if (c.Opposite) setup.push_back("click CheckBox1");
    // The track lines stand at the same place in both pictures, off the compared stretch.
    std::vector<std::string> still = setup, dragged = setup;
    still.push_back("move Panel2 700 500");
    // The release is given at (700, 500), far from the last move. The expected scroll is Dx and Dy
    // alone, so a release that scrolled to its own position would fail the test.
    dragged.insert(dragged.end(), {"press Panel2 left 300 200",
                                   "move Panel2 " + std::to_string(300 + c.Dx) + " " + std::to_string(200 + c.Dy),
                                   "release Panel2 left 700 500", "move Panel2 700 500"});
    QImage before, after;
    RunOk(still, &before);
    const TSavedForm form = RunOk(dragged, &after);

    // Normally the start value falls as the pointer goes right: 10 pixels give -10 * 2.54 / 96,
    // about -0.2646 cm. With Opposite the scale runs the other way and the sign turns round.
    const double sign = c.Opposite ? 1.0 : -1.0;
    // The tolerance leaves room just for rounding in the last digits of a double. An error of one
    // pixel would be about 0.026.
    EXPECT_NEAR(StartPos(form, kTop), sign * c.Dx * kCmPerPixel, 1e-15);
    EXPECT_NEAR(StartPos(form, kLeft), sign * c.Dy * kCmPerPixel, 1e-15);
    // The stored texts are compared, so facing rulers must agree to the last digit.
    EXPECT_EQ(form.Value(kBottom, "StartPos"), form.Value(kTop, "StartPos"));
    EXPECT_EQ(form.Value(kRight, "StartPos"), form.Value(kLeft, "StartPos"));

    // The ticks and numbers of the top ruler now lie Dx pixels further along (within the pixel
    // that the truncating mapping may lose).
    if (c.Dx != 0) {
        // Rows 2 to 18 leave out the ruler's border rows. Columns 100 to 599 stay clear of the
        // track line at 721, and the limit of 20 covers the longest drag, 12 pixels. The shift has
        // the sign of Dx with Opposite too, since the scale follows the pointer either way.
        const int shift = BestShift(before, after, 2, kThickness - 2, 100, 600, 20);
        EXPECT_LE(std::abs(shift - c.Dx), 1) << "shift " << shift;
    }
}

// The second pair of moves has different lengths and signs on the two axes, so a mix-up of x and y
// would be noticed.
INSTANTIATE_TEST_SUITE_P(BothDirections, DragStep,
                         ::testing::Values(TDragCase{"Right", false, 10, 0}, TDragCase{"RightOpposite", true, 10, 0},
                                           TDragCase{"LeftAndDown", false, -12, 7},
                                           TDragCase{"LeftAndDownOpposite", true, -12, 7}),
                         zelk_test::RowName{});

// Index is the item's place in the list counted from 0, and Scale is 100 divided by the item's
// number: "500" gives 0.2.
struct TZoomCase {
    const char* Name;
    const char* Item;
    int Index;
    double Scale;
};

class ZoomItem : public DemoE2E, public ::testing::WithParamInterface<TZoomCase> {};

TEST_P(ZoomItem, SetsTheScaleOfAllFourRulers) {
    const TSavedForm form = RunOk({std::string("select ComboBox1 ") + GetParam().Item});
    // Compared exactly, so 0.2 and 0.1 must read back from the form's text as the same doubles.
    // The default 0.0 equals none of the scales and makes a missing value fail.
    for (const std::string& r : kRulers) EXPECT_EQ(form.Number(r, "ScaleFactor", 0.0), GetParam().Scale) << r;
    EXPECT_EQ(form.Value("ComboBox1", "ItemIndex"), std::to_string(GetParam().Index));
}

INSTANTIATE_TEST_SUITE_P(EveryItem, ZoomItem,
                         ::testing::Values(TZoomCase{"Item1", "1", 0, 100.0}, TZoomCase{"Item10", "10", 1, 10.0},
                                           TZoomCase{"Item20", "20", 2, 5.0}, TZoomCase{"Item50", "50", 3, 2.0},
                                           TZoomCase{"Item100", "100", 4, 1.0}, TZoomCase{"Item200", "200", 5, 0.5},
                                           TZoomCase{"Item500", "500", 6, 0.2},
                                           TZoomCase{"Item1000", "1000", 7, 0.1}),
                         zelk_test::RowName{});

// Factor is the number of units in an inch, such as 25.4 for millimetres. The pixel row has 0.0,
// as a pixel has no fixed length.
struct TUnitCase {
    const char* Name;
    const char* Item;
    const char* Measure;
    double Factor;
    const char* Caption;
};

class UnitItem : public DemoE2E, public ::testing::WithParamInterface<TUnitCase> {};

TEST_P(UnitItem, SetsUnitAndCaptionOfAllFourRulersAndKeepsStartPos) {
    const TUnitCase& c = GetParam();
    // The drag comes before the unit is chosen, so the rulers hold a start position other than 0
    // when the unit changes.
    const TSavedForm form = RunOk({"select ComboBox1 100", "press Panel2 left 100 100", "move Panel2 110 100",
                                   "release Panel2 left 110 100", std::string("select ComboBox2 ") + c.Item});
    for (const std::string& r : kRulers) {
        SCOPED_TRACE(r);
        EXPECT_EQ(form.Value(r, "Measure"), c.Measure);
        // The default is 0.0, so the pixel row passes both when the factor is stored as zero and
        // when it is left out.
        EXPECT_EQ(form.Number(r, "MeasureFactor", 0.0), c.Factor);
        EXPECT_EQ(form.Value(r, "MeasureText"), c.Caption);
    }
    // The number stays and is now read in the new unit.
    EXPECT_NEAR(StartPos(form, kTop), -10 * kCmPerPixel, 1e-15);
    EXPECT_EQ(form.Value(kBottom, "StartPos"), form.Value(kTop, "StartPos"));
}

INSTANTIATE_TEST_SUITE_P(EveryItem, UnitItem,
                         ::testing::Values(TUnitCase{"Mm", "mm", "rmMm", 25.4, "mm"},
                                           TUnitCase{"Cm", "cm", "rmCm", 2.54, "cm"},
                                           TUnitCase{"Meter", "meter", "rmM", 0.0254, "m"},
                                           TUnitCase{"Inch", "inch", "rmInch", 1.0, "in"},
                                           TUnitCase{"Pixel", "pixel", "rmPixel", 0.0, "px"}),
                         zelk_test::RowName{});

// An empty Stored or BoxState means that the property must be missing from the form, not that it
// may have any value.
struct TCheckCase {
    const char* Name;
    const char* Box;
    int Clicks;
    const char* Property;                  // what the box sets on every ruler
    std::optional<std::string> Stored;     // the ruler's stored value afterwards
    std::optional<std::string> BoxState;   // the box's stored State afterwards
};

class CheckBoxClick : public DemoE2E, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(CheckBoxClick, SetsEveryRuler) {
    const TCheckCase& c = GetParam();
    // The script is the same click line repeated Clicks times. Two clicks must bring back the
    // start state.
    std::vector<std::string> script(static_cast<std::size_t>(c.Clicks), std::string("click ") + c.Box);
    const TSavedForm form = RunOk(script);
    for (const std::string& r : kRulers) {
        EXPECT_EQ(form.Value(r, c.Property), c.Stored) << r;
        // Neither box may scroll a ruler.
        EXPECT_EQ(StartPos(form, r), 0.0) << r;
    }
    EXPECT_EQ(form.Value(c.Box, "State"), c.BoxState);
}

// CheckBox2 starts checked, so its first click clears it and its rows run the other way round from
// CheckBox1's. Opposite is written when it is True, and MeasureVisible when it is False.
INSTANTIATE_TEST_SUITE_P(
    BothBoxes, CheckBoxClick,
    ::testing::Values(TCheckCase{"OppositeOn", "CheckBox1", 1, "Opposite", "True", "cbChecked"},
                      TCheckCase{"OppositeOff", "CheckBox1", 2, "Opposite", std::nullopt, std::nullopt},
                      TCheckCase{"CaptionOff", "CheckBox2", 1, "MeasureVisible", "False", std::nullopt},
                      TCheckCase{"CaptionOn", "CheckBox2", 2, "MeasureVisible", std::nullopt, "cbChecked"}),
    zelk_test::RowName{});

TEST_F(DemoE2E, CaptionBoxHidesTheUnitNamesOnScreen) {
    QImage shown, hidden;
    RunOk({}, &shown);
    RunOk({"click CheckBox2"}, &hidden);
    // Each caption sits at its ruler's far end; the scales elsewhere stay as they were.
    const QRect ends[] = {QRect(kClientWidth - 20, 0, 20, kThickness),
                          QRect(0, kClientHeight - kThickness - 20, kThickness, 20)};
    for (const QRect& area : ends) {
        int differ = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) differ += shown.pixel(x, y) != hidden.pixel(x, y);
        // The threshold is well below the 420 pixels of an area, as the letters of a unit name
        // cover a small part of it.
        EXPECT_GT(differ, 10) << area.x() << "," << area.y();
    }
    EXPECT_EQ(DifferencesAlong(shown, hidden, kTopBand, true, 400), 0);
}

// The faulty line must be the last of Lines, because the test takes the expected line number from
// the size of the list.
struct TBadScriptCase {
    const char* Name;
    std::vector<std::string> Lines;
    const char* Expected;  // in the message, after the line
};

class MalformedScript : public DemoE2E, public ::testing::WithParamInterface<TBadScriptCase> {};

TEST_P(MalformedScript, StopsWithExitCodeTwoNamingTheLine) {
    const TDemoRun run = runner.Run(GetParam().Lines);
    EXPECT_EQ(run.ExitCode, 2);
    const std::string line = "line " + std::to_string(GetParam().Lines.size()) + ": ";
    EXPECT_NE(run.Stderr.find(line + GetParam().Expected), std::string::npos) << run.Stderr;
    // Nothing is saved from a run that did not finish its script.
    EXPECT_TRUE(run.Screenshot.isNull());
    // Checked together with the screenshot, so neither output may be left behind by a refused
    // script.
    EXPECT_FALSE(run.Form.has_value());
}

// Rows with words that cannot be parsed stand beside rows that are well formed but do not fit the
// window, such as a select on a panel. Both kinds must end with the same exit code and the same
// form of message.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedScript,
    ::testing::Values(
        TBadScriptCase{"UnknownCommand", {"jump Panel2 1 2"}, "unknown command 'jump'"},
        TBadScriptCase{"UnknownComponent", {"move Panel2 1 2", "move Panel9 1 2"}, "unknown component 'Panel9'"},
        TBadScriptCase{"UnknownItem", {"# zoom", "", "select ComboBox1 33"}, "'ComboBox1' has no item '33'"},
        TBadScriptCase{"SelectOnAPanel", {"select Panel2 20"}, "component 'Panel2' is not a drop-down list"},
        TBadScriptCase{"UnknownButton", {"press Panel2 thumb 1 2"}, "unknown mouse button 'thumb'"},
        TBadScriptCase{"CoordinateNotANumber", {"move Panel2 1 two"}, "'two' is not a 32-bit integer coordinate"},
        TBadScriptCase{"MissingWords", {"click CheckBox1", "release Panel2 left 5"},
                       "expected 'release NAME left|right|middle X Y'"},
        TBadScriptCase{"ResizeOfAPanel", {"resize Panel2 100 100"}, "component 'Panel2' is not a window"}),
    zelk_test::RowName{});

TEST_F(DemoE2E, ResizeGivesTheWindowsClientAreaAndTheRulersFollow) {
    QImage shot;
    const TSavedForm form = RunOk({"resize Form1 500 300", "move Panel2 100 100"}, &shot);
    // The later points are read from the picture without a range check, so a wrong size has to end
    // the test here.
    ASSERT_EQ(shot.size(), QSize(500, 300));
    // The bottom and right rulers moved in with the window's edges.
    for (const QPoint p : {QPoint(250, 290), QPoint(490, 150)}) {
        const QColor c(shot.pixel(p));
        EXPECT_GT(c.blue(), c.red()) << p.x() << "," << p.y();
    }
    // A point of the panel close above the bottom ruler; the panel must have shrunk with the
    // window and still fill this place.
    EXPECT_EQ(QColor(shot.pixel(100, 250)), QColor(0x40, 0x40, 0x40));
}

// What soak runs rely on: the state a script leaves, saved and loaded into a fresh window, shows
// the same picture and saves the same form.
TEST_F(DemoE2E, ASavedFormLoadsIntoTheSamePicture) {
    // Changes the zoom, the unit, both boxes, the scroll and the track lines, so a state that is
    // lost on loading shows in the form or the picture. The last move comes after the release and
    // sets the track lines alone.
    TDemoRun first = runner.Run({"select ComboBox1 50", "select ComboBox2 inch", "click CheckBox1", "click CheckBox2",
                                 "press Panel2 left 300 200", "move Panel2 250 170", "release Panel2 left 250 170",
                                 "move Panel2 410 90"});
    ASSERT_EQ(first.ExitCode, 0) << first.Stderr;
    // The form is dereferenced below, which is allowed just when it holds a value.
    ASSERT_TRUE(first.Form.has_value());
    const std::filesystem::path saved = runner.Dir() / "played.form";
    {
        // Binary mode writes the text byte for byte. The block closes the file before the next run
        // opens it, so that run finds the complete text.
        std::ofstream out(saved, std::ios::binary);
        out << *first.Form;
    }
    // The script is empty, so everything the second run shows comes from the loaded form.
    const TDemoRun loaded = runner.Run({}, {"--load-form", saved.string()});
    ASSERT_EQ(loaded.ExitCode, 0) << loaded.Stderr;
    ASSERT_TRUE(loaded.Form.has_value());
    // The full text is compared, so a property written in another order or with other digits would
    // fail as well.
    EXPECT_EQ(*loaded.Form, *first.Form);
    EXPECT_EQ(loaded.Screenshot, first.Screenshot);
    // The scroll and the choices are there, not the start state.
    EXPECT_NE(TSavedForm(*loaded.Form).Value(kTop, "StartPos"), std::nullopt);
}

TEST_F(DemoE2E, ReportCountsTheLiveGdiObjectsAndTheMemoryOfEveryPass) {
    const std::filesystem::path report = runner.Dir() / "report.txt";
    const TDemoRun run = runner.Run({"move Panel2 10 10", "select ComboBox1 10"}, {"--report", report.string()});
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    std::ifstream in(report);
    std::string key;
    long value = 0;
    std::map<std::string, long> gdi;
    std::map<std::string, std::vector<long>> passes;
    // The report is read as words. A pass line has two numbers after its key, the seconds and the
    // memory; any other key has one. The stream ends the loop when no further key can be read.
    while (in >> key) {
        if (key == "rss_after_pass" || key == "heap_after_pass") {
            long seconds = 0;
            in >> seconds >> value;
            // The seconds are read to keep the words in step and are then dropped.
            passes[key].push_back(value);
        } else {
            in >> gdi[key];
        }
    }
    // The script is played once here, so one line of each kind is expected. A key that never came
    // gives an empty list and fails on its size.
    ASSERT_EQ(passes["rss_after_pass"].size(), 1u);
    ASSERT_EQ(passes["heap_after_pass"].size(), 1u);
    EXPECT_GT(passes["rss_after_pass"][0], 0);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator keeps no heap that the C library can count.
    EXPECT_GT(passes["heap_after_pass"][0], 0);
#endif
    // gdi[...] would create a missing key with the value 0, so the count is checked before the
    // value is used.
    ASSERT_EQ(gdi.count("gdi_objects_before"), 1u);
    EXPECT_GT(gdi["gdi_objects_before"], 0);
    // Equal counts mean that the objects made during the run were released again. If this key is
    // missing it reads as 0 and fails, since the count before is above 0.
    EXPECT_EQ(gdi["gdi_objects_after"], gdi["gdi_objects_before"]);
}

struct TBadOptionCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* Expected;
};

class BadCommandLine : public DemoE2E, public ::testing::WithParamInterface<TBadOptionCase> {};

TEST_P(BadCommandLine, StopsWithExitCodeTwo) {
    // RunRaw is used because these tests concern the command line itself, so the row's arguments
    // are handed over without a script from the test.
    const TDemoRun run = runner.RunRaw(GetParam().Args);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Stderr.find(GetParam().Expected), std::string::npos) << run.Stderr;
}

// "0x600" is a width of 0 and a height of 600, not a hexadecimal number. The UnknownArgument row
// puts a valid size first, so the refusal must come from the argument after it.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLine,
    ::testing::Values(TBadOptionCase{"ZeroSize", {"--size", "0x600"}, "--size wants WxH"},
                      TBadOptionCase{"UnknownArgument", {"--size", "300x200", "--frobnicate"},
                                     "unknown argument '--frobnicate'"},
                      TBadOptionCase{"MissingScript", {"--script", "/nonexistent/zelk-script"},
                                     "cannot read the script /nonexistent/zelk-script"}),
    zelk_test::RowName{});

TEST_F(DemoE2E, WithoutADisplayChoosesTheOffscreenPlatformItself) {
    const std::filesystem::path shot = runner.Dir() / "auto.png";
    // None of the three variables gets a value, so the program has to choose a platform by itself.
    // The screenshot option gives it work that needs no display.
    const TDemoRun run = runner.RunRaw({"--size", "320x240", "--screenshot", shot.string()},
                                       {{"QT_QPA_PLATFORM", std::nullopt},
                                        {"DISPLAY", std::nullopt},
                                        {"WAYLAND_DISPLAY", std::nullopt}});
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
    // A file that is missing or unreadable loads as a null image of size 0 x 0, so this also
    // checks that the screenshot was written.
    EXPECT_EQ(QImage(QString::fromStdString(shot.string())).size(), QSize(320, 240));
}

TEST_F(DemoE2E, HelpPrintsTheUsageAndExitsCleanly) {
    for (const char* option : {"--help", "-h"}) {
        // Help has to work without a display too, so the options are tried with no platform and no
        // display named.
        const TDemoRun run = runner.RunRaw({option}, {{"QT_QPA_PLATFORM", std::nullopt},
                                                      {"DISPLAY", std::nullopt},
                                                      {"WAYLAND_DISPLAY", std::nullopt}});
        EXPECT_EQ(run.ExitCode, 0) << option << ": " << run.Stderr;
        EXPECT_TRUE(run.Stdout.starts_with("usage: zelk-demo")) << run.Stdout;
        for (const char* named : {"--size", "--script", "--screenshot", "--save-form", "--help"})
            EXPECT_NE(run.Stdout.find(named), std::string::npos) << named;
        // The usage belongs on standard output alone; a warning about the missing display would
        // fail here.
        EXPECT_EQ(run.Stderr, "");
    }
}

// Nowhere to show the window and nothing to automate: the program says so and how to get a
// screenshot instead, and never aborts.
struct TNoDisplayCase {
    const char* Name;
    // Each variable maps to a value or to std::nullopt, which gives it none.
    std::map<std::string, std::optional<std::string>> Env;
};

class NoDisplay : public DemoE2E, public ::testing::WithParamInterface<TNoDisplayCase> {};

TEST_P(NoDisplay, SaysHowToGetAScreenshotAndExitsWithTwo) {
    // No arguments are passed, so there is no script to play and no screenshot to write, and a
    // window would be the sole purpose of the run.
    const TDemoRun run = runner.RunRaw({}, GetParam().Env);
    EXPECT_EQ(run.ExitCode, 2) << run.Stderr;
    EXPECT_NE(run.Stderr.find("no display found"), std::string::npos) << run.Stderr;
    // The message must contain a command that can be copied, with the designed size of the client
    // area in it.
    EXPECT_NE(run.Stderr.find("zelk-demo --size 963x606 --screenshot"), std::string::npos) << run.Stderr;
}

// The last row names the offscreen platform, which would start without trouble. With nothing to
// automate it would show its window to nobody, so the program must refuse that run as well.
INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplay,
    ::testing::Values(
        TNoDisplayCase{"NothingSet",
                       {{"QT_QPA_PLATFORM", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}},
        TNoDisplayCase{"DisplayThatCannotBeOpened",
                       {{"QT_QPA_PLATFORM", std::nullopt}, {"DISPLAY", ":4242"}, {"WAYLAND_DISPLAY", std::nullopt}}},
        TNoDisplayCase{"OffscreenPlatform", {{"QT_QPA_PLATFORM", "offscreen"}}}),
    zelk_test::RowName{});

}  // namespace
