// The widget as a screen reader meets it: a read-only graphic named after its edge and unit, a
// description of the unit and of the range band in the ruler's own numbers, the value under the
// track line, the events that tell of changes, and no children. Qt's offscreen platform has no
// accessibility bridge, so the events are read from what the ruler announces beside them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SysUtils.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "tests/TestSupport.h"
#include "tests/FrontEndTestSupport.h"
#include "tests/widget/WidgetTestApp.h"

namespace {

using Settings = std::vector<std::pair<const char*, QVariant>>;

// A top ruler 200 pixels long, one logical pixel a pixel unit, with the settings written in order.
void Set(ZelkRulerWidget& widget, const Settings& settings) {
    widget.resize(200, 21);
    for (const auto& [name, value] : settings) ASSERT_TRUE(widget.setProperty(name, value)) << name;
}

QAccessibleInterface* Reader(ZelkRulerWidget& widget) { return QAccessible::queryAccessibleInterface(&widget); }

std::string Text(QAccessibleInterface* reader, QAccessible::Text t) { return reader->text(t).toStdString(); }

// ---------------------------------------------------------------------------------------------
// What it is

TEST(WidgetAccessibility, IsAReadOnlyGraphicWithoutChildren) {
    ZelkRulerWidget widget;
    Set(widget, {{"measure", ZelkRulerWidget::Pixel}, {"trackPosition", 30}});
    QAccessibleInterface* reader = Reader(widget);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Graphic);
    EXPECT_TRUE(reader->state().readOnly);
    EXPECT_FALSE(reader->state().focusable);
    EXPECT_EQ(reader->childCount(), 0);
    ASSERT_NE(reader->valueInterface(), nullptr);
    // Read, never set.
    reader->valueInterface()->setCurrentValue(5.0);
    EXPECT_EQ(widget.trackPosition(), 30);
    EXPECT_EQ(reader->valueInterface()->currentValue(), QVariant(30.0));
}

// Among its window's children it is the one a screen reader lists, by name.
TEST(WidgetAccessibility, IsANamedChildOfItsWindow) {
    QWidget window;
    auto* widget = new ZelkRulerWidget(&window);
    (new QVBoxLayout(&window))->addWidget(widget);
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&window);
    QAccessibleInterface* reader = Reader(*widget);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->indexOfChild(reader), 0);
    EXPECT_EQ(reader->parent(), parent);
    EXPECT_EQ(Text(reader, QAccessible::Name), "Horizontal ruler in centimetres");
}

