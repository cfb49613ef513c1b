// The real zelk-viewer on Qt's offscreen platform, driven by scripts on images the tests make:
// the rulers' zero mark stays on the image's corner, zoom keeps the point under the pointer,
// guides stay on their image pixel, and the range bands sit at the selection's edges.
#include <gtest/gtest.h>

#include <QJsonArray>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "tests/e2e/ViewerRun.h"

namespace {

using zelk_test::PrintTo;

// 300 dots per inch, as a PNG stores it.
constexpr int kDotsPerMetre300 = 11811;

// QJsonValue::toInt gives 0 for a missing key, a value of another type or a fraction, so a
// mistyped key reads as 0 instead of failing by itself.
int Int(const QJsonObject& o, const char* key) { return o[key].toInt(); }

// The axis of a ruler: x for the top one, y for the left one.
struct TAxis {
    // Key of the ruler's object under "rulers" in the state; the failure messages print it as
    // well.
    const char* ruler;
    // One key serves the ruler, the viewport, the scroll position and the selection, which is what
    // lets the helpers below treat both axes alike.
    const char* pos;
    const char* length;
};
constexpr TAxis kTop{"top", "x", "width"};
constexpr TAxis kLeft{"left", "y", "height"};

// Both lookups give an empty object when the key is missing, so a state without rulers shows up as
// positions of 0 in the comparisons and not as a crash.
QJsonObject Ruler(const QJsonObject& state, const TAxis& axis) { return state["rulers"].toObject()[axis.ruler].toObject(); }

// Where the image's corner lies in the window, along the axis.
int ImageCorner(const QJsonObject& state, const TAxis& axis) {
    // Scrolling by 120 puts the corner 120 pixels before the viewport's edge, so the result may be
    // negative. The same formula serves images centred in a larger view, for which the state's
    // scroll has to be below zero.
    return Int(state["viewport"].toObject(), axis.pos) - Int(state["scroll"].toObject(), axis.pos);
}

// At 300 dpi and in millimetres one image pixel is 25.4 / 300, about 0.0847. The resolution is
// taken per axis, since an image may have different ones across and down.
double UnitsPerImagePixel(const QJsonObject& state, const TAxis& axis) {
    const QJsonObject image = state["image"].toObject();
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address. Rows without a stored resolution come through here too, so the state must give
    // them a dpi other than zero for the divisions below to be finite.
    const double dpi = image[axis.pos == std::string("x") ? "dpiX" : "dpiY"].toDouble();
    const QString unit = state["unit"].toString();
    if (unit == "mm") return 25.4 / dpi;
    if (unit == "cm") return 2.54 / dpi;
    if (unit == "in") return 1.0 / dpi;
    // Pixels, and also any unit not named above, count one per image pixel.
    return 1.0;
}

// The image point under a viewport point, along the axis.
double ImagePoint(const QJsonObject& state, const TAxis& axis, int inViewport) {
    // Scroll and viewport point are both in screen pixels, so they are added before the zoom is
    // divided out: scroll 500 and point 300 at 400 % give (500 + 300) / 4 = image pixel 200. The
    // result keeps its fraction, which the zoom test needs.
    return (Int(state["scroll"].toObject(), axis.pos) + inViewport) / state["zoom"].toDouble();
}

// Shared by the parameterised suites below, which add their row type through WithParamInterface.
// Each test gets a fresh fixture and with it a runner of its own.
class ViewerE2E : public ::testing::Test {
protected:
    // A wrong exit code is recorded and the run goes on, so that the later checks can still say
    // more. A missing state ends the test by an exception, because googletest's ASSERT macros
    // cannot be used in a function that returns a value.
    TViewerRun RunOk(const std::string& image, const std::vector<std::string>& script,
                     const std::string& scaleFactor = "1") {
        // The window size is fixed because the scripts hold viewport coordinates and the place of
        // a centred image depends on the size of the view.
        TViewerRun run = viewer.Run(image, script, "640x480", scaleFactor);
        EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
        if (run.State.isEmpty()) throw std::runtime_error("no state written; stderr: " + run.Stderr);
        return run;
    }
    TViewerRunner viewer;
};

// ---------------------------------------------------------------------------------------------

struct TZeroRow {
    std::string Name;
    // 0 makes an image with no resolution of its own; the test then expects resolutionStored to be
    // false.
    int dotsPerMetre;
    std::vector<std::string> script;
    // Whether the script has to leave the view scrolled. It guards the row's purpose: if a script
    // stopped scrolling, the zero mark would be checked only in the easy position.
    bool scrolled;
    // The device pixel ratio: physical units measure the same per logical pixel at any ratio.
    std::string scaleFactor = "1";
};

// Rows differ in the order of steps as much as in their values: a unit chosen after scrolling must
// redraw the ruler around a zero mark that is already off its start, while one chosen first must
// survive the zoom. The last three repeat this at device pixel ratios of 2, 1.5 and 3.
const TZeroRow kZeroRows[] = {
    {"PixelsAsOpened", kDotsPerMetre300, {}, false},
    {"MillimetresAfterScroll300Dpi", kDotsPerMetre300,
     {"select zoom 400 %", "wheel image 0 -360", "wheel image 0 -240 shift", "select unit mm"}, true},
    {"MillimetresAfterScrollNoResolution", 0,
     {"select zoom 400 %", "wheel image 0 -360", "wheel image 0 -240 shift", "select unit Millimetres"}, true},
    {"InchesZoomedOutCentred", kDotsPerMetre300, {"select unit in", "select zoom 50 %"}, false},
    {"CentimetresThenZoomAboutPointer", kDotsPerMetre300,
     {"select zoom 400 %", "wheel image 0 -480", "select unit cm", "move image 300 200", "wheel image 0 120 ctrl"},
     true},
    {"UnitsBackAndForthWhileScrolled", 0,
     {"select zoom 800 %", "wheel image -500 -700", "select unit in", "select unit px", "select unit mm"}, true},
    {"MillimetresAfterScrollAtRatio2", kDotsPerMetre300,
     {"select zoom 400 %", "wheel image 0 -360", "wheel image 0 -240 shift", "select unit mm"}, true, "2"},
    {"InchesAtRatio1_5", 0, {"select zoom 400 %", "wheel image 0 -240", "select unit in"}, true, "1.5"},
    {"PixelsAtRatio3", kDotsPerMetre300, {"select zoom 300 %", "wheel image -240 -240"}, true, "3"},
};

// Takes RunOk and the runner from ViewerE2E, and GetParam from the second base.
class ViewerZeroMark : public ViewerE2E, public ::testing::WithParamInterface<TZeroRow> {};

TEST_P(ViewerZeroMark, StaysOnTheImageCornerWithTheImagesScale) {
    const TZeroRow& row = GetParam();
    const std::string image = viewer.MakeImage("picture.png", 240, 160, row.dotsPerMetre);
    const TViewerRun run = RunOk(image, row.script, row.scaleFactor);
    const QJsonObject scroll = run.State["scroll"].toObject();
    // Movement along one axis is enough, since some rows turn the wheel in one direction only.
    if (row.scrolled) {
        ASSERT_TRUE(Int(scroll, "x") > 0 || Int(scroll, "y") > 0) << "the script should scroll";
    }
    EXPECT_EQ(run.State["image"].toObject()["resolutionStored"].toBool(), row.dotsPerMetre != 0);

    for (const TAxis& axis : {kTop, kLeft}) {
        // Read afresh for each axis: the two rulers keep separate zero marks and may have separate
        // resolutions.
        const QJsonObject ruler = Ruler(run.State, axis);
        // zeroPixel counts from the ruler's own start, so the ruler's position is added to bring
        // it into window coordinates. Both sides are whole pixels and must agree exactly.
        EXPECT_EQ(Int(ruler, axis.pos) + Int(ruler, "zeroPixel"), ImageCorner(run.State, axis)) << axis.ruler;
        // A hundred screen pixels are 100 / zoom image pixels, in the image's printed unit.
        const double expected = 100.0 / run.State["zoom"].toDouble() * UnitsPerImagePixel(run.State, axis);
        // At a fractional ratio a logical pixel starts inside a device pixel: within one of them.
        const double ratio = std::stod(row.scaleFactor);
        // At whole ratios just rounding noise is allowed. At 1.5 a hundred logical pixels are 150
        // device pixels, so one device pixel is expected / 150, or about 0.67 %.
        const double tolerance = ratio == std::floor(ratio) ? 1e-9 * expected : expected / (100.0 * ratio);
        // With 300 dpi, 400 % and millimetres, a hundred screen pixels are 25 image pixels, and 25
        // * 25.4 / 300 is about 2.117 mm.
        EXPECT_NEAR(ruler["valueAt100PastZero"].toDouble(), expected, tolerance) << axis.ruler;
        EXPECT_EQ(ruler["measureText"].toString(), run.State["unit"].toString()) << axis.ruler;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerZeroMark, ::testing::ValuesIn(kZeroRows),
                         zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------

struct TZoomRow {
    std::string Name;
    // Written as the zoom box shows it, percent sign included, because it is pasted behind "select
    // zoom ".
    std::string startZoom;
    // The one step that changes the zoom; it runs last, so the states before and after differ by
    // it alone.
    std::string action;
};

// The wheel rows name the pointer's position themselves, whereas the key rows depend on where the
// setup left it. Both directions are covered, as zooming out shrinks the room left for scrolling.
const TZoomRow kZoomRows[] = {
    {"WheelInOneNotch", "400 %", "wheel image 0 120 ctrl"},
    {"WheelOutTwoNotches", "800 %", "wheel image 0 -240 ctrl"},
    {"CtrlPlus", "400 %", "key image Ctrl++"},
    {"CtrlMinus", "800 %", "key image Ctrl+-"},
};

class ViewerZoomAboutPointer : public ViewerE2E, public ::testing::WithParamInterface<TZoomRow> {};

TEST_P(ViewerZoomAboutPointer, KeepsTheImagePointUnderThePointer) {
    const TZoomRow& row = GetParam();
    // Large enough that no zoom of the table meets the end of a scroll bar.
    const std::string image = viewer.MakeImage("picture.png", 600, 400, kDotsPerMetre300);
    // Viewport coordinates, well inside a 640 by 480 window. The wheel rows spell out the same 300
    // 200, so a change here must be made there too.
    const QPoint pointer(300, 200);
    // Order matters: the zoom creates the room to scroll, the two wheel steps move the view off
    // its starting ends so that it can give way in either direction, and the pointer is placed
    // last for the key rows.
    const std::vector<std::string> setup{"select zoom " + row.startZoom, "wheel image 0 -600",
                                         "wheel image 0 -800 shift",
                                         "move image " + std::to_string(pointer.x()) + " " + std::to_string(pointer.y())};
    std::vector<std::string> zoomed = setup;
    zoomed.push_back(row.action);
    // A run returns one state, so the view before the action comes from a run of its own that
    // stops one step earlier.
    const TViewerRun before = RunOk(image, setup);
    const TViewerRun after = RunOk(image, zoomed);

    // Had the action done nothing, the point would stay put trivially and the checks below would
    // pass without meaning.
    ASSERT_NE(before.State["zoom"].toDouble(), after.State["zoom"].toDouble());
    // Scroll positions are whole screen pixels: the point may move by half of one.
    const double slack = 0.5 / after.State["zoom"].toDouble() + 1e-9;
    // The pointer is at the same viewport point in both runs, so equal image points mean the zoom
    // was centred on it. At a new zoom of 5, say, half a screen pixel of slack is 0.1 image pixel.
    EXPECT_NEAR(ImagePoint(after.State, kTop, pointer.x()), ImagePoint(before.State, kTop, pointer.x()), slack);
    EXPECT_NEAR(ImagePoint(after.State, kLeft, pointer.y()), ImagePoint(before.State, kLeft, pointer.y()), slack);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerZoomAboutPointer, ::testing::ValuesIn(kZoomRows),
                         zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------

const QColor kGuideColour(0x00, 0xb4, 0xe6);

// A horizontal guide pulled from the top ruler and a vertical one from the left ruler, at 200 %.
const std::vector<std::string> kPullGuides{
    "select zoom 200 %",      "wheel image 0 -100",       "press top left 200 10", "move top left 200 150",
    "release top left 200 150", "press left left 10 100", "move left left 330 100", "release left left 330 100",
};

struct TGuideRow {
    std::string Name;
    // Steps added behind kPullGuides in the same run, so they act on a view at 200 % that already
    // has both guides.
    std::vector<std::string> then;
};

// The steps leave both guides inside the viewport, at least 4 pixels from its left and top edges;
// the test asserts this before it samples colours.
const TGuideRow kGuideRows[] = {
    {"AsPulled", {}},
    // About the guides' crossing, which stays in view: 200 % to 600 %.
    {"ZoomedInAboutTheirCrossing", {"move image 308 128", "wheel image 0 360 ctrl"}},
    {"ZoomedOutWholeImage", {"select zoom 50 %"}},
    {"ZoomedAboutPointerAndScrolled", {"move image 100 60", "wheel image 0 120 ctrl", "wheel image 0 -120 shift"}},
};

class ViewerGuides : public ViewerE2E, public ::testing::WithParamInterface<TGuideRow> {};

TEST_P(ViewerGuides, StayOnTheirImagePixelAtEveryZoom) {
    const TGuideRow& row = GetParam();
    const std::string image = viewer.MakeImage("picture.png", 240, 160, kDotsPerMetre300);
    // The reference run: its guides are what the longer run must still report after zooming and
    // scrolling.
    const TViewerRun pulled = RunOk(image, kPullGuides);
    const QJsonObject guides = pulled.State["guides"].toObject();
    ASSERT_EQ(guides["horizontal"].toArray().size(), 1);
    ASSERT_EQ(guides["vertical"].toArray().size(), 1);
    // Let go at 150 pixels below the top ruler's top and 330 right of the left ruler's left.
    const QJsonObject top = Ruler(pulled.State, kTop);
    const QJsonObject left = Ruler(pulled.State, kLeft);
    const int row0 = guides["horizontal"].toArray()[0].toInt();
    const int column0 = guides["vertical"].toArray()[0].toInt();
    const double pulledZoom = pulled.State["zoom"].toDouble();
    // Script points count from the part they name, here the top ruler, so its position is added to
    // reach window coordinates. A horizontal guide lies at a height, hence the image corner along
    // the left ruler's axis. If the ruler's top were at 40 and the corner at -40, the guide would
    // be on row (40 + 150 + 40) / 2 = 115.
    EXPECT_EQ(row0, std::lround((Int(top, "y") + 150 - ImageCorner(pulled.State, kLeft)) / pulledZoom));
    // The same with the axes exchanged: the vertical guide comes from the left ruler and is placed
    // along the top one.
    EXPECT_EQ(column0, std::lround((Int(left, "x") + 330 - ImageCorner(pulled.State, kTop)) / pulledZoom));

    // The pull is repeated from the start with the row's steps appended, so the guides are made in
    // the same way in both runs.
    std::vector<std::string> script = kPullGuides;
    script.insert(script.end(), row.then.begin(), row.then.end());
    const TViewerRun run = RunOk(image, script);
    EXPECT_EQ(run.State["guides"].toObject(), guides) << "guides are kept in image pixels";

    // On screen each guide is the first screen row (column) of its image row (column).
    const double zoom = run.State["zoom"].toDouble();
    const QJsonObject viewport = run.State["viewport"].toObject();
    // Rounded down, unlike the drop above: at 50 % image row 75 starts at 37.5 and the guide is
    // expected on screen row 37.
    const int y = ImageCorner(run.State, kLeft) + static_cast<int>(std::floor(row0 * zoom));
    const int x = ImageCorner(run.State, kTop) + static_cast<int>(std::floor(column0 * zoom));
    const QImage& shot = run.Screenshot;
    ASSERT_FALSE(shot.isNull());
    // Colours are sampled 3 pixels inside the viewport's edge. At 50 % the image is just 120 by 80
    // pixels, so this also asks the guides to cross the view beyond the image.
    const int alongX = Int(viewport, "x") + 3;
    const int alongY = Int(viewport, "y") + 3;
    // Being past the sample lines keeps the two guides apart: the horizontal one must not cover
    // the row where the vertical one is sampled, nor the other way round. Together with the upper
    // bounds below it also keeps the pixel reads inside the viewport.
    ASSERT_GT(y, alongY) << "the horizontal guide should be in view";
    ASSERT_GT(x, alongX) << "the vertical guide should be in view";
    ASSERT_LT(y, Int(viewport, "y") + Int(viewport, "height"));
    ASSERT_LT(x, Int(viewport, "x") + Int(viewport, "width"));
    EXPECT_EQ(shot.pixelColor(alongX, y), kGuideColour) << "horizontal guide at window row " << y;
    // The neighbours must differ, so a guide is one screen pixel thick even at 600 %, where its
    // image row covers six.
    EXPECT_NE(shot.pixelColor(alongX, y - 1), kGuideColour);
    EXPECT_NE(shot.pixelColor(alongX, y + 1), kGuideColour);
    EXPECT_EQ(shot.pixelColor(x, alongY), kGuideColour) << "vertical guide at window column " << x;
    EXPECT_NE(shot.pixelColor(x - 1, alongY), kGuideColour);
    EXPECT_NE(shot.pixelColor(x + 1, alongY), kGuideColour);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerGuides, ::testing::ValuesIn(kGuideRows),
                         zelk_test::RowName{});

// Takes a guide that already exists by pressing on it in the image, which needs its place on
// screen to the pixel.
TEST_F(ViewerE2E, GuideDraggedBackOntoItsRulerGoes) {
    const std::string image = viewer.MakeImage("picture.png", 240, 160, kDotsPerMetre300);
    TViewerRun pulled = RunOk(image, kPullGuides);
    const double zoom = pulled.State["zoom"].toDouble();
    const int row0 = pulled.State["guides"].toObject()["horizontal"].toArray()[0].toInt();
    // Turns the image row into a viewport row, as the script's "image" coordinates require. A
    // guide on row 100 at 200 % with a scroll of 100 is pressed at 200 - 100 = 100.
    const int onGuide = static_cast<int>(std::floor(row0 * zoom)) - Int(pulled.State["scroll"].toObject(), "y");

    std::vector<std::string> script = kPullGuides;
    // A height of -8 lies above the viewport, over the top ruler. The drag stays at x = 50, away
    // from the vertical guide, which must not be picked up instead.
    for (const std::string& line : {"press image left 50 " + std::to_string(onGuide), std::string("move image left 50 -8"),
                                    std::string("release image left 50 -8")})
        script.push_back(line);
    const TViewerRun run = RunOk(image, script);
    EXPECT_TRUE(run.State["guides"].toObject()["horizontal"].toArray().isEmpty());
    EXPECT_EQ(run.State["guides"].toObject()["vertical"].toArray().size(), 1) << "the other guide stays";
}

// ---------------------------------------------------------------------------------------------

struct TBandRow {
    std::string Name;
    // Runs before the drag in both runs, so unit, zoom and scroll are the same in the two
    // screenshots.
    std::vector<std::string> setup;
    // Viewport points of the press and the release. The whole selection has to stay in view, since
    // the expected band is not clipped to the ruler.
    QPoint from;
    QPoint to;
};

const TBandRow kBandRows[] = {
    {"PixelsCentred", {}, {220, 130}, {330, 230}},
    {"MillimetresDoubled", {"select unit mm", "select zoom 200 %"}, {60, 40}, {250, 170}},
    {"InchesScrolled", {"select unit in", "select zoom 400 %", "wheel image 0 -300", "wheel image 0 -500 shift"},
     {100, 90}, {420, 300}},
};

// Window columns (rows) where the ruler's band row (column) differs between two screenshots.
std::set<int> BandDifferences(const QImage& a, const QImage& b, const QJsonObject& ruler, bool horizontal) {
    std::set<int> along;
    // Ruler positions are window coordinates and are used directly as screenshot pixels, which
    // holds because these runs use a device pixel ratio of 1.
    const int first = Int(ruler, horizontal ? "x" : "y");
    const int length = Int(ruler, horizontal ? "width" : "height");
    // The band's first row (column) across the ruler.
    const int across = Int(ruler, horizontal ? "y" : "x") + 13;
    for (int i = first; i < first + length; ++i) {
        const QPoint p = horizontal ? QPoint(i, across) : QPoint(across, i);
        // One line of pixels along the band is compared. Ticks, text and track lines are alike in
        // both pictures and drop out, so what is left is the band.
        if (a.pixel(p) != b.pixel(p)) along.insert(i);
    }
    // Empty when the pictures agree along the line, which is how a band that was not drawn would
    // appear.
    return along;
}

class ViewerRangeBands : public ViewerE2E, public ::testing::WithParamInterface<TBandRow> {};

TEST_P(ViewerRangeBands, SitAtTheSelectionsEdges) {
    const TBandRow& row = GetParam();
    const std::string image = viewer.MakeImage("picture.png", 240, 160, kDotsPerMetre300);
    // Both runs end with the pointer in the same place, so the track lines match.
    std::vector<std::string> plain = row.setup;
    plain.push_back("move image 5 5");
    std::vector<std::string> selecting = row.setup;
    const auto at = [](const QPoint& p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); };
    for (const std::string& line :
         {"press image left " + at(row.from), "move image left " + at(row.to), "release image left " + at(row.to)})
        selecting.push_back(line);
    selecting.push_back("move image 5 5");
    const TViewerRun without = RunOk(image, plain);
    const TViewerRun with = RunOk(image, selecting);
    // The state has null here when nothing is selected, so a drag that selected nothing stops the
    // test before the zeros of an empty object are compared.
    ASSERT_TRUE(with.State["selection"].isObject());
    const QJsonObject selection = with.State["selection"].toObject();
    const double zoom = with.State["zoom"].toDouble();

    for (const TAxis& axis : {kTop, kLeft}) {
        // Compared as text for the same reason as in UnitsPerImagePixel.
        const bool horizontal = std::string(axis.ruler) == kTop.ruler;
        const int start = Int(selection, axis.pos);
        const int size = Int(selection, horizontal ? "width" : "height");
        // The selection is in image pixels. Start 12 at 200 % begins 24 screen pixels after the
        // image's corner.
        const int firstPixel = ImageCorner(with.State, axis) + static_cast<int>(std::lround(start * zoom));
        // The far edge is rounded as a whole, not as a rounded start plus a rounded size, and is
        // itself outside the band: start 12 and size 47 at 200 % give pixels 24 to 117.
        const int endPixel = ImageCorner(with.State, axis) + static_cast<int>(std::lround((start + size) * zoom));
        std::set<int> expected;
        for (int i = firstPixel; i < endPixel; ++i) expected.insert(i);
        // Equal sets mean no gap, no pixel too many at either end and no change elsewhere along
        // the ruler.
        EXPECT_EQ(BandDifferences(without.Screenshot, with.Screenshot, Ruler(with.State, axis), horizontal), expected)
            << axis.ruler << " ruler";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerRangeBands, ::testing::ValuesIn(kBandRows),
                         zelk_test::RowName{});

TEST_F(ViewerE2E, EscapeClearsTheSelectionAndItsBands) {
    const std::string image = viewer.MakeImage("picture.png", 240, 160, 0);
    const TViewerRun run =
        RunOk(image, {"press image left 220 130", "move image left 330 230", "release image left 330 230", "key image Escape"});
    // Null, as opposed to an empty rectangle; a state without the key would fail as well, because
    // a missing value is undefined and not null.
    EXPECT_TRUE(run.State["selection"].isNull());
    EXPECT_FALSE(Ruler(run.State, kTop)["rangeEnabled"].toBool());
    EXPECT_FALSE(Ruler(run.State, kLeft)["rangeEnabled"].toBool());
}

}  // namespace
