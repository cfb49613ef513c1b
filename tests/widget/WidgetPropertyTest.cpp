// The widget's properties: each is written through the ruler and announced by its own notify
// signal, once, whichever way the value was written; enums take the core's values by number and
// by name; out-of-range values are refused; size hints, policy, focus and accessible name.
#include <gtest/gtest.h>

#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Colors.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "tests/TestSupport.h"
#include "tests/widget/WidgetTestApp.h"

namespace {

using zelk_test::PrintTo;

// A spy on every notify signal of the widget's own properties, by property name.
class TNotifySpies {
public:
    // Starts at propertyOffset(), which leaves out the properties inherited from QWidget. The
    // spies listen to the widget, so it has to be created before them.
    explicit TNotifySpies(ZelkRulerWidget& widget) {
        const QMetaObject& meta = ZelkRulerWidget::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty p = meta.property(i);
            spies_[p.name()] = std::make_unique<QSignalSpy>(&widget, p.notifySignal());
        }
    }
    // at() throws for a name that is no property, where the map's own operator[] would add an
    // empty pointer and this would dereference it.
    QSignalSpy& operator[](const std::string& name) { return *spies_.at(name); }
    // Names and counts of the signals that fired.
    std::map<std::string, qsizetype> Fired() const {
        // Silent signals are left out, so comparing the whole map with an expected one also proves
        // that nothing else fired.
        std::map<std::string, qsizetype> fired;
        for (const auto& [name, spy] : spies_)
            if (spy->count() > 0) fired[name] = spy->count();
        return fired;
    }
    std::size_t Size() const { return spies_.size(); }

private:
    std::map<std::string, std::unique_ptr<QSignalSpy>> spies_;
};

struct TPropertyRow {
    std::string Name;
    QVariant written;                                      // also what reads back
    std::function<QVariant(const TZelkGraphicRuler&)> held;  // the ruler's own value; none for the widget's own
    // In the ruler's own terms: enums as numbers, and colours with blue in the high byte, so
    // QColor(10, 20, 30) is held as 0x001E140A (0x1E is 30, 0x14 is 20, 0x0A is 10).
    QVariant heldValue;
    // Left empty for properties the ruler does not have; the test then skips the row's ruler path.
    std::function<void(TZelkGraphicRuler&)> writeRuler;      // the same write, through ruler()
    // Signals that must fire along with the row's own on either path, such as measureFactor when
    // the unit changes.
    std::vector<std::string> alsoChanged;
    // Changed too when written through the widget (the caption follows the unit there).
    std::vector<std::string> alsoChangedByWidget = {};
};