// Qt forgets the interfaces it was given when its first application ends; the next one's rulers
// are graphics still.
TEST(WidgetAccessibility, IsAGraphicInTheNextApplication) {
    {
        ZelkRulerWidget before;
        ASSERT_NE(Reader(before), nullptr);
    }
    EndApplication();
    StartApplication();
    ZelkRulerWidget widget;
    QAccessibleInterface* reader = Reader(widget);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->role(), QAccessible::Graphic);
    EXPECT_NE(reader->valueInterface(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Its name: the edge it serves and its unit

struct TNameRow {
    const char* Name;
    Settings Written;
    std::string Expected;
};
void PrintTo(const TNameRow& row, std::ostream* os) { *os << row.Name; }

const TNameRow kNameRows[] = {
    {"TopInCentimetres", {}, "Horizontal ruler in centimetres"},
    {"LeftInMillimetres", {{"kind", ZelkRulerWidget::Left}, {"measure", ZelkRulerWidget::Mm}},
     "Vertical ruler in millimetres"},
    {"BottomInInches", {{"kind", ZelkRulerWidget::Bottom}, {"measure", ZelkRulerWidget::Inch}},
     "Horizontal ruler in inches"},
    {"RightInPixels", {{"kind", ZelkRulerWidget::Right}, {"measure", ZelkRulerWidget::Pixel}},
     "Vertical ruler in pixels"},
    {"CustomUnitByItsCaption", {{"measure", ZelkRulerWidget::Custom}, {"measureText", "pt"}}, "Horizontal ruler in pt"},
    {"CustomUnitWithoutCaption", {{"measure", ZelkRulerWidget::Custom}, {"measureText", ""}}, "Horizontal ruler"},
    {"ApplicationsOwn", {{"accessibleName", "Depth scale"}, {"kind", ZelkRulerWidget::Left}}, "Depth scale"},
};

class WidgetAccessibleName : public ::testing::TestWithParam<TNameRow> {};

TEST_P(WidgetAccessibleName, SaysEdgeAndUnit) {
    ZelkRulerWidget widget;
    Set(widget, GetParam().Written);
    EXPECT_EQ(Text(Reader(widget), QAccessible::Name), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetAccessibleName, ::testing::ValuesIn(kNameRows), zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------
// Its description: the unit, and the range band in the ruler's numbers

struct TDescriptionRow {
    const char* Name;
    Settings Written;
    char Separator;
    std::string Expected;
};
void PrintTo(const TDescriptionRow& row, std::ostream* os) { *os << row.Name; }

// Half a unit a pixel: the numbers keep one decimal.
const Settings kHalfPixels = {{"measure", ZelkRulerWidget::Pixel}, {"measureText", "px"}, {"scaleFactor", 0.5},
                              {"rangeToTrack", false}};

Settings With(Settings settings, const Settings& more) {
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

const TDescriptionRow kDescriptionRows[] = {
    {"UnitByCaption", {{"measure", ZelkRulerWidget::Mm}, {"measureText", "mm"}}, '.', "Unit: mm"},
    {"UnitBySymbolWithoutCaption", {{"measure", ZelkRulerWidget::Inch}, {"measureText", ""}}, '.', "Unit: in"},
    // The caption left at "cm" but hidden does not stand for millimetres.
    {"UnitBySymbolWhileCaptionHidden", {{"measure", ZelkRulerWidget::Mm}, {"measureVisible", false}}, '.', "Unit: mm"},
    {"NoUnit", {{"measure", ZelkRulerWidget::Custom}, {"measureText", ""}}, '.', ""},
    {"BandHiddenSaysNothingOfIt", With(kHalfPixels, {{"rangeStart", 25}, {"rangeEnd", 80}}), '.', "Unit: px"},
    {"Band", With(kHalfPixels, {{"rangeEnabled", true}, {"rangeStart", 25}, {"rangeEnd", 80}}), '.',
     "Unit: px. Selection 12.5 to 40 px (27.5 px)"},
    {"BandGivenBackwards", With(kHalfPixels, {{"rangeEnabled", true}, {"rangeStart", 80}, {"rangeEnd", 25}}), '.',
     "Unit: px. Selection 12.5 to 40 px (27.5 px)"},
    {"BandWithDecimalComma", With(kHalfPixels, {{"rangeEnabled", true}, {"rangeStart", 25}, {"rangeEnd", 80}}), ',',
     "Unit: px. Selection 12,5 to 40 px (27,5 px)"},
    {"BandOnRulerCountingDown",
     {{"measure", ZelkRulerWidget::Pixel},
      {"measureText", "px"},
      {"startPos", 100.0},
      {"opposite", true},
      {"rangeToTrack", false},
      {"rangeEnabled", true},
      {"rangeStart", 10},
      {"rangeEnd", 30}},
     '.', "Unit: px. Selection 70 to 90 px (20 px)"},
    // 0.26 mm a pixel: one decimal, and the length from the numbers as spoken.
    {"BandInMillimetres",
     {{"measure", ZelkRulerWidget::Mm},
      {"measureText", "mm"},
      {"startPos", 10.0},
      {"rangeToTrack", false},
      {"rangeEnabled", true},
      {"rangeStart", 0},
      {"rangeEnd", 100}},
     '.', "Unit: mm. Selection 10 to 36.5 mm (26.5 mm)"},
    // The band's start counts from the edge, its end is the track line past the indent.
    {"BandToTrackLine",
     {{"measure", ZelkRulerWidget::Pixel},
      {"measureText", "px"},
      {"scaleFactor", 0.5},
      {"identStart", 10},
      {"trackPosition", 30},
      {"rangeToTrack", true},
      {"rangeEnabled", true},
      {"rangeStart", 10}},
     '.', "Unit: px. Selection 0 to 15 px (15 px)"},
    // A custom unit without a name, in centimetres per inch: two decimals.
    {"BandWithoutUnit",
     {{"measure", ZelkRulerWidget::Custom},
      {"measureText", ""},
      {"rangeToTrack", false},
      {"rangeEnabled", true},
      {"rangeStart", 0},
      {"rangeEnd", 96}},
     '.', "Selection 0 to 2.54 (2.54)"},
    {"ApplicationsOwn", With(kHalfPixels, {{"accessibleDescription", "Drag for a guide"}, {"rangeEnabled", true}}),
     '.', "Drag for a guide"},
};

class WidgetAccessibleDescription : public ::testing::TestWithParam<TDescriptionRow> {};

TEST_P(WidgetAccessibleDescription, SaysUnitAndBand) {
    const SeparatorScope separator(GetParam().Separator);
    ZelkRulerWidget widget;
    Set(widget, GetParam().Written);
    EXPECT_EQ(Text(Reader(widget), QAccessible::Description), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetAccessibleDescription, ::testing::ValuesIn(kDescriptionRows),
                         zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------
// Its value: the one under the track line, between the values at its ends

struct TValueRow {
    const char* Name;
    Settings Written;
    QVariant Current;
    std::string Spoken;
    double Minimum;
    double Maximum;
};
void PrintTo(const TValueRow& row, std::ostream* os) { *os << row.Name; }

const TValueRow kValueRows[] = {
    // The track line lies past the indent: pixel 40, 15 units; the ends at -5 and 95.
    {"UnderTrackLinePastIndent",
     {{"measure", ZelkRulerWidget::Pixel}, {"measureText", "px"}, {"scaleFactor", 0.5}, {"identStart", 10},
      {"trackPosition", 30}},
     15.0, "15 px", -5.0, 95.0},
    {"OnRulerCountingDown",
     {{"measure", ZelkRulerWidget::Pixel}, {"measureText", "px"}, {"startPos", 100.0}, {"opposite", true},
      {"trackPosition", 30}},
     70.0, "70 px", -100.0, 100.0},
    {"InInchesRounded",
     {{"measure", ZelkRulerWidget::Inch}, {"measureText", ""}, {"trackPosition", 100}},
     100.0 / 96, "1.04 in", 0.0, 200.0 / 96},
    {"NoneWhileTrackHidden", {{"trackVisible", false}, {"trackPosition", 30}}, QVariant(), "", 0.0, 200 * 2.54 / 96},
};

class WidgetAccessibleValue : public ::testing::TestWithParam<TValueRow> {};

TEST_P(WidgetAccessibleValue, IsUnderTrackLine) {
    const TValueRow& row = GetParam();
    const SeparatorScope separator('.');
    ZelkRulerWidget widget;
    Set(widget, row.Written);
    QAccessibleInterface* reader = Reader(widget);
    QAccessibleValueInterface* value = reader->valueInterface();
    ASSERT_NE(value, nullptr);
    const QVariant current = value->currentValue();
    EXPECT_EQ(current.isValid(), row.Current.isValid());
    if (row.Current.isValid()) {
        EXPECT_DOUBLE_EQ(current.toDouble(), row.Current.toDouble());
    }
    EXPECT_EQ(Text(reader, QAccessible::Value), row.Spoken);
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), row.Minimum);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), row.Maximum);
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetAccessibleValue, ::testing::ValuesIn(kValueRows), zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------
// The events: one for each change of what a screen reader reads, none for the rest

struct TEventRow {
    const char* Name;
    Settings Before;
    std::pair<const char*, QVariant> Write;
    std::vector<QAccessible::Event> Expected;
};
void PrintTo(const TEventRow& row, std::ostream* os) { *os << row.Name; }

const Settings kBand = With(kHalfPixels, {{"rangeEnabled", true}, {"rangeStart", 25}, {"rangeEnd", 80}});

const TEventRow kEventRows[] = {
    {"TrackMoves", kHalfPixels, {"trackPosition", 40}, {QAccessible::ValueChanged}},
    {"HiddenTrackMoves", With(kHalfPixels, {{"trackVisible", false}}), {"trackPosition", 40}, {}},
    {"TrackHides", kHalfPixels, {"trackVisible", false}, {QAccessible::ValueChanged}},
    {"BandMoves", kBand, {"rangeEnd", 90}, {QAccessible::DescriptionChanged}},
    {"BandStartMoves", kBand, {"rangeStart", 20}, {QAccessible::DescriptionChanged}},
    {"BandShows", kHalfPixels, {"rangeEnabled", true}, {QAccessible::DescriptionChanged}},
    {"HiddenBandMoves", kHalfPixels, {"rangeEnd", 90}, {}},
    {"BandTurnsToTrack", kBand, {"rangeToTrack", true}, {QAccessible::DescriptionChanged}},
    {"BandFollowsTrack", With(kBand, {{"rangeToTrack", true}}), {"trackPosition", 40},
     {QAccessible::ValueChanged, QAccessible::DescriptionChanged}},
    {"CaptionChanges", kHalfPixels, {"measureText", "pixels"}, {QAccessible::DescriptionChanged}},
    {"UnitChanges", kHalfPixels, {"measure", ZelkRulerWidget::Mm}, {}},
    {"UnitChangesUnderHiddenCaption", With(kHalfPixels, {{"measureVisible", false}}),
     {"measure", ZelkRulerWidget::Mm}, {QAccessible::DescriptionChanged}},
    {"ScrollMovesTrackAndBand", With(kBand, {{"trackPosition", 10}}), {"startPos", 5.0},
     {QAccessible::ValueChanged, QAccessible::DescriptionChanged}},
    {"ColourChanges", kBand, {"color", QColor(Qt::red)}, {}},
    {"ApplicationsOwnDescriptionStays", With(kBand, {{"accessibleDescription", "Drag for a guide"}}),
     {"rangeEnd", 90}, {}},
};

class WidgetAccessibleEvents : public ::testing::TestWithParam<TEventRow> {};

TEST_P(WidgetAccessibleEvents, TellWhatChanged) {
    const TEventRow& row = GetParam();
    ZelkRulerWidget widget;
    Set(widget, row.Before);
    QObject* announcer = widget.findChild<QObject*>(QStringLiteral("zelkRulerAnnouncer"));
    ASSERT_NE(announcer, nullptr);
    QSignalSpy announced(announcer, SIGNAL(announced(QAccessible::Event)));
    ASSERT_TRUE(announced.isValid());
    ASSERT_TRUE(widget.setProperty(row.Write.first, row.Write.second));
    std::vector<QAccessible::Event> seen;
    for (const QList<QVariant>& arguments : announced) seen.push_back(arguments.at(0).value<QAccessible::Event>());
    EXPECT_EQ(seen, row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetAccessibleEvents, ::testing::ValuesIn(kEventRows), zelk_test::RowName{});

}  // namespace
