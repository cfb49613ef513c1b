// The real zelk-viewer measuring: lines drawn with the Measure tool in the unit in use, Shift's
// angle steps, a scale set from a measurement (and the values it refuses), the clipboard, and the
// zero point dragged from the rulers' corner.
#include <gtest/gtest.h>

#include <QJsonObject>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "tests/e2e/ViewerRun.h"

namespace {

using zelk_test::PrintTo;

// 11811 * 0.0254 is 299.9994, so no row is at exactly 300 dpi. PNG stores whole dots per metre,
// and this is the nearest to 300.
constexpr int kDotsPerMetre300 = 11811;

// Null, missing or of another type all give an empty object, so isEmpty() on the result is how the
// tests ask whether there is a measurement or a scale.
QJsonObject Obj(const QJsonObject& o, const char* key) { return o[key].toObject(); }
// Gives 0 when the number is missing; the tests first assert that a measurement exists before they
// compare its values.
double Num(const QJsonObject& o, const char* key) { return o[key].toDouble(); }

// The image point under a viewport point at the state's zoom and scroll.
QPointF ImagePoint(const QJsonObject& state, QPoint inViewport) {
    // Scroll and zoom are those at the end of the run. The points of a drag may be converted with
    // them as long as nothing after or during the drag moves the view.
    const QJsonObject scroll = Obj(state, "scroll");
    const double zoom = Num(state, "zoom");
    // Scroll 120 and viewport point 80 at 400 % give (120 + 80) / 4 = 50. No rounding is done
    // here, as lines may end inside a pixel at high zooms.
    return {(scroll["x"].toInt() + inViewport.x()) / zoom, (scroll["y"].toInt() + inViewport.y()) / zoom};
}

// One drag is three script lines, the release on the same point as the move. With "shift" the
// first reads "press image left 300 200 shift"; the modifier is on all three, so it counts as held
// throughout.
std::vector<std::string> Drag(const std::string& part, QPoint from, QPoint to, const std::string& modifier = "") {
    const auto at = [](QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); };
    const std::string held = modifier.empty() ? "" : " " + modifier;
    return {"press " + part + " left " + at(from) + held, "move " + part + " left " + at(to) + held,
            "release " + part + " left " + at(to) + held};
}

// Lets scripts be written as a chain of steps. The left side is a copy that is extended and
// returned, so a script kept in a variable is not changed by adding to it. A bare brace list has
// no type to add to, hence the spelled-out std::vector at the start of the chains.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ViewerMeasure : public ::testing::Test {
protected:
    // Throws when no state came back, since the callers could compare nothing but zeros; a wrong
    // exit code is recorded and the checks go on. Runs that should be refused call the runner
    // directly.
    TViewerRun RunOk(const std::string& image, const std::vector<std::string>& script) {
        TViewerRun run = viewer.Run(image, script);
        EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
        if (run.State.isEmpty()) throw std::runtime_error("no state written; stderr: " + run.Stderr);
        return run;
    }
    // The same name and size each time, so repeated calls in one test describe the same picture.
    std::string Picture(int dotsPerMetre = kDotsPerMetre300) {
        return viewer.MakeImage("picture.png", 240, 160, dotsPerMetre);
    }
    TViewerRunner viewer;
};

// ---------------------------------------------------------------------------------------------

struct TMeasureRow {
    std::string Name;
    // Runs before the tool is picked, so the drag already happens at the final zoom and its points
    // can be converted with the final state.
    std::vector<std::string> before;  // zoom, unit, scale
    QPoint from, to;                  // viewport points of the drag
    // Must belong to the unit chosen in the steps before; the test multiplies pixel distances by
    // it instead of asking the viewer for its scale.
    double unitsPerPixel;             // the unit in use, per image pixel
    std::string unit;
    bool wholePixels;  // at zooms to 100 % the line ends on pixel edges
};

// The drags go down, up, left and straight up, to catch a wrong sign in any extent. The first one,
// 80 right and 60 down at 100 %, has length 100 and an angle of about -36.87 degrees.
const TMeasureRow kMeasureRows[] = {
    {"PixelsAt100", {}, {250, 180}, {330, 240}, 1.0, "px", true},
    {"MillimetresAt300Dpi", {"select unit mm"}, {250, 180}, {400, 130}, 25.4 / 300, "mm", true},
    {"InchesLeftwardsAt50", {"select zoom 50 %", "select unit in"}, {345, 230}, {262, 178}, 1.0 / 300, "in", true},
    {"SubPixelAt400", {"select zoom 400 %"}, {101, 57}, {203, 190}, 1.0, "px", false},
    {"StraightUpAt300", {"select zoom 300 %", "select unit cm"}, {150, 300}, {150, 20}, 2.54 / 300, "cm", false},
};

