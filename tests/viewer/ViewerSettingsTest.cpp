// An image's marks as the viewer reads them back: each value the image cannot hold (a guide off
// it, an origin off it or not a number, a scale of no length) is back at its default, with a
// message; what it can hold comes back as it was kept.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Viewer/ViewerSettings.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Horizontal guides are rows from 0 to 200 and vertical ones columns from 0 to 300. Both ends
// count as on the image, as the first row of the table shows.
const QSize kImage(300, 200);

// Name labels the case, and complains says whether fitting must report a problem. A value can
// change without a report: a unit that only loses its outer spaces is no problem.
struct TFitRow {
    std::string Name;
    ImageMemory kept;
    ImageMemory read;  // as fitted to kImage
    bool complains;
};

// Qt 6.4 compares two empty lists by a memcmp of a null pointer, which the sanitizers refuse.
std::vector<int> Ints(const QList<int>& list) { return {list.cbegin(), list.cend()}; }

// Arguments follow the order of ImageMemory's members. An origin given as {} is (0, 0), the
// default, and a scale left out means none.
ImageMemory Memory(QList<int> horizontal, QList<int> vertical, QPointF origin,
                   std::optional<ImageMemory::Scale> scale = std::nullopt) {
    return ImageMemory{std::move(horizontal), std::move(vertical), origin, std::move(scale)};
}

// Each bad row spoils one kind of value. Guides are dropped one by one, so {-1, 20, 201} keeps 20,
// while an origin with one bad coordinate goes back as a whole: {300.5, 10} becomes (0, 0), not
// (300, 10). A scale likewise goes as a whole, whether its number or its unit is at fault.
const TFitRow kFitRows[] = {
    {"AllOnTheImage", Memory({0, 200}, {0, 300}, {300, 200}, ImageMemory::Scale{"cm", 37.8}),
     Memory({0, 200}, {0, 300}, {300, 200}, ImageMemory::Scale{"cm", 37.8}), false},
    {"GuidesOffTheImage", Memory({-1, 20, 201}, {301, 30, -5}, {}), Memory({20}, {30}, {}), true},
    {"OriginPastTheEdge", Memory({}, {}, {300.5, 10}), Memory({}, {}, {}), true},
    {"OriginBeforeTheCorner", Memory({}, {}, {10, -0.25}), Memory({}, {}, {}), true},
    {"OriginNotANumber", Memory({}, {}, {kNaN, 10}), Memory({}, {}, {}), true},
    {"OriginInfinite", Memory({}, {}, {10, kInf}), Memory({}, {}, {}), true},
    {"ScaleOfNoLength", Memory({}, {}, {}, ImageMemory::Scale{"m", 0.0}), Memory({}, {}, {}), true},
    {"ScaleNegative", Memory({}, {}, {}, ImageMemory::Scale{"m", -3.0}), Memory({}, {}, {}), true},
    {"ScaleNotANumber", Memory({}, {}, {}, ImageMemory::Scale{"m", kNaN}), Memory({}, {}, {}), true},
    {"ScaleInfinite", Memory({}, {}, {}, ImageMemory::Scale{"m", kInf}), Memory({}, {}, {}), true},
    {"ScaleWithoutUnit", Memory({}, {}, {}, ImageMemory::Scale{"  ", 2.0}), Memory({}, {}, {}), true},
    {"ScaleTooFineForTheRulers", Memory({}, {}, {}, ImageMemory::Scale{"km", 1e-9}), Memory({}, {}, {}), true},
    {"ScaleUnitTooLongForTheCaption", Memory({}, {}, {}, ImageMemory::Scale{"seventeen-letters", 2.0}),
     Memory({}, {}, {}), true},
    {"ScaleUnitTrimmed", Memory({}, {}, {}, ImageMemory::Scale{" ft ", 2.0}),
     Memory({}, {}, {}, ImageMemory::Scale{"ft", 2.0}), false},
};

class ViewerSettingsFit : public ::testing::TestWithParam<TFitRow> {};