// Needs one row for each property of the widget, because the test compares the two counts. Each
// written value has to differ from the value a new widget has, otherwise no signal would be due.
const TPropertyRow kPropertyRows[] = {
    {"kind", QVariant::fromValue(ZelkRulerWidget::Left), [](auto& r) { return QVariant(int{r.Kind()}); },
     int{rkLeft}, [](auto& r) { r.SetKind(rkLeft); }, {}},
    {"startPos", 12.5, [](auto& r) { return QVariant(r.StartPos()); }, 12.5, [](auto& r) { r.SetStartPos(12.5); }, {}},
    {"scaleFactor", 2.0, [](auto& r) { return QVariant(r.ScaleFactor()); }, 2.0,
     [](auto& r) { r.SetScaleFactor(2.0); }, {}},
    {"minPixelsPerBigStep", 80, [](auto& r) { return QVariant(r.MinPixelsPerBigStep()); }, 80,
     [](auto& r) { r.SetMinPixelsPerBigStep(80); }, {}},
    {"measure", QVariant::fromValue(ZelkRulerWidget::Inch), [](auto& r) { return QVariant(int{r.Measure()}); },
     int{rmInch}, [](auto& r) { r.SetMeasure(rmInch); }, {"measureFactor"}, {"measureText"}},
    {"measureFactor", 3.0, [](auto& r) { return QVariant(r.MeasureFactor()); }, 3.0,
     [](auto& r) { r.SetMeasureFactor(3.0); }, {}},
    {"measureText", QString("ft"), [](auto& r) { return QVariant(QString::fromStdString(r.MeasureText())); },
     QString("ft"), [](auto& r) { r.SetMeasureText("ft"); }, {}},
    {"measureVisible", false, [](auto& r) { return QVariant(r.MeasureVisible()); }, false,
     [](auto& r) { r.SetMeasureVisible(false); }, {}},
    {"opposite", true, [](auto& r) { return QVariant(r.Opposite()); }, true, [](auto& r) { r.SetOpposite(true); }, {}},
    {"identStart", 21, [](auto& r) { return QVariant(r.IdentStart()); }, 21, [](auto& r) { r.SetIdentStart(21); }, {}},
    {"identEnd", 7, [](auto& r) { return QVariant(r.IdentEnd()); }, 7, [](auto& r) { r.SetIdentEnd(7); }, {}},
    {"color", QColor(10, 20, 30), [](auto& r) { return QVariant(int{r.Color()}); }, 0x001E140A,
     [](auto& r) { r.SetColor(0x001E140A); }, {}},
    {"colorTo", QColor(200, 100, 50), [](auto& r) { return QVariant(int{r.ColorTo()}); }, 0x003264C8,
     [](auto& r) { r.SetColorTo(0x003264C8); }, {}},
    {"trackPosition", 40, [](auto& r) { return QVariant(r.Track()->Position()); }, 40,
     [](auto& r) { r.Track()->SetPosition(40); }, {}},
    {"trackVisible", false, [](auto& r) { return QVariant(r.Track()->Visible()); }, false,
     [](auto& r) { r.Track()->SetVisible(false); }, {}},
    {"rangeEnabled", true, [](auto& r) { return QVariant(r.Range()->Enabled()); }, true,
     [](auto& r) { r.Range()->SetEnabled(true); }, {}},
    {"rangeStart", 5, [](auto& r) { return QVariant(r.Range()->PosStart()); }, 5,
     [](auto& r) { r.Range()->SetPosStart(5); }, {}},
    {"rangeEnd", 90, [](auto& r) { return QVariant(r.Range()->PosEnd()); }, 90,
     [](auto& r) { r.Range()->SetPosEnd(90); }, {}},
    {"rangeToTrack", false, [](auto& r) { return QVariant(r.Range()->ToTrack()); }, false,
     [](auto& r) { r.Range()->SetToTrack(false); }, {}},
    {"stepSeries", QVariant::fromValue(ZelkRulerWidget::PowersOfTen),
     [](auto& r) { return QVariant(int{r.StepSeries()}); }, int{rsPowersOfTen},
     [](auto& r) { r.SetStepSeries(rsPowersOfTen); }, {}},
    {"unitMenu", true, {}, {}, {}, {}},
    {"contentOrigin", QPointF(12.5, -40), {}, {}, {}, {}},
};

enum class TWritePath { Widget, Ruler };

// Pairs every row with both ways of writing, so a change made behind the widget's back must be
// announced just like one made through it.
class WidgetProperty : public ::testing::TestWithParam<std::tuple<TPropertyRow, TWritePath>> {};