// Adds the row to the fixture, which keeps RunOk, Picture and the runner.
class ViewerMeasureLine : public ViewerMeasure, public ::testing::WithParamInterface<TMeasureRow> {};

// The line runs between the image points under the press and the release (all on the image); its length, angle and
// extents are those of the endpoints in the unit, the angle counter-clockwise from the right.
TEST_P(ViewerMeasureLine, MeasuresBetweenTheDragsEndpoints) {
    const TMeasureRow& row = GetParam();
    // The image points are later worked out from the same viewport points the drag is given, so
    // test and viewer start from one set of numbers.
    const TViewerRun run = RunOk(Picture(), row.before + std::vector<std::string>{"tool measure"} +
                                                Drag("image", row.from, row.to));
    const QJsonObject line = Obj(run.State, "measurement");
    ASSERT_FALSE(line.isEmpty());
    QPointF from = ImagePoint(run.State, row.from);
    QPointF to = ImagePoint(run.State, row.to);
    // Mirrors the snapping to pixel edges at zooms up to 100 %. At 300 % and 400 % the endpoints
    // keep their fractions, which are thirds and quarters of a pixel.
    if (row.wholePixels) {
        from = QPointF(std::round(from.x()), std::round(from.y()));
        to = QPointF(std::round(to.x()), std::round(to.y()));
    }
    // Endpoints are in image pixels whatever the unit, so they do not depend on the resolution and
    // are held to double precision.
    EXPECT_DOUBLE_EQ(Num(Obj(line, "from"), "x"), from.x());
    EXPECT_DOUBLE_EQ(Num(Obj(line, "from"), "y"), from.y());
    EXPECT_DOUBLE_EQ(Num(Obj(line, "to"), "x"), to.x());
    EXPECT_DOUBLE_EQ(Num(Obj(line, "to"), "y"), to.y());
    // Signed extents: negative dx means leftwards and negative dy upwards, as image rows count
    // downwards. The second row goes 150 right and 50 up, so dy is -50 * 25.4 / 300, about -4.23
    // mm.
    const double dx = (to.x() - from.x()) * row.unitsPerPixel;
    const double dy = (to.y() - from.y()) * row.unitsPerPixel;
    // The file says 299.9994 dots per inch, as 11811 dots per metre are.
    const double tolerance = 1e-5 * std::hypot(dx, dy);
    EXPECT_NEAR(Num(line, "dx"), dx, tolerance);
    EXPECT_NEAR(Num(line, "dy"), dy, tolerance);
    EXPECT_NEAR(Num(line, "length"), std::hypot(dx, dy), tolerance);
    // dy is negated because the image's y grows downwards while the angle counts
    // counter-clockwise: 150 right and 50 up give atan2(50, 150), about 18.43 degrees. The
    // resolution cancels out, so the tolerance can be far tighter than for the lengths.
    EXPECT_NEAR(Num(line, "angle"), std::atan2(-dy, dx) * 180 / std::numbers::pi, 1e-9);
    EXPECT_EQ(line["unit"].toString().toStdString(), row.unit);
    EXPECT_EQ(run.State["tool"].toString(), "measure");
}

// The row's name becomes the end of the test's name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ViewerMeasureLine, ::testing::ValuesIn(kMeasureRows),
                         [](const auto& info) { return info.param.Name; });

// With Shift the angle keeps to multiples of 15 degrees, and the line ends where the pointer lies
// along that direction.
TEST_F(ViewerMeasure, ShiftHoldsTheAngleToFifteenDegreeSteps) {
    struct Row {
        QPoint to;
        double angle;
    };
    // The image at 200 % lies from about (70, 40) to (550, 360) of the view.
    const QPoint from(300, 200);
    // Apart from the exact -135, the pointers lie a little off the step and must be pulled onto
    // it: (400, 142) is 100 right and 58 up, about 30.1 degrees, and snaps to 30. The last row is
    // just below due left, near -179.2, and must be reported as 180 and not -180.
    for (const Row& row : {Row{{540, 206}, 0.0}, Row{{400, 142}, 30.0}, Row{{304, 50}, 90.0},
                           Row{{200, 300}, -135.0}, Row{{80, 203}, 180.0}}) {
        // Picks the tool with its key, so the shortcut is exercised here along with Shift.
        const TViewerRun run = RunOk(Picture(), std::vector<std::string>{"select zoom 200 %", "key image M"} +
                                                    Drag("image", from, row.to, "shift"));
        const QJsonObject line = Obj(run.State, "measurement");
        ASSERT_FALSE(line.isEmpty()) << row.angle;
        EXPECT_NEAR(Num(line, "angle"), row.angle, 1e-9) << row.angle;
        const QPointF start = ImagePoint(run.State, from);
        // The pointer relative to the start, in image pixels with y still downwards.
        const QPointF pointer = ImagePoint(run.State, row.to) - start;
        const double radians = row.angle * std::numbers::pi / 180;
        // Projects the pointer onto the held direction, whose unit vector in image coordinates is
        // (cos, -sin). For 30 degrees the pointer is at (50, -29), which gives 50 * 0.866 + 29 *
        // 0.5, about 57.8.
        const double along = pointer.x() * std::cos(radians) - pointer.y() * std::sin(radians);
        EXPECT_NEAR(Num(line, "length"), along, 1e-9) << row.angle;
    }
}

