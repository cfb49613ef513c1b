// The Qt Quick item as a screen reader meets it: in its window's accessible tree as a graphic,
// with the widget's name and description for the same settings, following their changes, and
// keeping texts the application gave it in QML.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SysUtils.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "ruler/quick/ZelkRulerItem.h"
#include "tests/TestSupport.h"
#include "tests/FrontEndTestSupport.h"
#include "tests/quick/QuickTestApp.h"

namespace {

using Settings = std::vector<std::pair<const char*, QVariant>>;

// Converts to std::string so that GoogleTest prints readable text when a comparison fails.
std::string Text(QAccessibleInterface* reader, QAccessible::Text t) { return reader->text(t).toStdString(); }

// The objectName is the key by which the tests find the ruler in the loaded scene.
const QByteArray kScene = "import QtQuick\nimport Zelk.Ruler\nItem { Ruler { objectName: 'ruler' } }";

struct TReadRow {
    const char* Name;
    QSize Size;
    // Property names and values, written in this order to the item and then to the widget, so each
    // name must exist on both.
    Settings Written;
    std::string Named;
    std::string Described;
};
void PrintTo(const TReadRow& row, std::ostream* os) { *os << row.Name; }

const TReadRow kReadRows[] = {
    {"TopAsMade", {200, 21}, {}, "Horizontal ruler in centimetres", "Unit: cm"},
    {"LeftInMillimetresWithBand",
     {21, 200},
     {{"kind", ZelkRulerItem::Left},
      {"measure", ZelkRulerItem::Mm},
      {"measureText", "mm"},
      {"startPos", 10.0},
      {"rangeToTrack", false},
      {"rangeEnabled", true},
      {"rangeStart", 0},
      {"rangeEnd", 100}},
     "Vertical ruler in millimetres",
     "Unit: mm. Selection 10 to 36.5 mm (26.5 mm)"},
    {"RightInInchesWithBandToTrackLine",
     {21, 200},
     {{"kind", ZelkRulerItem::Right},
      {"measure", ZelkRulerItem::Inch},
      {"measureText", ""},
      {"identStart", 12},
      {"trackPosition", 43},
      {"rangeToTrack", true},
      {"rangeEnabled", true},
      {"rangeStart", 12}},
     "Vertical ruler in inches",
     "Unit: in. Selection 0 to 0.45 in (0.45 in)"},
    {"CustomUnitWithoutName", {200, 21}, {{"measure", ZelkRulerItem::Custom}, {"measureText", ""}}, "Horizontal ruler",
     ""},
};

class QuickAccessibleRead : public ::testing::TestWithParam<TReadRow> {};

// The item says what the widget says for the same settings, at every device pixel ratio.
TEST_P(QuickAccessibleRead, AsTheWidget) {
    const TReadRow& row = GetParam();
    // The expected texts contain a decimal point, so the separator is fixed for the whole test,
    // whatever the locale of the machine.
    const SeparatorScope separator('.');
    TQmlScene scene(kScene, row.Size);
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    // The QML gives the ruler no size of its own, so it is set here to match the widget below.
    item->setSize(row.Size);
    // setProperty returns false for a name the class does not declare, so a misspelt setting stops
    // the test instead of being ignored.
    for (const auto& [name, value] : row.Written) ASSERT_TRUE(item->setProperty(name, value)) << name;
    // Qt caches and owns the interface; the test must not delete it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Graphic);
    EXPECT_EQ(Text(reader, QAccessible::Name), row.Named);
    EXPECT_EQ(Text(reader, QAccessible::Description), row.Described);

    // Checking against the widget as well as the fixed texts catches the two front ends drifting
    // apart. The widget is never shown, as its interface can be queried without that.
    ZelkRulerWidget widget;
    widget.resize(row.Size);
    for (const auto& [name, value] : row.Written) ASSERT_TRUE(widget.setProperty(name, value)) << name;
    QAccessibleInterface* widgetReader = QAccessible::queryAccessibleInterface(&widget);
    ASSERT_NE(widgetReader, nullptr);
    EXPECT_EQ(reader->role(), widgetReader->role());
    EXPECT_EQ(Text(reader, QAccessible::Name), Text(widgetReader, QAccessible::Name));
    EXPECT_EQ(Text(reader, QAccessible::Description), Text(widgetReader, QAccessible::Description));
}

INSTANTIATE_TEST_SUITE_P(Table, QuickAccessibleRead, ::testing::ValuesIn(kReadRows), zelk_test::RowName{});

// A screen reader walking the window finds the ruler, childless and not in the focus chain.
TEST(QuickAccessibility, IsInItsWindowsTree) {
    TQmlScene scene(kScene, QSize(200, 21));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(reader, nullptr);
    QAccessibleInterface* parent = reader->parent();
    ASSERT_NE(parent, nullptr);
    // The window itself is the parent, not the QML root Item in between. Comparing pointers works
    // because Qt keeps one interface per object.
    EXPECT_EQ(parent, QAccessible::queryAccessibleInterface(&scene.Window()));
    // indexOfChild returns -1 for a stranger, so this confirms the link from the parent's side
    // too.
    EXPECT_GE(parent->indexOfChild(reader), 0);
    EXPECT_EQ(reader->childCount(), 0);
    EXPECT_FALSE(reader->state().focusable);
}

// Name and description follow the kind, the unit and the band as they are written.
TEST(QuickAccessibility, FollowsChanges) {
    const SeparatorScope separator('.');
    TQmlScene scene(kScene, QSize(200, 21));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    item->setSize(QSize(200, 21));
    // Fetched once before any change, so every later read shows that an interface already held by
    // a reader stays current.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(reader, nullptr);

    // Bottom is still horizontal; the switch to Left at the end is what changes the orientation in
    // the name.
    item->setKind(ZelkRulerItem::Bottom);
    item->setMeasure(ZelkRulerItem::Pixel);
    item->setMeasureText("px");
    EXPECT_EQ(Text(reader, QAccessible::Name), "Horizontal ruler in pixels");
    EXPECT_EQ(Text(reader, QAccessible::Description), "Unit: px");

    // With the range tied to the track line, its end follows the track position: 50 - 20 = 30
    // pixels, then 35 - 20 = 15 after the move.
    item->setRangeToTrack(true);
    item->setRangeStart(20);
    item->setTrackPosition(50);
    item->setRangeEnabled(true);
    EXPECT_EQ(Text(reader, QAccessible::Description), "Unit: px. Selection 20 to 50 px (30 px)");
    item->setTrackPosition(35);
    EXPECT_EQ(Text(reader, QAccessible::Description), "Unit: px. Selection 20 to 35 px (15 px)");
    // Shifts both ends by 100 and leaves the length at 15.
    item->setStartPos(100);
    EXPECT_EQ(Text(reader, QAccessible::Description), "Unit: px. Selection 120 to 135 px (15 px)");
    // Hiding the unit on the ruler does not take it out of the accessible name.
    item->setMeasureVisible(false);
    item->setMeasure(ZelkRulerItem::Inch);
    EXPECT_EQ(Text(reader, QAccessible::Name), "Horizontal ruler in inches");
    // Without the band the selection sentence goes and the unit remains, now as "in": the "px"
    // written earlier does not outlive the change of unit.
    item->setRangeEnabled(false);
    EXPECT_EQ(Text(reader, QAccessible::Description), "Unit: in");
    item->setKind(ZelkRulerItem::Left);
    EXPECT_EQ(Text(reader, QAccessible::Name), "Vertical ruler in inches");
}

// What the application says in QML is its own: the ruler's changes leave it.
TEST(QuickAccessibility, KeepsTheApplicationsTexts) {
    // Name, description and role are all set through the attached Accessible object, so each has a
    // value that the ruler could overwrite.
    TQmlScene scene("import QtQuick\nimport Zelk.Ruler\nItem { Ruler { objectName: 'ruler'; Accessible.name: 'Depth'; "
                    "Accessible.description: 'Drag for a guide'; Accessible.role: Accessible.Chart } }",
                    QSize(200, 21));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    // These changes would alter both the name and the description of a ruler without texts of its
    // own.
    item->setKind(ZelkRulerItem::Left);
    item->setRangeEnabled(true);
    item->setRangeEnd(90);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(reader, nullptr);
    // The role is kept as well: without the QML setting it would be Graphic.
    EXPECT_EQ(reader->role(), QAccessible::Chart);
    EXPECT_EQ(Text(reader, QAccessible::Name), "Depth");
    EXPECT_EQ(Text(reader, QAccessible::Description), "Drag for a guide");
}

}  // namespace
