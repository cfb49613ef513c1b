// The real zelk-demo at device pixel ratios 1, 1.5, 2 and 3 (QT_SCALE_FACTOR on the offscreen
// platform), each picture held against the one at ratio 1: the window scales, the rulers draw at
// the device's own resolution instead of being enlarged, and the track line meets the pointer.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>
#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "tests/e2e/DemoRun.h"
#include "tests/e2e/SavedForm.h"

namespace {

using zelk_test::PrintTo;

struct TRatioRow {
    const char* Name;
    const char* ScaleFactor;  // as QT_SCALE_FACTOR takes it
    double Ratio;
    int TickWeight;  // the ratio rounded half up
};

const TRatioRow kRatios[] = {
    {"x1", "1", 1.0, 1},
    {"x1_5", "1.5", 1.5, 2},
    {"x2", "2", 2.0, 2},
    {"x3", "3", 3.0, 3},
};

constexpr int kClientWidth = 963;
constexpr int kClientHeight = 606;
constexpr int kThickness = 21;
// The ink of ticks and numbers.
const QColor kInk(60, 100, 200);

// A length of the stored layout on the screen at ratio, rounded as the platform scales.
int Device(int pixels, double ratio) { return static_cast<int>(std::floor(pixels * ratio + 0.5)); }

struct TRun {
    int Start;
    int Width;
};

// The runs of ink pixels along row y of the shot, between x = from and x = to - 1.
std::vector<TRun> InkRuns(const QImage& shot, int y, int from, int to) {
    std::vector<TRun> runs;
    for (int x = from; x < to; ++x) {
        if (QColor(shot.pixel(x, y)) != kInk) continue;
        if (!runs.empty() && runs.back().Start + runs.back().Width == x) {
            ++runs.back().Width;
        } else {
            runs.push_back(TRun{x, 1});
        }
    }
    return runs;
}

// The rows of area that hold ink.
int InkRows(const QImage& shot, const QRect& area) {
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (QColor(shot.pixel(x, y)) == kInk) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

class Density : public ::testing::TestWithParam<TRatioRow> {
protected:
    TDemoRun RunAt(double scale, const std::vector<std::string>& script = {}) {
        const std::string factor = scale == 1.0 ? "1" : GetParam().ScaleFactor;
        TDemoRun run = runner.Run(script, {}, {{"QT_SCALE_FACTOR", factor}});
        EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
        if (run.Screenshot.isNull()) throw std::runtime_error("no screenshot; stderr: " + run.Stderr);
        return run;
    }
    TDemoRun RunAtRatio(const std::vector<std::string>& script = {}) { return RunAt(GetParam().Ratio, script); }
    TDemoRun RunAtOne() { return RunAt(1.0); }

    TDemoRunner runner;
};

TEST_P(Density, WindowAndLayoutScaleWithTheRatio) {
    const double r = GetParam().Ratio;
    const TDemoRun run = RunAtRatio();
    EXPECT_EQ(run.Screenshot.size(), QSize(Device(kClientWidth, r), Device(kClientHeight, r)));
    ASSERT_TRUE(run.Form);
    const TSavedForm form(*run.Form);
    // The window is stored as laid out for the screen it ran on.
    EXPECT_EQ(form.Number("Form1", "PixelsPerInch", 0), Device(96, r));
    EXPECT_EQ(form.Number("ZelkGraphicRuler1", "IdentStart", 0), Device(kThickness, r));
    EXPECT_EQ(form.Number("ZelkGraphicRuler1", "Steps.LargeStep.Length", 0), Device(7, r));
    EXPECT_EQ(form.Number("ZelkGraphicRuler1", "NumFont.Height", 0), -Device(9, r));
}

// Along the top ruler, on a row that only the large ticks cross, every tick of the 1x picture is
// there at the ratio, in the device pixels of the 1x tick's pixel, as wide as the ratio rounded
// half up, and all alike.
TEST_P(Density, LargeTicksLandOnTheirOneTimesPlacesWithOneWeight) {
    const double r = GetParam().Ratio;
    const QImage one = RunAtOne().Screenshot;
    const QImage shot = RunAtRatio().Screenshot;
    const std::vector<TRun> at1 = InkRuns(one, 13, kThickness + 1, kClientWidth);
    const std::vector<TRun> atR = InkRuns(shot, Device(13, r), Device(kThickness, r) + 1, shot.width());
    ASSERT_GT(at1.size(), 8u);
    ASSERT_EQ(atR.size(), at1.size());
    for (std::size_t i = 0; i < at1.size(); ++i) {
        SCOPED_TRACE("tick " + std::to_string(i) + " at " + std::to_string(at1[i].Start));
        EXPECT_EQ(at1[i].Width, 1);
        EXPECT_EQ(atR[i].Width, GetParam().TickWeight);
        EXPECT_GE(atR[i].Start, std::floor(at1[i].Start * r) - 1);
        EXPECT_LE(atR[i].Start, std::ceil((at1[i].Start + 1) * r));
    }
}

// The number at the first numbered large tick: its glyphs are as many times taller as the
// ratio, and drawn at that size rather than enlarged, so its pixels are not those of the 1x
// number taken ratio by ratio.
TEST_P(Density, NumbersAreDrawnAtTheDeviceResolution) {
    const double r = GetParam().Ratio;
    const QImage one = RunAtOne().Screenshot;
    const QImage shot = RunAtRatio().Screenshot;
    const std::vector<TRun> ticks = InkRuns(one, 13, kThickness + 1, kClientWidth);
    ASSERT_FALSE(ticks.empty());
    // The number sits above the tick, from 5 pixels before it.
    const QRect cell1(ticks[0].Start - 6, 0, 20, 12);
    const QRect cellR(Device(cell1.left(), r), 0, Device(cell1.width(), r), Device(cell1.height(), r));
    const int rows1 = InkRows(one, cell1);
    ASSERT_GE(rows1, 5);
    EXPECT_NEAR(InkRows(shot, cellR), rows1 * r, r);

    int ink = 0, enlarged = 0;
    for (int y = cellR.top(); y <= cellR.bottom(); ++y) {
        for (int x = cellR.left(); x <= cellR.right(); ++x) {
            const bool inked = QColor(shot.pixel(x, y)) == kInk;
            const bool inked1 = QColor(one.pixel(static_cast<int>(x / r), static_cast<int>(y / r))) == kInk;
            ink += inked ? 1 : 0;
            enlarged += inked == inked1 ? 1 : 0;
        }
    }
    ASSERT_GT(ink, 0);
    const int area = cellR.width() * cellR.height();
    if (r == 1.0) {
        EXPECT_EQ(enlarged, area);
    } else {
        // An enlarged copy would agree everywhere.
        EXPECT_LT(enlarged, area - ink / 4);
    }
}

// A pointer move to a device pixel of the panel puts the top ruler's track line on exactly that
// column and the left ruler's on that row; the neighbouring device pixels stay as they were.
TEST_P(Density, TrackLinesMeetThePointerOnItsDevicePixel) {
    const double r = GetParam().Ratio;
    const QImage before = RunAtRatio().Screenshot;
    const TDemoRun moved = RunAtRatio({"move Panel2 301 201"});
    const QImage& after = moved.Screenshot;
    ASSERT_EQ(before.size(), after.size());
    const int thickness = Device(kThickness, r);
    const auto changedInColumn = [&](int x) {
        int n = 0;
        for (int y = 0; y < thickness; ++y) n += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
        return n;
    };
    const auto changedInRow = [&](int y) {
        int n = 0;
        for (int x = 0; x < thickness; ++x) n += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
        return n;
    };
    const int x = thickness + 301, y = thickness + 201;
    EXPECT_GT(changedInColumn(x), thickness / 2);
    EXPECT_EQ(changedInColumn(x - 1), 0);
    EXPECT_EQ(changedInColumn(x + 1), 0);
    EXPECT_GT(changedInRow(y), thickness / 2);
    EXPECT_EQ(changedInRow(y - 1), 0);
    EXPECT_EQ(changedInRow(y + 1), 0);
    ASSERT_TRUE(moved.Form);
    EXPECT_EQ(TSavedForm(*moved.Form).Value("ZelkGraphicRuler1", "Track.Position"), "301");
}

INSTANTIATE_TEST_SUITE_P(Ratios, Density, ::testing::ValuesIn(kRatios),
                         [](const ::testing::TestParamInfo<TRatioRow>& info) { return info.param.Name; });

}  // namespace