TEST_P(WidgetProperty, IsWrittenThroughTheRulerAndAnnouncedOnce) {
    const auto& [row, path] = GetParam();
    ZelkRulerWidget widget;
    TNotifySpies spies(widget);
    ASSERT_EQ(spies.Size(), std::size(kPropertyRows)) << "every property has a row and a notify signal";
    // A setter stays silent when the value is the same, so a row equal to the default would wait
    // for a signal that never comes.
    ASSERT_NE(widget.property(row.Name.c_str()), row.written) << "the row must change the value";
    if (path == TWritePath::Ruler && !row.writeRuler) GTEST_SKIP() << "the widget's own, not the ruler's";

    // The structured bindings are captured under new names because C++17 does not let a lambda
    // capture them directly. The ASSERT inside leaves only the lambda, not the test.
    const auto write = [&, &row = row, path = path] {
        if (path == TWritePath::Widget) {
            ASSERT_TRUE(widget.setProperty(row.Name.c_str(), row.written));
        } else {
            row.writeRuler(*widget.ruler());
        }
    };
    write();
    EXPECT_EQ(widget.property(row.Name.c_str()), row.written);
    if (row.held) {
        EXPECT_EQ(row.held(*widget.ruler()), row.heldValue);
    }

    // For measure written through the widget this becomes measure, measureFactor and measureText,
    // once each; through the ruler measureText is absent.
    std::map<std::string, qsizetype> expected{{row.Name, 1}};
    for (const std::string& other : row.alsoChanged) expected[other] = 1;
    if (path == TWritePath::Widget) {
        for (const std::string& other : row.alsoChangedByWidget) expected[other] = 1;
    }
    EXPECT_EQ(spies.Fired(), expected);
    // Fatal, because the next line reads the first recorded signal and there has to be one.
    ASSERT_EQ(spies[row.Name].count(), 1);
    // The signal's argument is the new value itself, so a listener need not read the property
    // back.
    EXPECT_EQ(spies[row.Name].at(0).at(0), row.written);

    // The same value again is no change.
    write();
    // The spies keep counting, so a repeated write that signalled again would raise a count to 2
    // and fail here.
    EXPECT_EQ(spies.Fired(), expected);
}

// A widget placed in an interface shows true centimetres, numbered in steps of 1, 2 and 5; the
// ruler used on its own keeps its classic settings.
TEST(WidgetDefaults, TrueCentimetresInStepsOfOneTwoFive) {
    ZelkRulerWidget widget;
    EXPECT_EQ(widget.stepSeries(), ZelkRulerWidget::OneTwoFive);
    EXPECT_EQ(widget.scaleFactor(), 1.0);
    EXPECT_EQ(widget.measure(), ZelkRulerWidget::Cm);
    EXPECT_EQ(widget.measureText(), "cm");
    // A bare ruler with no owner, to show that the settings above belong to the widget and leave
    // the ruler's own defaults as they are.
    const TZelkGraphicRuler alone(nullptr);
    EXPECT_EQ(alone.StepSeries(), rsPowersOfTen);
    EXPECT_EQ(alone.ScaleFactor(), 5.0);
}

// Names must be unique within a suite and every row runs twice, so the path is appended:
// kind_ByWidget and kind_ThroughRuler.
std::string PropertyCaseName(const ::testing::TestParamInfo<WidgetProperty::ParamType>& info) {
    const auto& [row, path] = info.param;
    return row.Name + (path == TWritePath::Widget ? "_ByWidget" : "_ThroughRuler");
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetProperty,
                         ::testing::Combine(::testing::ValuesIn(kPropertyRows),
                                            ::testing::Values(TWritePath::Widget, TWritePath::Ruler)),
                         PropertyCaseName);

// ---------------------------------------------------------------------------------------------

struct TEnumRow {
    std::string Name;
    const char* property;
    const char* key;
    // The number of the ruler's own enumerator; the widget's enumerator of that name must have the
    // same one.
    int core;
};

// Lists every kind and every unit, numbered from 0 to 3 and from 0 to 6, which is what the modulo
// of 4 and 7 in the test relies on.
const TEnumRow kEnumRows[] = {
    {"KindLeft", "kind", "Left", rkLeft},     {"KindTop", "kind", "Top", rkTop},
    {"KindRight", "kind", "Right", rkRight},  {"KindBottom", "kind", "Bottom", rkBottom},
    {"MeasureCustom", "measure", "Custom", rmCustom}, {"MeasureMm", "measure", "Mm", rmMm},
    {"MeasureCm", "measure", "Cm", rmCm},     {"MeasureDm", "measure", "Dm", rmDm},
    {"MeasureM", "measure", "M", rmM},        {"MeasureInch", "measure", "Inch", rmInch},
    {"MeasurePixel", "measure", "Pixel", rmPixel},
};