// A click measures nothing; Escape takes the line away and goes back to selecting; S and M pick
// the tools.
TEST_F(ViewerMeasure, KeysPickToolsAndEscapeTakesTheLineAway) {
    // At the opening zoom of 100 % these 60 screen pixels are 60 image pixels, which the copied
    // text below relies on.
    const std::vector<std::string> measured = std::vector<std::string>{"key image M"} +
                                              Drag("image", {200, 200}, {260, 200});
    EXPECT_FALSE(Obj(RunOk(Picture(), measured).State, "measurement").isEmpty());
    // S comes before Ctrl+C on purpose: the measurement must still be what is copied when the
    // Measure tool is no longer active.
    const TViewerRun kept = RunOk(Picture(), measured + std::vector<std::string>{"key image S", "key image Ctrl+C"});
    EXPECT_FALSE(Obj(kept.State, "measurement").isEmpty()) << "the line stays while selecting";
    EXPECT_EQ(kept.State["tool"].toString(), "select");
    // The text lists length, angle, horizontal and vertical extent, each with its unit; pixels are
    // written without decimals here.
    EXPECT_EQ(kept.State["clipboard"].toString(), QString("60 px, 0.0°, 60 px, 0 px")) << "Ctrl+C copies it";
    const TViewerRun escaped = RunOk(Picture(), measured + std::vector<std::string>{"key image Escape"});
    EXPECT_TRUE(escaped.State["measurement"].isNull());
    EXPECT_EQ(escaped.State["tool"].toString(), "select");
    // Press and release share one point, so the line would have no length and the state must hold
    // null.
    const TViewerRun clicked = RunOk(Picture(), std::vector<std::string>{"tool measure"} +
                                                     Drag("image", {200, 200}, {200, 200}));
    EXPECT_TRUE(clicked.State["measurement"].isNull());
}

// The ruler bands mark the line's extent, and then the selection once one is drawn.
TEST_F(ViewerMeasure, BandsShowWhatWasMarkedLast) {
    // A line down to the right, so its start is also the left end of the band.
    const std::vector<std::string> measured = std::vector<std::string>{"tool measure"} +
                                              Drag("image", {250, 180}, {330, 240});
    const TViewerRun run = RunOk(Picture(), measured);
    const QJsonObject top = Obj(Obj(run.State, "rulers"), "top");
    ASSERT_TRUE(top["rangeEnabled"].toBool());
    const int viewportX = Obj(run.State, "viewport")["x"].toInt();
    const int rulerX = top["x"].toInt();
    // The range counts from the ruler's start and the drag from the viewport's, so each gets its
    // own offset and the two are compared in window coordinates. At 100 % no rounding is involved.
    EXPECT_EQ(rulerX + top["rangeStart"].toInt(), viewportX + 250);
    EXPECT_EQ(rulerX + top["rangeEnd"].toInt(), viewportX + 330);

    // The selection is drawn inside the stretch the line covers; a band that still showed the
    // line, or both marks together, would keep 250 to 330.
    const TViewerRun selected = RunOk(Picture(), measured + std::vector<std::string>{"tool select"} +
                                                     Drag("image", {260, 190}, {280, 200}));
    const QJsonObject bandTop = Obj(Obj(selected.State, "rulers"), "top");
    // The ruler and viewport positions of the first run are reused, as the same window and zoom
    // give the same layout.
    EXPECT_EQ(rulerX + bandTop["rangeStart"].toInt(), viewportX + 260);
    EXPECT_EQ(rulerX + bandTop["rangeEnd"].toInt(), viewportX + 280);
}

