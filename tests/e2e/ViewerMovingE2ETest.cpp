// Moving around: Page Down and Page Up through the images of a folder in a file manager's order,
// the status bar's position under a pointer held still while the image moves, and panning with
// the middle button or with the space bar held.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "tests/e2e/ViewerRun.h"

namespace {

using zelk_test::PrintTo;

// A bad exit code is recorded without stopping, so the caller's checks still run and standard
// error is in the report. An empty state throws instead and ends the test: with no values to read,
// lookups would yield empty strings and zeros, and a check for a scroll of 0 would pass by
// accident.
TViewerRun RunOk(TViewerRunner& viewer, const std::string& image, const std::vector<std::string>& script) {
    TViewerRun run = viewer.Run(image, script);
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
    if (run.State.isEmpty()) throw std::runtime_error("no state written; stderr: " + run.Stderr);
    return run;
}

std::string FileShown(const TViewerRun& run) { return run.State["image"].toObject()["file"].toString().toStdString(); }

struct TFolderRow {
    std::string Name;
    std::string start;
    std::vector<std::string> keys;
    std::string shows;
};

// In the folder's natural order: img1, img2, IMG3, img4 (damaged), img10, img10b; beside them a
// text file, a folder named like an image and a file the viewer does not read.
const TFolderRow kFolderRows[] = {
    {"NextByNumberNotByCharacter", "img2.png", {"PgDown"}, "IMG3.png"},
    {"NextPassesOverWhatDoesNotOpen", "IMG3.png", {"PgDown"}, "img10.png"},
    {"NumbersCompareByValue", "img2.png", {"PgDown", "PgDown", "PgDown"}, "img10b.png"},
    {"NothingAfterTheLast", "img10b.png", {"PgDown"}, "img10b.png"},
    {"NothingBeforeTheFirst", "img1.png", {"PgUp"}, "img1.png"},
    {"Previous", "img10.png", {"PgUp"}, "IMG3.png"},
    {"ThereAndBack", "img1.png", {"PgDown", "PgDown", "PgUp"}, "img2.png"},
};

class ViewerFolder : public ::testing::TestWithParam<TFolderRow> {
protected:
    TViewerRunner viewer;
};

TEST_P(ViewerFolder, PageDownAndPageUpGoThroughItsImages) {
    const TFolderRow& row = GetParam();
    // Made in neither natural nor character order, so creation order cannot pass for sorting. By
    // characters img10.png would come straight after img1.png, and IMG3.png before both.
    for (const char* name : {"img10.png", "img2.png", "IMG3.png", "img1.png", "img10b.png"})
        viewer.MakeImage(name, 60, 40, 0);
    // The four entries numbered 4 to 7 fall between IMG3.png and img10.png, so one Page Down from
    // IMG3.png has to pass over all of them: text under an image's name, two other file types and
    // a directory.
    viewer.MakeFile("img4.png", "not an image");
    viewer.MakeFile("img5.txt", "notes");
    viewer.MakeFile("img6.xyz", "data");
    std::filesystem::create_directory(viewer.PathOf("img7.png"));

    std::vector<std::string> script;
    for (const std::string& keys : row.keys) script.push_back("key image " + keys);
    const TViewerRun run = RunOk(viewer, viewer.PathOf(row.start), script);
    EXPECT_EQ(FileShown(run), row.shows);
    EXPECT_EQ(run.State["recent"].toArray().first().toString().toStdString(), viewer.PathOf(row.shows))
        << "an image reached so is opened as any other";
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerFolder, ::testing::ValuesIn(kFolderRows), zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------

struct TStillPointerRow {
    std::string Name;
    std::vector<std::string> then;
};

const TStillPointerRow kStillPointerRows[] = {
    // About the pointer the image point under it stays, until the image no longer fills the view.
    {"ZoomOutByWheelToCentred", {"wheel image 0 -480 ctrl"}},
    {"ZoomOutFromTheBox", {"select zoom 50 %"}},
    {"ZoomInFromTheBox", {"select zoom 400 %"}},
    {"FitByKeys", {"key image Ctrl+0"}},
    {"ScrollByWheel", {"wheel image 0 -240"}},
    {"ScrollSideways", {"wheel image 0 -240 shift"}},
};

class ViewerStillPointer : public ::testing::TestWithParam<TStillPointerRow> {
protected:
    TViewerRunner viewer;
};

TEST_P(ViewerStillPointer, StatusBarShowsThePixelNowUnderIt) {
    const TStillPointerRow& row = GetParam();
    // At 200 % this is 2400 x 1800, larger than the 640 x 480 window in both directions, so both
    // wheel steps have somewhere to scroll.
    const std::string image = viewer.MakeImage("picture.png", 1200, 900, 0);
    const int x = 300, y = 200;
    std::vector<std::string> script{"select zoom 200 %", "wheel image 0 -600", "wheel image 0 -600 shift",
                                    "move image " + std::to_string(x) + " " + std::to_string(y)};
    // Each run starts the viewer afresh, so the second one replays the whole opening script before
    // the row's steps. The first gives the position text from just before them.
    const TViewerRun before = RunOk(viewer, image, script);
    script.insert(script.end(), row.then.begin(), row.then.end());
    const TViewerRun run = RunOk(viewer, image, script);

    const QJsonObject scroll = run.State["scroll"].toObject();
    const double zoom = run.State["zoom"].toDouble();
    // Scroll offset plus pointer gives a point on the zoomed image, and dividing by the zoom gives
    // the pixel: with scroll 500 and zoom 2, (500 + 300) / 2 is column 400. The floor matters for
    // a negative sum, where the cast alone would round towards zero and turn -0.5 into column 0
    // instead of -1.
    const int column = static_cast<int>(std::floor((scroll["x"].toInt() + x) / zoom));
    const int rowAt = static_cast<int>(std::floor((scroll["y"].toInt() + y) / zoom));
    const std::string expected = "x " + std::to_string(column) + " px, y " + std::to_string(rowAt) + " px";
    // If the position did not change, a status bar left at its old text would pass the next check.
    ASSERT_NE(before.State["position"].toString().toStdString(), expected) << "the script should move the image";
    EXPECT_EQ(run.State["position"].toString().toStdString(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerStillPointer, ::testing::ValuesIn(kStillPointerRows), zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------

struct TPanRow {
    std::string Name;
    std::vector<std::string> drag;
    // True when the drag should scroll and leave no selection, false when it should select and
    // leave the scroll alone.
    bool pans;
};

const TPanRow kPanRows[] = {
    {"MiddleDrag", {"press image middle 300 200", "move image middle 250 170", "release image middle 250 170"}, true},
    {"SpaceAndLeftDrag",
     {"keydown image Space", "press image left 300 200", "move image left 250 170", "release image left 250 170",
      "keyup image Space"},
     true},
    // The pan follows the button, not the space bar let go during it.
    {"SpaceLetGoDuringTheDrag",
     {"keydown image Space", "press image left 300 200", "keyup image Space", "move image left 250 170",
      "release image left 250 170"},
     true},
    {"LeftDragAfterSpaceSelects",
     {"key image Space", "press image left 300 200", "move image left 250 170", "release image left 250 170"}, false},
    {"LeftDragSelects", {"press image left 300 200", "move image left 250 170", "release image left 250 170"}, false},
};

class ViewerPan : public ::testing::TestWithParam<TPanRow> {
protected:
    TViewerRunner viewer;
};

TEST_P(ViewerPan, MovesTheImageWithThePointer) {
    const TPanRow& row = GetParam();
    const std::string image = viewer.MakeImage("picture.png", 600, 400, 0);
    // The image is 2400 x 1600 at 400 %. Scrolling down and right first takes the view off the top
    // left corner, so a pan in the wrong direction shows as a negative difference and is not
    // hidden by the stop at 0.
    std::vector<std::string> script{"select zoom 400 %", "wheel image 0 -480", "wheel image 0 -480 shift"};
    const TViewerRun before = RunOk(viewer, image, script);
    script.insert(script.end(), row.drag.begin(), row.drag.end());
    const TViewerRun run = RunOk(viewer, image, script);

    const QJsonObject from = before.State["scroll"].toObject();
    const QJsonObject to = run.State["scroll"].toObject();
    // Dragged 50 left and 30 up: the view goes as far right and down over the image.
    EXPECT_EQ(to["x"].toInt() - from["x"].toInt(), row.pans ? 50 : 0);
    EXPECT_EQ(to["y"].toInt() - from["y"].toInt(), row.pans ? 30 : 0);
    EXPECT_EQ(run.State["selection"].isNull(), row.pans);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerPan, ::testing::ValuesIn(kPanRows), zelk_test::RowName{});

TEST(ViewerPanEnds, StopsAtTheImagesEdge) {
    TViewerRunner viewer;
    const std::string image = viewer.MakeImage("picture.png", 600, 400, 0);
    // The pointer travels 4900 each way while the image at 200 % is only 1200 x 800, so the drag
    // passes the top left edge from any starting scroll and the offset has to stop at 0.
    const TViewerRun run = RunOk(viewer, image,
                                 {"select zoom 200 %", "press image middle 100 100", "move image middle 5000 5000",
                                  "release image middle 5000 5000"});
    EXPECT_EQ(run.State["scroll"].toObject()["x"].toInt(), 0);
    EXPECT_EQ(run.State["scroll"].toObject()["y"].toInt(), 0);
}

// A wheel that turns in parts of a notch zooms once the parts make a whole one, on one image.
struct TNotchRow {
    std::string Name;
    std::vector<std::string> script;
    double zoom;
};

// Qt counts 120 units to a notch, so 60 is half of one. Two halves on one image give a single step
// from 1.0 to 1.5; a half on each of two images must give none, as the first half may not carry
// over.
const TNotchRow kNotchRows[] = {
    {"PartsMakeANotch", {"wheel image 0 60 ctrl", "wheel image 0 60 ctrl"}, 1.5},
    {"NotAcrossImages", {"wheel image 0 60 ctrl", "key image PgDown", "wheel image 0 60 ctrl"}, 1.0},
};

class ViewerWheelNotch : public ::testing::TestWithParam<TNotchRow> {
protected:
    TViewerRunner viewer;
};

TEST_P(ViewerWheelNotch, Zooms) {
    const TNotchRow& row = GetParam();
    const std::string first = viewer.MakeImage("img1.png", 600, 400, 0);
    // Page Down needs this second image to go to; with img1.png alone both halves would fall on
    // the same image.
    viewer.MakeImage("img2.png", 600, 400, 0);
    const TViewerRun run = RunOk(viewer, first, row.script);
    EXPECT_DOUBLE_EQ(run.State["zoom"].toDouble(), row.zoom);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerWheelNotch, ::testing::ValuesIn(kNotchRows), zelk_test::RowName{});

}  // namespace