class WidgetEnum : public ::testing::TestWithParam<std::tuple<TEnumRow, bool>> {};

TEST_P(WidgetEnum, TakesTheCoreValueByNumberAndByName) {
    const auto& [row, byName] = GetParam();
    ZelkRulerWidget widget;
    // Reads the ruler rather than the widget, so a value that only the widget remembered would not
    // pass.
    const auto held = [&] { return std::string(row.property) == "kind" ? int{widget.ruler()->Kind()}
                                                                        : int{widget.ruler()->Measure()}; };
    // Start from another value, so that the write is a change.
    ASSERT_TRUE(widget.setProperty(row.property, (row.core + 1) % (std::string(row.property) == "kind" ? 4 : 7)));
    // The starting value is the next enumerator, wrapping to 0 after the last: Bottom, number 3,
    // starts from (3 + 1) % 4 = 0.
    ASSERT_NE(held(), row.core);

    // Qt's property system turns a string into the enumerator with that key, so the name goes in
    // without a scope.
    const QVariant value = byName ? QVariant(QString(row.key)) : QVariant(row.core);
    EXPECT_TRUE(widget.setProperty(row.property, value));
    EXPECT_EQ(held(), row.core);
    EXPECT_EQ(widget.property(row.property).toInt(), row.core);
    // Even after a plain number was written, the property must read back as the enum type and not
    // as int.
    EXPECT_STREQ(widget.property(row.property).metaType().name(),
                 std::string(row.property) == "kind" ? "ZelkRulerWidget::Kind" : "ZelkRulerWidget::Measure");
}

std::string EnumCaseName(const ::testing::TestParamInfo<WidgetEnum::ParamType>& info) {
    const auto& [row, byName] = info.param;
    return row.Name + (byName ? "_ByName" : "_ByNumber");
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetEnum, ::testing::Combine(::testing::ValuesIn(kEnumRows), ::testing::Bool()),
                         EnumCaseName);

struct TRefusedRow {
    std::string Name;
    const char* property;
    QVariant value;
};

// The numbers lie just outside the valid ranges: kinds end at 3, units at 6 and step series at 1.
// Qt looks up names but does not check the range of an enum's number, so refusing those is left to
// the setter.
const TRefusedRow kRefusedRows[] = {
    {"KindBeyondBottom", "kind", 4},
    {"KindNegative", "kind", -1},
    {"KindUnknownName", "kind", QString("Diagonal")},
    {"MeasureBeyondPixel", "measure", 7},
    {"MeasureUnknownName", "measure", QString("Furlong")},
    {"InvalidColor", "color", QColor()},
    {"InvalidColorTo", "colorTo", QColor()},
    {"StepSeriesBeyondOneTwoFive", "stepSeries", 2},
    {"StepSeriesNegative", "stepSeries", -1},
};

class WidgetRefuses : public ::testing::TestWithParam<TRefusedRow> {};