// ---------------------------------------------------------------------------------------------
// A scale of one's own

TEST_F(ViewerMeasure, ScaleFromAMeasurementBecomesTheUnit) {
    // The scale is worked out from the measured line, so the drag has to come before it, and the
    // copy comes last to be written in the new unit.
    const TViewerRun run = RunOk(Picture(), std::vector<std::string>{"select zoom 200 %", "tool measure"} +
                                                Drag("image", {100, 200}, {400, 200}) +
                                                std::vector<std::string>{"scale 12.5 µm", "copy"});
    const QJsonObject scale = Obj(run.State, "scale");
    ASSERT_FALSE(scale.isEmpty()) << run.Stderr;
    // 300 screen pixels at 200 % are 150 image pixels: 12 pixels a micrometre.
    EXPECT_DOUBLE_EQ(Num(scale, "pixelsPerUnit"), 12.0);
    EXPECT_EQ(scale["unit"].toString(), QString("µm"));
    EXPECT_EQ(run.State["unit"].toString(), QString("µm"));
    const QJsonObject line = Obj(run.State, "measurement");
    // The line itself is re-expressed in the new unit: 150 image pixels / 12 is the 12.5 that was
    // typed.
    EXPECT_DOUBLE_EQ(Num(line, "length"), 12.5);
    for (const char* ruler : {"top", "left"}) {
        const QJsonObject r = Obj(Obj(run.State, "rulers"), ruler);
        EXPECT_EQ(r["measureText"].toString(), QString("µm")) << ruler;
        // A hundred screen pixels at 200 % are 50 image pixels.
        EXPECT_NEAR(Num(r, "valueAt100PastZero"), 50.0 / 12.0, 1e-9) << ruler;
    }
    // Here the values have two decimals, zero included, where pixel values had none.
    EXPECT_EQ(run.State["clipboard"].toString(), QString("12.50 µm, 0.0°, 12.50 µm, 0.00 µm"));

    // At 100 % the 300 pixels are 10 ft. Choosing millimetres afterwards changes the unit in use
    // but must not discard the scale.
    const TViewerRun back = RunOk(Picture(), std::vector<std::string>{"tool measure"} +
                                                 Drag("image", {100, 200}, {400, 200}) +
                                                 std::vector<std::string>{"scale 10 ft", "select unit mm"});
    EXPECT_EQ(back.State["unit"].toString(), QString("mm"));
    EXPECT_FALSE(Obj(back.State, "scale").isEmpty()) << "the scale stays in the unit box";
    // The scale's unit can then be picked again by its name like a built-in one, which would fail
    // had the change to millimetres removed it.
    const TViewerRun again = RunOk(Picture(), std::vector<std::string>{"tool measure"} +
                                                  Drag("image", {100, 200}, {400, 200}) +
                                                  std::vector<std::string>{"scale 10 ft", "select unit mm", "select unit ft"});
    EXPECT_EQ(again.State["unit"].toString(), QString("ft"));
}

TEST_F(ViewerMeasure, ScaleRefusesWhatCannotBeAUnit) {
    // A good measurement stands in front of the values, so a refusal is due to the value or the
    // name. The last row leaves it out on purpose.
    const std::vector<std::string> measured = std::vector<std::string>{"tool measure"} +
                                              Drag("image", {100, 200}, {400, 200});
    struct Row {
        std::vector<std::string> script;
        // A piece of the expected message, enough to tell the reasons for refusing apart.
        const char* says;
    };
    // "nan" and "inf" read as numbers and have to be caught by value. 1e-300 is above zero, and
    // 300 pixels / 1e-300 is 3e302, still a finite double, so it takes a limit on the scale to
    // refuse it.
    const Row rows[] = {
        {measured + std::vector<std::string>{"scale 0 mm"}, "greater than zero"},
        {measured + std::vector<std::string>{"scale -4 mm"}, "greater than zero"},
        {measured + std::vector<std::string>{"scale nan mm"}, "greater than zero"},
        {measured + std::vector<std::string>{"scale inf mm"}, "greater than zero"},
        {measured + std::vector<std::string>{"scale 1e-300 mm"}, "too extreme"},
        {measured + std::vector<std::string>{"scale 3 a-unit-name-far-too-long"}, "at most"},
        {std::vector<std::string>{"scale 5 mm"}, "no length"},
    };
    for (const Row& row : rows) {
        // Run is called directly because RunOk would record the exit code of 1 as a failure.
        const TViewerRun run = viewer.Run(Picture(), row.script);
        EXPECT_EQ(run.ExitCode, 1) << row.script.back();
        EXPECT_NE(run.Stderr.find(row.says), std::string::npos) << row.script.back() << ": " << run.Stderr;
        // A refused scale leaves everything as it was, and the state is still written: with no
        // state the key would be undefined, which is not null, and this would fail.
        EXPECT_TRUE(run.State["scale"].isNull()) << row.script.back();
        EXPECT_EQ(run.State["unit"].toString(), QString("px")) << row.script.back();
    }
}