TEST_P(ViewerSettingsFit, KeepsWhatTheImageCanHold) {
    const TFitRow& row = GetParam();
    QStringList problems;
    const ImageMemory read = row.kept.fittedTo(kImage, &problems);
    EXPECT_EQ(Ints(read.horizontalGuides), Ints(row.read.horizontalGuides));
    EXPECT_EQ(Ints(read.verticalGuides), Ints(row.read.verticalGuides));
    EXPECT_EQ(read.origin, row.read.origin);
    EXPECT_EQ(read.scale, row.read.scale);
    // Only the presence of a message is compared. Its words are printed on failure and are not
    // part of the expectation.
    EXPECT_EQ(!problems.isEmpty(), row.complains) << problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerSettingsFit, ::testing::ValuesIn(kFitRows), zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------

class ViewerSettingsFile : public ::testing::Test {
protected:
    // The picture is plain text, as no test here decodes it: the size is handed over as kImage
    // wherever a record is read.
    ViewerSettingsFile() {
        QFile image(imagePath);
        image.open(QIODevice::WriteOnly);
        image.write("stands for an image of 300 x 200 pixels");
    }
    // Makes a new ViewerSettings on the same file with each call, so what one call keeps and the
    // next one reads has to pass from object to object. The messages of all of them gather in one
    // list, which a test must clear to tell them apart.
    ViewerSettings Open() {
        return ViewerSettings(settingsPath, [this](const QString& message) { messages << message; });
    }
    // Changes one value of the image's record by hand.
    void Spoil(const QString& key, const QVariant& value) {
        QSettings file(settingsPath, QSettings::IniFormat);
        file.beginGroup("images");
        // Records are child groups of "images", found by their path value and not by group name.
        // The image must have been remembered before, or no group matches and nothing is changed.
        // The change is written out at the latest when the QSettings object ends with this
        // function.
        for (const QString& group : file.childGroups())
            if (file.value(group + "/path").toString() == imagePath) file.setValue(group + "/" + key, value);
    }

    // Declared before the two paths, which are built from it: members are initialised in this
    // order. The folder and its files are removed when the fixture ends.
    QTemporaryDir dir;
    const QString settingsPath = dir.filePath("viewer.ini");
    const QString imagePath = dir.filePath("picture.png");
    QStringList messages;
};

TEST_F(ViewerSettingsFile, OriginAndScaleComeBackAsKept) {
    // 0.1 + 0.2 is 0.30000000000000004 as a double, so a number kept with fewer than 17
    // significant digits would come back as another one. The unit has a letter outside ASCII for
    // the same trip through the file.
    const ImageMemory kept = Memory({5}, {7, 9}, {12.5, 7.25}, ImageMemory::Scale{"µm", 0.1 + 0.2});
    Open().rememberImage(imagePath, kept);
    EXPECT_EQ(Open().imageMemory(imagePath, kImage), kept);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(ViewerSettingsFile, ADefaultRecordLeavesNothingBehind) {
    // A real record comes first, so that the default one has something to remove. Without it the
    // group would be empty from the start and the test would prove nothing.
    Open().rememberImage(imagePath, Memory({5}, {}, {}));
    Open().rememberImage(imagePath, ImageMemory());
    QSettings file(settingsPath, QSettings::IniFormat);
    file.beginGroup("images");
    EXPECT_TRUE(file.childGroups().isEmpty());
}

// A section under another ("[view\\panel]" after "[view]"), as another version or a hand may
// leave it, hides none of the outer section's values, neither before the viewer saves nor after.
TEST_F(ViewerSettingsFile, ANestedSectionHidesNothing) {
    QFile file(settingsPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[files]\nlastFolder=%1\n[files\\archive]\nx=1\n"
                              "[view]\nunit=mm\nzoom=2\n[view\\panel]\nwidth=3\n")
                   .arg(dir.path())
                   .toUtf8());
    // Closing flushes the text to disk before the first ViewerSettings reads it.
    file.close();
    // The first pass reads the file as written by hand. Its last line changes the geometry, so the
    // second pass, with a new object, reads what the viewer itself has saved.
    for (const char* when : {"before a save", "after a save"}) {
        SCOPED_TRACE(when);
        ViewerSettings settings = Open();
        EXPECT_EQ(settings.unit(), ViewerUnit::Millimetres);
        EXPECT_FALSE(settings.zoomMode().fit);
        EXPECT_EQ(settings.zoomMode().level, 2.0);
        EXPECT_EQ(settings.lastFolder(), dir.path());
        settings.setGeometry("saved");
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

struct TSpoilRow {
    std::string Name;
    const char* key;
    QVariant value;
    ImageMemory read;
};

// The record starts with guide 5, origin (1, 2) and 96 pixels per inch, and each row spoils one
// key of it. Only the value concerned is lost: a bad origin leaves guide and scale alone. The
// scale is kept under two keys, and spoiling either one removes all of it. Of the guides "x 5 1e3"
// only 5 remains, since 1e3, even if read as 1000, lies beyond the 200 rows. The QPointF and QSize
// rows store a typed variant where text is expected.
const TSpoilRow kSpoilRows[] = {
    {"OriginOneNumber", "origin", QStringLiteral("12"), Memory({5}, {}, {}, ImageMemory::Scale{"in", 96})},
    {"OriginWords", "origin", QStringLiteral("left top"), Memory({5}, {}, {}, ImageMemory::Scale{"in", 96})},
    {"OriginNaN", "origin", QStringLiteral("nan 4"), Memory({5}, {}, {}, ImageMemory::Scale{"in", 96})},
    {"OriginOfAnotherType", "origin", QPointF(3, 4), Memory({5}, {}, {}, ImageMemory::Scale{"in", 96})},
    {"PixelsPerUnitAWord", "pixelsPerUnit", QStringLiteral("many"), Memory({5}, {}, {1, 2})},
    {"PixelsPerUnitInfinite", "pixelsPerUnit", QStringLiteral("inf"), Memory({5}, {}, {1, 2})},
    {"PixelsPerUnitZero", "pixelsPerUnit", QStringLiteral("0"), Memory({5}, {}, {1, 2})},
    {"ScaleUnitOfAnotherType", "scaleUnit", QSize(1, 2), Memory({5}, {}, {1, 2})},
    {"GuidesPartlyWords", "horizontalGuides", QStringLiteral("x 5 1e3"),
     Memory({5}, {}, {1, 2}, ImageMemory::Scale{"in", 96})},
};

// Joins the fixture's temporary files and message list with the table's rows.
class ViewerSettingsSpoiled : public ViewerSettingsFile, public ::testing::WithParamInterface<TSpoilRow> {};

TEST_P(ViewerSettingsSpoiled, ValueGoesBackToItsDefaultWithAMessageOnce) {
    const TSpoilRow& row = GetParam();
    Open().rememberImage(imagePath, Memory({5}, {}, {1, 2}, ImageMemory::Scale{"in", 96}));
    Spoil(row.key, row.value);
    EXPECT_EQ(Open().imageMemory(imagePath, kImage), row.read);
    // Must stop the test when the list is empty, since first() needs an element.
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().contains("picture.png")) << messages.first().toStdString();
    // Cleared so that the last check sees the second reading alone. That one must give the same
    // values in silence, so a spoiled value is reported once and not at each start.
    messages.clear();
    EXPECT_EQ(Open().imageMemory(imagePath, kImage), row.read);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, ViewerSettingsSpoiled, ::testing::ValuesIn(kSpoilRows), zelk_test::RowName{});

}  // namespace
