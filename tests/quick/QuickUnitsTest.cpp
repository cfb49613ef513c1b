// The item's units as a QML developer meets them: the caption follows the unit until the
// application writes one, a right press opens a Controls Menu of the units (or, without that
// module, a warning once and no menu), and values that leave no scale are refused with a warning
// from QML and from C++ alike.
#include <gtest/gtest.h>

#include <QMessageLogContext>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ruler/ZelkGraphicRuler.h"
#include "ruler/quick/ZelkRulerItem.h"
#include "tests/TestSupport.h"
#include "tests/FrontEndTestSupport.h"
#include "tests/quick/QuickTestApp.h"

namespace {

// The settings land inside the Ruler's braces after "width: 300; ", so several bindings need
// semicolons between them and an empty string leaves the defaults. The write function takes the
// property's name at run time, which lets a test assign from QML after the scene has loaded.
QByteArray RulerScene(const QByteArray& settings) {
    return R"(
        import QtQuick
        import Zelk.Ruler
        Item {
            Ruler { objectName: "ruler"; id: ruler; width: 300; )" +
           settings + R"( }
            function write(name, value) { ruler[name] = value }
        })";
}

// ---------------------------------------------------------------------------------------------
// The caption

struct TCaptionRow {
    const char* Name;
    const char* settings;  // the Ruler's QML bindings
    const char* caption;
};

// Custom has no symbol of its own, so the caption in place, "cm", stays. The last row writes the
// very text the default already shows and then sets millimetres: the caption must stay "cm", so a
// write has to count as the application's even when it changes nothing. Telling the two apart by
// comparing texts would give "mm" here.
const TCaptionRow kCaptionRows[] = {
    {"Default", "", "cm"},
    {"Millimetres", "measure: Ruler.Mm", "mm"},
    {"Decimetres", "measure: Ruler.Dm", "dm"},
    {"Metres", "measure: Ruler.M", "m"},
    {"Inches", "measure: Ruler.Inch", "in"},
    {"Pixels", "measure: Ruler.Pixel", "px"},
    {"CustomLeavesIt", "measure: Ruler.Custom", "cm"},
    // The application's caption, bound before or after the unit, is the application's.
    {"CaptionAfterUnit", "measure: Ruler.Pixel; measureText: 'pixels'", "pixels"},
    {"CaptionBeforeUnit", "measureText: 'pt'; measure: Ruler.Inch", "pt"},
    {"CaptionThatIsTheDefaultSymbol", "measureText: 'cm'; measure: Ruler.Mm", "cm"},
};

class QuickUnitCaption : public ::testing::TestWithParam<TCaptionRow> {};

TEST_P(QuickUnitCaption, FollowsTheUnitUntilTheApplicationWritesOne) {
    const TCaptionRow& row = GetParam();
    TQmlScene scene(RulerScene(row.settings), QSize(300, 21));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->measureText(), row.caption);
    // The caption is also read from the inner ruler, so an item that merely reported the right
    // text without passing it on would fail.
    EXPECT_EQ(item->ruler()->MeasureText(), row.caption);
}

INSTANTIATE_TEST_SUITE_P(Table, QuickUnitCaption, ::testing::ValuesIn(kCaptionRows), zelk_test::RowName{});

