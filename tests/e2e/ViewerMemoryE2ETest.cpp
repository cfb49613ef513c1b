// What the viewer remembers between runs that share a configuration folder: the unit, the zoom
// mode, the last folder, the recent files and each image's guides, which are forgotten once the
// file changes; and a settings file that is damaged gives the defaults and a message, never a
// failed run.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QJsonArray>
#include <QSettings>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "tests/e2e/ViewerRun.h"

namespace {

using zelk_test::PrintTo;

// At 100 % the image fills the view, so that the guides land on it wherever the view lies.
const std::vector<std::string> kPullGuides{"press top left 200 10",  "move top left 200 150",  "release top left 200 150",
                                           "press left left 10 100", "move left left 330 100", "release left left 330 100"};

// An absent or null value gives an empty list, so "no guides" and "no such key" look the same to
// the callers.
std::vector<int> Ints(const QJsonValue& array) {
    std::vector<int> out;
    for (const QJsonValue& v : array.toArray()) out.push_back(v.toInt());
    return out;
}

// Takes "horizontal" or "vertical". The numbers are image pixels, which is why lists from runs at
// different zooms can be compared.
std::vector<int> Guides(const TViewerRun& run, const char* orientation) {
    return Ints(run.State["guides"].toObject()[orientation]);
}

// As Ints, for lists of text; used for the recent files, whose order is kept.
std::vector<std::string> Strings(const QJsonValue& array) {
    std::vector<std::string> out;
    for (const QJsonValue& v : array.toArray()) out.push_back(v.toString().toStdString());
    return out;
}

// The zoom that shows the whole image in the view the state describes, which then has no
// scroll bars.
double FitZoom(const TViewerRun& run) {
    // Uses the sizes of the very run it is given, since the view differs once scroll bars are
    // gone.
    const QJsonObject viewport = run.State["viewport"].toObject();
    const QJsonObject image = run.State["image"].toObject();
    // The tighter direction decides. A view of 600 by 440 and an image of 300 by 200 give min(2.0,
    // 2.2) = 2.0. Whole-number division would lose the fraction, hence the doubles.
    return std::min(viewport["width"].toDouble() / image["width"].toDouble(),
                    viewport["height"].toDouble() / image["height"].toDouble());
}

// The runs of one test share a configuration folder and so pass settings on; each test has a
// fixture and runner of its own.
class ViewerMemory : public ::testing::Test {
protected:
    // Set before the first run of a test; all its runs then read and write the same settings.
    ViewerMemory() { viewer.UseConfigHome(home); }

    // Window size is left to the runner's default, the same for all these calls, so the guides'
    // script points mean the same place each time.
    TViewerRun RunOk(const std::string& image, const std::vector<std::string>& script) {
        TViewerRun run = viewer.Run(image, script);
        EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
        if (run.State.isEmpty()) throw std::runtime_error("no state written; stderr: " + run.Stderr);
        return run;
    }
    // Appends to a copy, which leaves the shared kPullGuides as it is for the next test.
    std::vector<std::string> With(std::vector<std::string> script, const std::vector<std::string>& more) {
        script.insert(script.end(), more.begin(), more.end());
        return script;
    }