// ---------------------------------------------------------------------------------------------
// The zero point

TEST_F(ViewerMeasure, ZeroPointDraggedFromTheCornerMovesBothRulers) {
    const std::string image = Picture();
    // Run first to learn where viewport and ruler lie in the window; the drag's end cannot be
    // written in corner coordinates without them.
    const TViewerRun plain = RunOk(image, {"select zoom 200 %"});
    const QJsonObject viewport = Obj(plain.State, "viewport");
    // From the corner square to the viewport point (150, 90): corner coordinates count from the
    // square, which sits just above and left of the viewport.
    const QPoint target(150, 90);
    // The square starts at the window's left edge, so across the viewport's own position is the
    // distance; downwards the square is level with the top ruler, whose position is taken off.
    const int cornerToViewportX = viewport["x"].toInt();
    const int cornerToViewportY = viewport["y"].toInt() - Obj(Obj(plain.State, "rulers"), "top")["y"].toInt();
    const QPoint inCorner(cornerToViewportX + target.x(), cornerToViewportY + target.y());
    // The zero point is moved before the line is drawn, so the length at the end shows that a
    // shifted origin does not enter into measurements. The line also starts at the target itself.
    const std::vector<std::string> moved = std::vector<std::string>{"select zoom 200 %"} +
                                           Drag("corner", {5, 5}, inCorner) +
                                           std::vector<std::string>{"key image M"} +
                                           Drag("image", {150, 90}, {250, 90});
    const TViewerRun run = RunOk(image, moved);
    const QPointF under = ImagePoint(run.State, target);
    const QJsonObject origin = Obj(run.State, "origin");
    // The zero point is kept in whole image pixels, while at 200 % the point under the pointer may
    // lie on a half, so it is rounded before the comparison.
    EXPECT_EQ(origin["x"].toInt(), std::lround(under.x()));
    EXPECT_EQ(origin["y"].toInt(), std::lround(under.y()));
    for (const auto& [ruler, axis] : {std::pair{"top", "x"}, std::pair{"left", "y"}}) {
        const QJsonObject r = Obj(Obj(run.State, "rulers"), ruler);
        const int zeroInWindow = r[axis].toInt() + r["zeroPixel"].toInt();
        // From the viewport's edge back to the image's corner, then on by the origin in screen
        // pixels: an origin of 40 at 200 % moves the mark 80 pixels past the corner.
        const int expected = viewport[axis].toInt() - Obj(run.State, "scroll")[axis].toInt() +
                             static_cast<int>(std::lround(origin[axis].toInt() * Num(run.State, "zoom")));
        EXPECT_EQ(zeroInWindow, expected) << ruler;
    }
    // The measurement keeps its length; the guides and the line stay on their image pixels.
    EXPECT_DOUBLE_EQ(Num(Obj(run.State, "measurement"), "length"), 50.0);

    // Appended to the full script, so the double-click has a moved zero point to take back.
    const TViewerRun reset = RunOk(image, moved + std::vector<std::string>{"dblclick corner 5 5"});
    EXPECT_EQ(Obj(reset.State, "origin")["x"].toInt(), 0);
    EXPECT_EQ(Obj(reset.State, "origin")["y"].toInt(), 0);
    const QJsonObject top = Obj(Obj(reset.State, "rulers"), "top");
    // With the origin at 0 the mark must be on the image's corner again, so the origin's term is
    // absent here.
    EXPECT_EQ(top["x"].toInt() + top["zeroPixel"].toInt(),
              viewport["x"].toInt() - Obj(reset.State, "scroll")["x"].toInt());

    // Let go off the image, the zero point stays where it was.
    const TViewerRun missed = RunOk(image, std::vector<std::string>{"select zoom 200 %"} +
                                               Drag("corner", {5, 5}, {10, 600}));
    // The run starts with the origin at the corner, so zeros mean that the drag was ignored and
    // not clamped to the image's edge.
    EXPECT_EQ(Obj(missed.State, "origin")["x"].toInt(), 0);
    EXPECT_EQ(Obj(missed.State, "origin")["y"].toInt(), 0);
}

}  // namespace