// Written from QML after the scene loads, the unit's symbol is announced once with the unit; a
// caption written through ruler() is the application's from then on.
TEST(QuickUnitCaptionLater, AnnouncedWithTheUnitAndKeptOnceTheRulerIsGivenOne) {
    TQmlScene scene(RulerScene(""), QSize(300, 21));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    {
        // Created after the scene has loaded, so the bindings' own notifications are not counted,
        // and confined to this block so the later writes are not either.
        TNotified notified(*item);
        // Untyped parameters of a QML function are passed as QVariant, hence both arguments are
        // wrapped; the enumerator goes in as a plain int, the form it has in QML.
        QMetaObject::invokeMethod(scene.Root(), "write", Q_ARG(QVariant, "measure"), Q_ARG(QVariant, int{ZelkRulerItem::Inch}));
        EXPECT_EQ(item->measureText(), "in");
        // The whole map is compared, so a second signal for one property fails the test, and so
        // does a signal for a property not listed. measureFactor is there because the factor
        // changes along with the unit.
        EXPECT_EQ(notified.Fired(),
                  (std::map<std::string, qsizetype>{{"measure", 1}, {"measureFactor", 1}, {"measureText", 1}}));
    }
    // This goes past the item's own setter, yet the change to millimetres that follows must not
    // turn the caption into "mm".
    item->ruler()->SetMeasureText("inches");
    item->setMeasure(ZelkRulerItem::Mm);
    EXPECT_EQ(item->measureText(), "inches");
}

// ---------------------------------------------------------------------------------------------
// The unit menu

// The Menu the item made, if it made one.
QObject* UnitMenu(const ZelkRulerItem& item) {
    // Matching by class name spares the test the private header of Qt Quick Controls. Only direct
    // children are searched, so the menu has to be owned by the item itself.
    for (QObject* child : item.children())
        if (child->inherits("QQuickMenu")) return child;
    return nullptr;
}

// Reads the menu through its meta-object, as its C++ class is not included here. Null results of
// itemAt are skipped and the order is kept, so the texts can be compared with the expected list
// position by position.
std::vector<QQuickItem*> Entries(QObject* menu) {
    std::vector<QQuickItem*> entries;
    const int count = menu->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem* entry = nullptr;
        // The return type must be named exactly as the method declares it, or the call fails and
        // entry stays null.
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, i));
        if (entry != nullptr) entries.push_back(entry);
    }
    return entries;
}

std::vector<std::string> Texts(const std::vector<QQuickItem*>& entries) {
    std::vector<std::string> texts;
    for (const QQuickItem* entry : entries) texts.push_back(entry->property("text").toString().toStdString());
    return texts;
}

// Returns every ticked entry and not just the first, so two ticks at once fail the comparison with
// a one-element list. It also checks on the way that each entry can be ticked at all.
std::vector<std::string> Checked(const std::vector<QQuickItem*>& entries) {
    std::vector<std::string> checked;
    for (const QQuickItem* entry : entries) {
        EXPECT_TRUE(entry->property("checkable").toBool());
        if (entry->property("checked").toBool()) checked.push_back(entry->property("text").toString().toStdString());
    }
    return checked;
}

// Gives null when no entry has that text; the callers assert on it before they dereference it for
// a click.
QQuickItem* EntryNamed(const std::vector<QQuickItem*>& entries, const char* text) {
    for (QQuickItem* entry : entries)
        if (entry->property("text").toString() == QLatin1String(text)) return entry;
    return nullptr;
}

// A right click on the ruler, as the user makes it.
void RightClick(TQmlScene& scene, const ZelkRulerItem& item) {
    // The point is in the item's coordinates, inside a horizontal ruler 300 wide and 21 high.
    // Mapping it to the scene gives window coordinates, because the root item sits at the window's
    // origin.
    const QPoint at = item.mapToScene(QPointF(40, 10)).toPoint();
    // A click is a press followed by a release, so the release arrives when the press may already
    // have opened the menu.
    QTest::mouseClick(&scene.Window(), Qt::RightButton, Qt::NoModifier, at);
    Settle();
}

void LeftClick(TQmlScene& scene, const QQuickItem& target) {
    // The target's size is read at this moment, so an entry must be laid out and showing, inside
    // the scene's window, before it is clicked.
    const QPoint at = target.mapToScene(QPointF(target.width() / 2, target.height() / 2)).toPoint();
    QTest::mouseClick(&scene.Window(), Qt::LeftButton, Qt::NoModifier, at);
    Settle();
}