    TViewerRunner viewer;
    // Its initialiser calls the runner, so it must stay declared after viewer: members are
    // initialised in the order of their declaration. The constructor's body then finds both ready.
    const std::string home = viewer.PathOf("home");
};

// The order of runs carries the test: a is marked, b is opened in between, a is opened again, and
// a last run without an image shows what was remembered for the viewer as a whole.
TEST_F(ViewerMemory, KeepsGuidesUnitZoomModeFolderAndRecentFilesForTheNextRun) {
    const std::string a = viewer.MakeImage("a.png", 800, 600, 0);
    const std::string b = viewer.MakeImage("b.png", 300, 200, 0);
    // The guides are pulled at 100 %, before Ctrl+0 changes the zoom, because their script points
    // are meant for that view.
    const TViewerRun first = RunOk(a, With(kPullGuides, {"select unit mm", "key image Ctrl+0"}));
    ASSERT_EQ(Guides(first, "horizontal").size(), 1u);
    ASSERT_EQ(Guides(first, "vertical").size(), 1u);
    EXPECT_DOUBLE_EQ(first.State["zoom"].toDouble(), FitZoom(first)) << "Ctrl+0 fits the image";

    // Another image: the unit and the zoom mode carry over, the guides do not.
    const TViewerRun other = RunOk(b, {});
    EXPECT_EQ(other.State["unit"].toString(), "mm");
    EXPECT_DOUBLE_EQ(other.State["zoom"].toDouble(), FitZoom(other));
    // Guards the check above: if the fitted zoom were 1, it could not be told from the default.
    EXPECT_GT(other.State["zoom"].toDouble(), 1.0) << "the small image is fitted, not shown at 100 %";
    EXPECT_TRUE(Guides(other, "horizontal").empty());
    EXPECT_TRUE(Guides(other, "vertical").empty());

    // No steps at all, so guides and zoom can come from nothing but the stored settings.
    const TViewerRun again = RunOk(a, {});
    EXPECT_EQ(Guides(again, "horizontal"), Guides(first, "horizontal"));
    EXPECT_EQ(Guides(again, "vertical"), Guides(first, "vertical"));
    EXPECT_DOUBLE_EQ(again.State["zoom"].toDouble(), FitZoom(again));

    // An empty path starts the viewer without an image; a was opened last and therefore stands
    // before b.
    const TViewerRun empty = RunOk("", {});
    EXPECT_EQ(Strings(empty.State["recent"]), (std::vector<std::string>{a, b})) << "most recent first";
    EXPECT_EQ(empty.State["lastFolder"].toString().toStdString(), std::filesystem::path(a).parent_path().string());
    EXPECT_EQ(empty.State["unit"].toString(), "mm");
    EXPECT_EQ(empty.State["zoom"].toDouble(), 1.0) << "a zoom mode waits for an image";
}

TEST_F(ViewerMemory, TheWindowKeepsItsSizeWhenNoneIsAsked) {
    // An empty size asks for none, so the viewer picks its own; it is needed for the comparison at
    // the end.
    const TViewerRun fresh = viewer.Run("", {}, "");
    ASSERT_EQ(fresh.ExitCode, 0) << fresh.Stderr;
    // Run for what it leaves in the settings; its result is not looked at.
    viewer.Run("", {}, "530x410");
    const TViewerRun run = viewer.Run("", {}, "");
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
    ASSERT_FALSE(run.Screenshot.isNull());
    EXPECT_EQ(run.Screenshot.size(), QSize(530, 410));
    // If the size of a first run happened to be 530 by 410, the check above would pass without
    // anything having been remembered.
    EXPECT_NE(fresh.Screenshot.size(), QSize(530, 410)) << "the first run should choose a size of its own";
}

TEST_F(ViewerMemory, RecentFilesKeepTheLastTenThatAreStillThere) {
    std::vector<std::string> script;
    std::vector<std::string> opened;
    // Two more than the list holds, all opened within one run, so img0 and img1 have to fall out
    // at the far end.
    for (int i = 0; i < 12; ++i) {
        opened.push_back(viewer.MakeImage("img" + std::to_string(i) + ".png", 40, 30, 0));
        script.push_back("open " + opened.back());
    }
    // Opened again: it moves to the front, once.
    script.push_back("open " + opened[5]);
    // The list is read back by another run below, so this one has to finish and store it first.
    RunOk("", script);
    // Removed between the runs, when the file is already in the stored list.
    std::filesystem::remove(opened[10]);
    const TViewerRun run = RunOk("", {});
    // Opening 0 to 11 leaves 11 down to 2, and reopening 5 moves it to the front. Dropping the
    // deleted 10 leaves nine; img1, pushed out earlier, does not come back to fill the place.
    const std::vector<std::string> expected{opened[5], opened[11], opened[9], opened[8], opened[7],
                                            opened[6], opened[4],  opened[3], opened[2]};
    EXPECT_EQ(Strings(run.State["recent"]), expected);
}

// ---------------------------------------------------------------------------------------------

struct TZoomModeRow {
    std::string Name;
    std::vector<std::string> script;
    // With no level the expected zoom depends on view and image, so the test computes it for each
    // run by FitZoom.
    std::optional<double> level;  // none: fitted
};

// The last two rows choose twice, and the later choice has to win. One notch of the wheel takes
// 100 % down to 75 %.
const TZoomModeRow kZoomModeRows[] = {
    {"FitByKeys", {"key image Ctrl+0"}, std::nullopt},
    {"FitFromTheZoomBox", {"select zoom Fit"}, std::nullopt},
    {"LevelFromTheZoomBox", {"select zoom 200 %"}, 2.0},
    {"LevelTyped", {"select zoom 137 %"}, 1.37},
    {"LevelByWheel", {"wheel image 0 -120 ctrl"}, 0.75},
    {"ActualSizeAfterFit", {"key image Ctrl+0", "key image Ctrl+1"}, 1.0},
    {"FitAfterLevel", {"select zoom 400 %", "key image Ctrl+0"}, std::nullopt},
};

class ViewerZoomMode : public ViewerMemory, public ::testing::WithParamInterface<TZoomModeRow> {};

TEST_P(ViewerZoomMode, IsWhatTheNextImageOpensAt) {
    const TZoomModeRow& row = GetParam();
    // The two images have different shapes, so for a fitted row the second needs a zoom of its
    // own; had the first image's number been stored in place of the mode, it would show here.
    const TViewerRun chosen = RunOk(viewer.MakeImage("a.png", 500, 400, 0), row.script);
    const TViewerRun next = RunOk(viewer.MakeImage("b.png", 200, 700, 0), {});
    const double expected = row.level ? *row.level : FitZoom(next);
    // The first run is checked against its own view too, so a step that chose nothing is not
    // blamed on the memory.
    EXPECT_DOUBLE_EQ(chosen.State["zoom"].toDouble(), row.level ? *row.level : FitZoom(chosen));
    EXPECT_DOUBLE_EQ(next.State["zoom"].toDouble(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerZoomMode, ::testing::ValuesIn(kZoomModeRows), zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------

struct TChangeRow {
    std::string Name;
    // Changes what the second run opens, or not; returns its path.
    std::function<std::string(TViewerRunner&, const std::string& image)> change;
    // Whether the guides, the zero point, the scale and the unit should come back.
    bool kept;
};

// A copy under another path counts as another image although its contents are the same. The two
// time rows leave the contents alone, and the earlier one shows that any difference in time
// counts, not just a newer file.
const TChangeRow kChangeRows[] = {
    {"Unchanged", [](TViewerRunner&, const std::string& image) { return image; }, true},
    {"AnotherFileAlike",
     [](TViewerRunner& v, const std::string& image) {
         // The original stays in place; just the path given to the second run changes.
         std::filesystem::copy_file(image, v.PathOf("copy.png"));
         return v.PathOf("copy.png");
     },
     false},
    {"SizeChanged", [](TViewerRunner& v, const std::string&) { return v.MakeImage("a.png", 801, 600, 0); }, false},
    {"ModifiedLater",
     [](TViewerRunner&, const std::string& image) {
         // Moves the stamp relative to the present one, so the result does not depend on the clock
         // or on how fast the test runs.
         std::filesystem::last_write_time(image, std::filesystem::last_write_time(image) + std::chrono::hours(1));
         return image;
     },
     false},
    {"ModifiedEarlier",
     [](TViewerRunner&, const std::string& image) {
         std::filesystem::last_write_time(image, std::filesystem::last_write_time(image) - std::chrono::seconds(1));
         return image;
     },
     false},
};

class ViewerImageMemory : public ViewerMemory, public ::testing::WithParamInterface<TChangeRow> {};

// The guides, the zero point and the scale of an image come back with it, and go once the file is
// not the same.
TEST_P(ViewerImageMemory, MarksAreForgottenWhenTheFileIsNotTheSame) {
    const TChangeRow& row = GetParam();
    const std::string image = viewer.MakeImage("a.png", 800, 600, 0);
    // The scale needs the measured line, so it follows the drag: 300 pixels at 100 % for 3 ft are
    // 100 pixels per foot. The zero point is dragged last and does not affect that scale.
    const TViewerRun pulled =
        RunOk(image, With(kPullGuides, {"tool measure", "press image left 100 100", "move image left 400 100",
                                        "release image left 400 100", "scale 3 ft", "press corner left 5 5",
                                        "move corner left 150 120", "release corner left 150 120"}));
    ASSERT_FALSE(Guides(pulled, "horizontal").empty());
    const QJsonObject origin = pulled.State["origin"].toObject();
    // The origin must differ from the default of 0, 0, or the unchanged row could not tell a
    // restored zero point from a forgotten one.
    ASSERT_GT(origin["x"].toInt(), 0);
    ASSERT_GT(origin["y"].toInt(), 0);
    ASSERT_EQ(pulled.State["scale"].toObject()["pixelsPerUnit"].toDouble(), 100.0) << pulled.Stderr;
    // Size and time are noted before the row's change, for the return to the old time at the end.
    const auto size = std::filesystem::file_size(image);
    const auto stamp = std::filesystem::last_write_time(image);
    const std::string opened = row.change(viewer, image);

    const TViewerRun run = RunOk(opened, {});
    // A typed empty list, so that both sides of the conditional expressions below have the same
    // type.
    const std::vector<int> none;
    EXPECT_EQ(Guides(run, "horizontal"), row.kept ? Guides(pulled, "horizontal") : none);
    EXPECT_EQ(Guides(run, "vertical"), row.kept ? Guides(pulled, "vertical") : none);
    // Compared as a whole object with the state's origin, so it must have exactly the keys x and
    // y.
    const QJsonObject corner{{"x", 0}, {"y", 0}};
    EXPECT_EQ(run.State["origin"].toObject(), row.kept ? origin : corner);
    // A scale of null turns into an empty object, which matches the expectation for a forgotten
    // one.
    EXPECT_EQ(run.State["scale"].toObject(), row.kept ? pulled.State["scale"].toObject() : QJsonObject{});
    // The custom unit belongs to the image: without its scale the run falls back to pixels.
    EXPECT_EQ(run.State["unit"].toString(), row.kept ? "ft" : "px");
    // The rest needs a file that looks as it did once its time is set back, so a kept row, another
    // path or a changed byte count ends here.
    if (row.kept || opened != image || std::filesystem::file_size(image) != size) return;
    // Once forgotten, it stays so even when the file looks as it did.
    std::filesystem::last_write_time(image, stamp);
    const TViewerRun later = RunOk(image, {});
    EXPECT_TRUE(Guides(later, "horizontal").empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerImageMemory, ::testing::ValuesIn(kChangeRows), zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------

// The record the viewer keeps for an image, found by the path it names.
std::optional<QString> ImageGroup(QSettings& settings, const std::string& image) {
    // Groups nest, so from here to endGroup the keys are relative to "images"; leaving it open
    // would shift the caller's later keys.
    settings.beginGroup("images");
    std::optional<QString> found;
    for (const QString& group : settings.childGroups())
        if (settings.value(group + "/path").toString() == QString::fromStdString(image)) found = "images/" + group;
    // Closed before returning, which is why the name handed back has "images/" in front: the
    // caller uses it from the top level.
    settings.endGroup();
    return found;
}

struct TDamageRow {
    std::string Name;
    // Spoils the settings file that the first run left.
    std::function<void(const std::string& file, const std::string& image)> damage;
    // A piece of the message that names the spoiled value, so that a complaint about something
    // else does not pass.
    std::string says;
    std::string unit;  // as the second run starts
    double zoom;
    // none: as the first run pulled them
    std::optional<std::vector<int>> horizontal;
    // As horizontal: no value means the first run's guides are expected, while an empty list means
    // that none may be left.
    std::optional<std::vector<int>> vertical;
};

// Changes one key and leaves the rest of the file alone. The QSettings object writes its changes
// when it is destroyed at the end of the function, so the next run finds them on disk.
void SetValue(const std::string& file, const QString& key, const QVariant& value) {
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    settings.setValue(key, value);
}

// Works on the image's own record, whose group name is looked up by path since the tests do not
// know it beforehand.
void SetImageValue(const std::string& file, const std::string& image, const QString& key, const QVariant& value) {
    QSettings settings(QString::fromStdString(file), QSettings::IniFormat);
    const std::optional<QString> group = ImageGroup(settings, image);
    // Writing to a made-up group would spoil nothing and let the test run on an intact file, so a
    // missing record stops it.
    if (!group) throw std::runtime_error("no record of " + image + " in " + file);
    settings.setValue(*group + "/" + key, value);
}

// The first run leaves mm, 200 % and two guides. A row spoils one entry and expects the default
// for that alone: a bad unit gives px but keeps zoom 2.0, and a bad zoom gives 1.0 but keeps mm.
// An unreadable file loses everything. For guides the image is 800 by 600, and 600 and 0 survive,
// so both edges still count as inside.
const TDamageRow kDamageRows[] = {
    {"GarbageBytes",
     [](const std::string& file, const std::string&) {
         // The length is passed because the first byte is zero, where a plain literal would end
         // and leave the file empty.
         std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string("\0\xff\xfe[[[\n\x89PNG\r\n\x1a\nzz", 16);
     },
     "cannot read the settings", "px", 1.0, std::vector<int>{}, std::vector<int>{}},
    {"UnitNoneKnown", [](const std::string& f, const std::string&) { SetValue(f, "view/unit", "furlongs"); },
     "the unit 'furlongs'", "px", 2.0, std::nullopt, std::nullopt},
    {"ZoomAWord", [](const std::string& f, const std::string&) { SetValue(f, "view/zoom", "large"); }, "the zoom 'large'",
     "mm", 1.0, std::nullopt, std::nullopt},
    {"ZoomNaN", [](const std::string& f, const std::string&) { SetValue(f, "view/zoom", "nan"); }, "the zoom 'nan'", "mm",
     1.0, std::nullopt, std::nullopt},
    {"ZoomBeyondReach", [](const std::string& f, const std::string&) { SetValue(f, "view/zoom", "1e308"); },
     "the zoom '1e308'", "mm", 1.0, std::nullopt, std::nullopt},
    {"ZoomOfAnotherType", [](const std::string& f, const std::string&) { SetValue(f, "view/zoom", QPoint(2, 3)); },
     "the zoom 'QPoint'", "mm", 1.0, std::nullopt, std::nullopt},
    {"GuidesOutsideTheImage",
     [](const std::string& f, const std::string& image) {
         // Good and bad positions are mixed in one entry, so the good ones must be kept while the
         // others are dropped.
         SetImageValue(f, image, "horizontalGuides", "10 601 -3 600");
         SetImageValue(f, image, "verticalGuides", "801 0");
     },
     "outside the image", "mm", 2.0, std::vector<int>{10, 600}, std::vector<int>{0}},
    {"GuidesNotNumbers",
     [](const std::string& f, const std::string& image) { SetImageValue(f, image, "verticalGuides", "abc 20 nan"); },
     "verticalGuides holds 'abc'", "mm", 2.0, std::nullopt, std::vector<int>{20}},
    {"GuidesOfAnotherType",
     [](const std::string& f, const std::string& image) { SetImageValue(f, image, "horizontalGuides", QRect(1, 2, 3, 4)); },
     "horizontalGuides is 'QRect'", "mm", 2.0, std::vector<int>{}, std::nullopt},
};

class ViewerDamagedSettings : public ViewerMemory, public ::testing::WithParamInterface<TDamageRow> {};

TEST_P(ViewerDamagedSettings, GiveTheDefaultsAndAMessage) {
    const TDamageRow& row = GetParam();
    const std::string image = viewer.MakeImage("a.png", 800, 600, 0);
    // Ends at 200 % in millimetres, both unlike the defaults, so a value that was wrongly reset is
    // visible in each row.
    const TViewerRun first = RunOk(image, With(kPullGuides, {"select unit mm", "select zoom 200 %"}));
    const std::string file = TViewerRunner::SettingsFile(home);
    // The damage functions would otherwise create a new file and the test would say little about a
    // spoiled one.
    ASSERT_TRUE(std::filesystem::exists(file));
    // Done between two runs, after the first has written its settings and before the second reads
    // them.
    row.damage(file, image);

    const TViewerRun run = RunOk(image, {});
    // RunOk has already checked the exit code: the damage may cost a message, not the run.
    EXPECT_NE(run.Stderr.find(row.says), std::string::npos) << run.Stderr;
    EXPECT_NE(run.Stderr.find(file), std::string::npos) << "the message names the file: " << run.Stderr;
    EXPECT_EQ(run.State["unit"].toString().toStdString(), row.unit);
    EXPECT_EQ(run.State["zoom"].toDouble(), row.zoom);
    // value_or falls back to the first run's guides, so rows that do not touch them also check
    // that they came through.
    EXPECT_EQ(Guides(run, "horizontal"), row.horizontal.value_or(Guides(first, "horizontal")));
    EXPECT_EQ(Guides(run, "vertical"), row.vertical.value_or(Guides(first, "vertical")));

    // What the run kept is sound again.
    const TViewerRun after = RunOk(image, {});
    // Any message about the settings would contain the word, so its absence means the second run
    // replaced the bad value when it stored its own.
    EXPECT_EQ(after.Stderr.find("settings"), std::string::npos) << after.Stderr;
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerDamagedSettings, ::testing::ValuesIn(kDamageRows), zelk_test::RowName{});

// What QWidget::saveGeometry writes (version 3.0) for a window of 899 x 619 pixels, but with the
// restored geometry's right edge 805 million pixels out: Qt takes it, and without a check of the
// viewer's own the window came up 230655 pixels wide.
QByteArray GeometryReachingFarOut() {
    QByteArray bytes;
    // Written through QDataStream because Qt reads the geometry back the same way, so byte order
    // and field widths match.
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Four 32-bit numbers in the order in which QDataStream writes a QRect; the fields must follow
    // each other without gaps, or the later ones would be read out of place.
    const auto edges = [&out](qint32 left, qint32 top, qint32 right, qint32 bottom) {
        out << left << top << right << bottom;
    };
    // The explicit types fix the width of each field; a bare literal would go out as a 32-bit int
    // and shift all that follows.
    out << quint32{0x1D9D0CB} << quint16{3} << quint16{0};
    edges(0, 0, 903, 623);  // frame
    edges(2, 2, 901, 621);  // normal
    out << qint32{0} << quint8{0} << quint8{0} << qint32{800};  // screen, maximised, full screen, its width
    edges(2, 44, 805307269, 621);  // restored
    return bytes;
}

TEST_F(ViewerMemory, AWindowGeometryOffTheScreensIsForgotten) {
    // Does two jobs: it makes the settings file that is altered next, and gives the size a run
    // without a usable geometry should choose.
    const TViewerRun fresh = viewer.Run("", {}, "");
    ASSERT_EQ(fresh.ExitCode, 0) << fresh.Stderr;
    // Overwrites the geometry the first run stored; other settings stay as they were.
    SetValue(TViewerRunner::SettingsFile(home), "window/geometry", GeometryReachingFarOut());

    const TViewerRun run = viewer.Run("", {}, "");
    EXPECT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_NE(run.Stderr.find("fit no screen"), std::string::npos) << run.Stderr;
    ASSERT_FALSE(run.Screenshot.isNull());
    // Falling back to the first run's size shows that the geometry was dropped as a whole and not
    // cut down to the screen.
    EXPECT_EQ(run.Screenshot.size(), fresh.Screenshot.size()) << "the size a first run chooses";

    // The run kept the window's own geometry, which comes back without a word.
    const TViewerRun after = viewer.Run("", {}, "");
    // Silence here means that the bad geometry was replaced in the file and is not reported again
    // at each start.
    EXPECT_EQ(after.Stderr.find("settings"), std::string::npos) << after.Stderr;
    EXPECT_EQ(after.Screenshot.size(), fresh.Screenshot.size());
}

}  // namespace