TEST_P(WidgetRefuses, ValuesOutsideItsTypesAndKeepsItsOwn) {
    const TRefusedRow& row = GetParam();
    ZelkRulerWidget widget;
    TNotifySpies spies(widget);
    const QVariant before = widget.property(row.property);
    // The result is not checked, because it can be true even when the setter ignored the value;
    // the value read back and the silent spies decide.
    widget.setProperty(row.property, row.value);
    EXPECT_EQ(widget.property(row.property), before);
    EXPECT_TRUE(spies.Fired().empty());
    // The ruler still draws: an invalid kind would make every redraw fail.
    widget.setStartPos(3.0);
    // An ordinary write must still get through after the refused one.
    EXPECT_EQ(widget.startPos(), 3.0);
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetRefuses, ::testing::ValuesIn(kRefusedRows),
                         zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------

TEST(WidgetShape, IsTwentyOnePixelsAcrossAndGrowsAlongInALayout) {
    // Expands both ways, so it takes up the room that the rulers' fixed thickness leaves.
    auto* work = new QWidget;
    work->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    TRulerGrid window(work);
    ZelkRulerWidget* top = window.top;
    ZelkRulerWidget* left = window.left;

    EXPECT_EQ(top->sizeHint().height(), 21);
    EXPECT_EQ(top->minimumSizeHint().height(), 21);
    EXPECT_EQ(top->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(top->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(left->sizeHint().width(), 21);
    EXPECT_EQ(left->minimumSizeHint().width(), 21);
    EXPECT_EQ(left->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(left->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

    window.resize(500, 320);
    window.show();
    Settle();
    // The top ruler starts right of the 21 pixel column of the left one and gets 500 - 21 = 479
    // pixels; the left ruler starts below it and gets 320 - 21 = 299.
    EXPECT_EQ(top->geometry(), QRect(21, 0, 479, 21));
    EXPECT_EQ(left->geometry(), QRect(0, 21, 21, 299));
    // The ruler underneath has the widget's size, whatever the turn from top to left did to it.
    EXPECT_EQ(left->ruler()->Width(), 21);
    EXPECT_EQ(left->ruler()->Height(), 299);
    EXPECT_EQ(top->ruler()->Width(), 479);
}

TEST(WidgetShape, SizePolicyTurnsWhenTheRulerTurnsOnly) {
    ZelkRulerWidget widget;
    // Two different policies, neither of them the widget's own, so that an exchange of the axes
    // can be seen and a reset to the defaults would be noticed.
    widget.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Top to Bottom stays horizontal, so the application's policies must not move.
    widget.setKind(ZelkRulerWidget::Bottom);
    EXPECT_EQ(widget.sizePolicy(), QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum));
    widget.setKind(ZelkRulerWidget::Right);
    // The ruler now stands upright, so the two policies have changed places: Preferred goes with
    // the length and Minimum with the thickness.
    EXPECT_EQ(widget.sizePolicy(), QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred));
    EXPECT_EQ(widget.sizeHint(), QSize(21, 257));
    // Right to Left stays vertical; exchanging the axes here as well would bring back the
    // horizontal order.
    widget.setKind(ZelkRulerWidget::Left);
    EXPECT_EQ(widget.sizePolicy(), QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred));
}

TEST(WidgetShape, TakesNoFocusAndIsNamedAsARulerInItsUnit) {
    ZelkRulerWidget widget;
    EXPECT_EQ(widget.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(widget.accessibleName(), "Horizontal ruler in centimetres");
    widget.setMeasure(ZelkRulerWidget::Inch);
    EXPECT_EQ(widget.accessibleName(), "Horizontal ruler in inches");
    widget.setKind(ZelkRulerWidget::Right);
    EXPECT_EQ(widget.accessibleName(), "Vertical ruler in inches");
    widget.setMeasure(ZelkRulerWidget::Custom);
    // Written after the unit, because setMeasure() on the widget changes the caption too. A custom
    // unit has no name of its own, so the accessible name uses this text.
    widget.setMeasureText("ft");
    EXPECT_EQ(widget.accessibleName(), "Vertical ruler in ft");

    // A name the application gives is kept.
    widget.setAccessibleName("Depth scale");
    // Changing the unit renamed the widget above, so this is a change that would overwrite the
    // application's name if it were not kept.
    widget.setMeasure(ZelkRulerWidget::Mm);
    EXPECT_EQ(widget.accessibleName(), "Depth scale");
}

}  // namespace