const std::vector<std::string> kUnitNames{"Millimetres", "Centimetres", "Decimetres", "Metres", "Inches", "Pixels"};

// A window large enough for the menu beside a ruler along its top.
constexpr QSize kMenuWindow(320, 320);

TEST(QuickUnitMenu, OffByDefaultARightPressOpensNothing) {
    TQmlScene scene(RulerScene(""), kMenuWindow);
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->unitMenu());
    // The press must still be announced while the menu is off; the count also proves that the
    // click reached the ruler, without which the missing menu would prove nothing.
    QSignalSpy presses(item, &ZelkRulerItem::pointerPressed);
    RightClick(scene, *item);
    EXPECT_EQ(presses.count(), 1);
    EXPECT_EQ(UnitMenu(*item), nullptr);
}

TEST(QuickUnitMenu, RightPressOffersTheUnitsAndTheOneChosenIsSet) {
    TQmlScene scene(RulerScene("unitMenu: true"), kMenuWindow);
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    // Lives to the end of the test, so the final check covers creating the menu, choosing from it
    // and opening it again.
    TWarnings warnings;
    RightClick(scene, *item);
    QObject* menu = UnitMenu(*item);
    ASSERT_NE(menu, nullptr) << warnings.First();
    EXPECT_TRUE(menu->property("visible").toBool());
    std::vector<QQuickItem*> entries = Entries(menu);
    EXPECT_EQ(Texts(entries), kUnitNames);
    EXPECT_EQ(Checked(entries), std::vector<std::string>{"Centimetres"});
    EXPECT_EQ(item->measure(), ZelkRulerItem::Cm) << "the click that opened the menu chose nothing";

    QQuickItem* pixels = EntryNamed(entries, "Pixels");
    ASSERT_NE(pixels, nullptr);
    LeftClick(scene, *pixels);
    EXPECT_EQ(item->measure(), ZelkRulerItem::Pixel);
    EXPECT_EQ(item->measureText(), "px");
    EXPECT_FALSE(menu->property("visible").toBool());

    // Opened again, it shows the unit now set, and Custom while that is the unit.
    item->setMeasure(ZelkRulerItem::Custom);
    RightClick(scene, *item);
    // The entries are read afresh because the list has grown by one, while the menu pointer from
    // the first opening is used again: the item is expected to keep one Menu and refill it.
    entries = Entries(menu);
    std::vector<std::string> withCustom = kUnitNames;
    withCustom.push_back("Custom");
    EXPECT_EQ(Texts(entries), withCustom);
    EXPECT_EQ(Checked(entries), std::vector<std::string>{"Custom"});
    EXPECT_TRUE(warnings.Seen().empty()) << warnings.First();
}

// A caption the application bound stays whatever unit the menu sets.
TEST(QuickUnitMenu, ChoiceLeavesTheApplicationsCaption) {
    TQmlScene scene(RulerScene("unitMenu: true; measureText: 'scale'"), kMenuWindow);
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    RightClick(scene, *item);
    QObject* menu = UnitMenu(*item);
    ASSERT_NE(menu, nullptr);
    QQuickItem* inches = EntryNamed(Entries(menu), "Inches");
    ASSERT_NE(inches, nullptr);
    LeftClick(scene, *inches);
    // Checked along with the caption, since a click that missed the entry would leave the caption
    // at "scale" too.
    EXPECT_EQ(item->measure(), ZelkRulerItem::Inch);
    EXPECT_EQ(item->measureText(), "scale");
}

TEST(QuickUnitMenu, TurnedOffClosesTheMenuShowing) {
    TQmlScene scene(RulerScene("unitMenu: true"), kMenuWindow);
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    QSignalSpy toggled(item, &ZelkRulerItem::unitMenuChanged);
    RightClick(scene, *item);
    QObject* menu = UnitMenu(*item);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->property("visible").toBool());
    item->setUnitMenu(false);
    // The repeated call changes nothing and must stay silent, which is why one signal is expected
    // from two calls.
    item->setUnitMenu(false);
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_FALSE(menu->property("visible").toBool());
    RightClick(scene, *item);
    // The menu object outlives the switch, so the test looks at its visibility and not at whether
    // the item still has one.
    EXPECT_FALSE(menu->property("visible").toBool());
}

// An engine that cannot import QtQuick.Controls: the item warns once, opens no menu and stays a
// working ruler.
TEST(QuickUnitMenu, WithoutTheControlsModuleWarnsOnceAndStillWorks) {
    TQmlScene scene(RulerScene("unitMenu: true"), kMenuWindow);
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    // Only what the scene imported already remains importable.
    scene.Engine().setImportPathList({});
    // Both lists are emptied only after the scene has loaded; done earlier, the scene's own
    // imports would fail as well.
    scene.Engine().setPluginPathList({});
    TWarnings warnings;
    QSignalSpy presses(item, &ZelkRulerItem::pointerPressed);
    RightClick(scene, *item);
    // The second click shows that the failure is remembered: two presses are counted below, but
    // one warning.
    RightClick(scene, *item);
    EXPECT_EQ(UnitMenu(*item), nullptr);
    EXPECT_EQ(warnings.Count({"unitMenu", "QtQuick.Controls"}), 1) << warnings.First();
    EXPECT_EQ(presses.count(), 2);
    item->setMeasure(ZelkRulerItem::Inch);
    EXPECT_EQ(item->measureText(), "in");
}

// ---------------------------------------------------------------------------------------------
// Values that leave no scale

struct TUndrawableRow {
    const char* Name;
    const char* property;
    const char* qml;     // the value as QML writes it
    double value;        // the same from C++
    const char* warned;  // how the warning gives it
};

// NaN has rows of its own because every ordered comparison with it is false, so a test such as
// "value <= 0" would let it through. startPos has only rows that are not finite, as zero and
// negative starts are ordinary positions on a ruler.
const TUndrawableRow kUndrawableRows[] = {
    {"ScaleFactorZero", "scaleFactor", "0", 0.0, "0"},
    {"ScaleFactorNegative", "scaleFactor", "-3", -3.0, "-3"},
    {"ScaleFactorNaN", "scaleFactor", "NaN", std::numeric_limits<double>::quiet_NaN(), "nan"},
    {"ScaleFactorInfinite", "scaleFactor", "Infinity", std::numeric_limits<double>::infinity(), "inf"},
    {"StartPosNaN", "startPos", "NaN", std::numeric_limits<double>::quiet_NaN(), "nan"},
    {"StartPosMinusInfinite", "startPos", "-Infinity", -std::numeric_limits<double>::infinity(), "-inf"},
    {"MeasureFactorZero", "measureFactor", "0", 0.0, "0"},
    {"MeasureFactorNegative", "measureFactor", "-1", -1.0, "-1"},
    {"MeasureFactorInfinite", "measureFactor", "Infinity", std::numeric_limits<double>::infinity(), "inf"},
    {"MinPixelsPerBigStepZero", "minPixelsPerBigStep", "0", 0, "0"},
    {"MinPixelsPerBigStepNegative", "minPixelsPerBigStep", "-7", -7, "-7"},
};

enum class TFrom { Qml, Cpp };

// Each bad value is tried by both routes, so the 11 rows make 22 tests.
class QuickUndrawable : public ::testing::TestWithParam<std::tuple<TUndrawableRow, TFrom>> {};

TEST_P(QuickUndrawable, IsRefusedWithAWarningAndNoSignal) {
    const auto& [row, from] = GetParam();
    // The value is pasted in as QML source, for instance "ruler.scaleFactor = -3", so the engine
    // does the conversion as it would for an application.
    const QByteArray qml = QByteArray(R"(
        import QtQuick
        import Zelk.Ruler
        Item {
            Ruler { objectName: "ruler"; id: ruler; width: 300 }
            function write() { ruler.)") + row.property + " = " + row.qml + " }\n}";
    TQmlScene scene(qml, QSize(300, 21));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    const QVariant before = item->property(row.property);
    // The signals and warnings are watched from here on, after loading and after the old value is
    // read, so what they record comes from the one write below.
    TNotified notified(*item);
    TWarnings warnings;
    if (from == TFrom::Qml) {
        QMetaObject::invokeMethod(scene.Root(), "write");
    } else if (std::string(row.property) == "minPixelsPerBigStep") {
        // This property is an int while the table holds doubles, so its setter is called directly
        // with the value cast; the others go through setProperty as doubles.
        item->setMinPixelsPerBigStep(static_cast<int>(row.value));
    } else {
        item->setProperty(row.property, row.value);
    }
    EXPECT_EQ(warnings.Count({row.property, row.warned}), 1) << warnings.First();
    // Holds for the NaN rows too: the value kept is an ordinary number, and a NaN that had got in
    // would not equal it.
    EXPECT_EQ(item->property(row.property), before);
    EXPECT_TRUE(notified.Fired().empty());
    // Still drawn, from the values it kept.
    EXPECT_FALSE(scene.Grab().isNull());
}

// The parameter is a tuple here, so the name is put together by hand, for instance
// "ScaleFactorNaN_FromQml". Names must be unique within the suite and hold only letters, digits
// and underscores.
std::string UndrawableName(const ::testing::TestParamInfo<QuickUndrawable::ParamType>& info) {
    const auto& [row, from] = info.param;
    return std::string(row.Name) + (from == TFrom::Qml ? "_FromQml" : "_FromCpp");
}

INSTANTIATE_TEST_SUITE_P(Table, QuickUndrawable,
                         ::testing::Combine(::testing::ValuesIn(kUndrawableRows), ::testing::Values(TFrom::Qml, TFrom::Cpp)),
                         UndrawableName);

struct TEdgeRow {
    const char* Name;
    const char* settings;  // QML bindings with the edge value
    const char* property;
    QVariant expected;
};

// The smallest values still accepted. JavaScript's Number.MIN_VALUE is the smallest positive
// double, about 5e-324, which in C++ is denorm_min() and not min(), the smallest normal one at
// about 2.2e-308. The last row sets Custom beside its factor because a unit such as Inch brings a
// factor of its own.
const TEdgeRow kEdgeRows[] = {
    {"TiniestScaleFactor", "scaleFactor: Number.MIN_VALUE", "scaleFactor", std::numeric_limits<double>::denorm_min()},
    {"OnePixelPerBigStep", "minPixelsPerBigStep: 1", "minPixelsPerBigStep", 1},
    {"TiniestMeasureFactor", "measure: Ruler.Custom; measureFactor: Number.MIN_VALUE", "measureFactor",
     std::numeric_limits<double>::denorm_min()},
};

class QuickDrawableEdge : public ::testing::TestWithParam<TEdgeRow> {};

TEST_P(QuickDrawableEdge, IsTakenWithoutAWarning) {
    const TEdgeRow& row = GetParam();
    // Installed before the scene is built, since the edge value is a binding and is written while
    // the QML loads.
    TWarnings warnings;
    TQmlScene scene(RulerScene(row.settings), QSize(300, 21));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    // Compared exactly: a value rounded to zero or raised to some larger minimum on the way in
    // would fail.
    EXPECT_EQ(item->property(row.property), row.expected);
    EXPECT_FALSE(scene.Grab().isNull());
    EXPECT_TRUE(warnings.Seen().empty()) << warnings.First();
}

INSTANTIATE_TEST_SUITE_P(Table, QuickDrawableEdge, ::testing::ValuesIn(kEdgeRows), zelk_test::RowName{});

}  // namespace
