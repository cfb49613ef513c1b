// The widget's units: the caption follows the unit until the application writes its own, the unit
// menu a context-menu request opens (or passes on to the parent while it is off), and the values
// refused because they would leave the ruler no scale to draw.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageLogContext>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "tests/TestSupport.h"
#include "tests/FrontEndTestSupport.h"
#include "tests/widget/WidgetTestApp.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------------------------
// The caption

struct TSymbolRow {
    std::string Name;
    ZelkRulerWidget::Measure measure;
    QString symbol;
};

const TSymbolRow kSymbolRows[] = {
    {"Mm", ZelkRulerWidget::Mm, "mm"},     {"Dm", ZelkRulerWidget::Dm, "dm"},
    {"M", ZelkRulerWidget::M, "m"},        {"Inch", ZelkRulerWidget::Inch, "in"},
    {"Pixel", ZelkRulerWidget::Pixel, "px"},
};

class WidgetUnitCaption : public ::testing::TestWithParam<TSymbolRow> {};

// A new widget's caption is its unit's symbol and follows each unit written, announced once with it;
// back to centimetres it reads "cm" again.
TEST_P(WidgetUnitCaption, FollowsTheUnitOnAFreshWidget) {
    const TSymbolRow& row = GetParam();
    ZelkRulerWidget widget;
    ASSERT_EQ(widget.measureText(), "cm");
    TNotified notified(widget);
    QSignalSpy captions(&widget, &ZelkRulerWidget::measureTextChanged);
    widget.setMeasure(row.measure);
    EXPECT_EQ(widget.measureText(), row.symbol);
    EXPECT_EQ(widget.ruler()->MeasureText(), row.symbol.toStdString());
    const std::map<std::string, qsizetype> once{{"measure", 1}, {"measureFactor", 1}, {"measureText", 1}};
    EXPECT_EQ(notified.Fired(), once);
    ASSERT_EQ(captions.count(), 1);
    EXPECT_EQ(captions.at(0).at(0).toString(), row.symbol);

    widget.setMeasure(ZelkRulerWidget::Cm);
    EXPECT_EQ(widget.measureText(), "cm");
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetUnitCaption, ::testing::ValuesIn(kSymbolRows), zelk_test::RowName{});

// Custom has no symbol: the caption stays what the last unit left, and still follows the next one.
TEST(WidgetUnitCaptionCustom, LeavesTheCaptionAndTheNextUnitTakesItOn) {
    ZelkRulerWidget widget;
    widget.setMeasure(ZelkRulerWidget::Inch);
    widget.setMeasure(ZelkRulerWidget::Custom);
    EXPECT_EQ(widget.measureText(), "in");
    widget.setMeasure(ZelkRulerWidget::Mm);
    EXPECT_EQ(widget.measureText(), "mm");
}

struct TClaimRow {
    std::string Name;
    std::function<void(ZelkRulerWidget&)> claim;
    QString caption;  // what the caption reads after the claim and any number of unit changes
};

const TClaimRow kClaimRows[] = {
    {"ThroughTheWidget", [](ZelkRulerWidget& w) { w.setMeasureText("units"); }, "units"},
    {"ThroughTheWidgetAsTheSymbolItself", [](ZelkRulerWidget& w) { w.setMeasureText("cm"); }, "cm"},
    {"ThroughTheWidgetAsNothing", [](ZelkRulerWidget& w) { w.setMeasureText(""); }, ""},
    {"AsAProperty", [](ZelkRulerWidget& w) { w.setProperty("measureText", "feet"); }, "feet"},
    {"ThroughTheRuler", [](ZelkRulerWidget& w) { w.ruler()->SetMeasureText("ft"); }, "ft"},
    // Once the application wrote a caption of its own, writing the symbol back keeps it its own.
    {"ThroughTheRulerAndBackToTheSymbol",
     [](ZelkRulerWidget& w) {
         w.ruler()->SetMeasureText("ft");
         w.ruler()->SetMeasureText("cm");
     },
     "cm"},
    // After the widget made it "mm", the application's caption is told from the widget's own.
    {"ThroughTheRulerAfterAUnit",
     [](ZelkRulerWidget& w) {
         w.setMeasure(ZelkRulerWidget::Mm);
         w.ruler()->SetMeasureText("millimetres");
     },
     "millimetres"},
};

class WidgetCaptionClaimed : public ::testing::TestWithParam<TClaimRow> {};

TEST_P(WidgetCaptionClaimed, StaysThroughUnitChanges) {
    const TClaimRow& row = GetParam();
    ZelkRulerWidget widget;
    row.claim(widget);
    for (const auto unit : {ZelkRulerWidget::Inch, ZelkRulerWidget::Pixel, ZelkRulerWidget::Custom, ZelkRulerWidget::Dm}) {
        widget.setMeasure(unit);
        EXPECT_EQ(widget.measure(), unit);
        EXPECT_EQ(widget.measureText(), row.caption) << int{unit};
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetCaptionClaimed, ::testing::ValuesIn(kClaimRows), zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------
// The unit menu

// A widget with a parent that records the context menus that reach it.
class TMenuParent : public QWidget {
public:
    TMenuParent() {
        ruler = new ZelkRulerWidget(this);
        ruler->setGeometry(0, 0, 300, 21);
        resize(300, 100);
    }
    ZelkRulerWidget* ruler;
    int menusReached = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        ++menusReached;
        event->accept();
    }
};

// A context-menu request on the ruler as the user makes it: a right press, or the menu key.
enum class TRequest { RightPress, MenuKey };

void RequestMenu(ZelkRulerWidget& ruler, TRequest request) {
    const QPoint at(40, 10);
    if (request == TRequest::RightPress) {
        // Through the window, as the platform delivers it: Qt makes the context-menu event of the
        // press; the release that follows lands on the menu and chooses nothing.
        QTest::mouseClick(ruler.window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          ruler.mapTo(ruler.window(), at));
    } else {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, ruler.mapToGlobal(at));
        QApplication::sendEvent(&ruler, &event);
    }
}

std::vector<std::string> Texts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions()) texts.push_back(action->text().toStdString());
    return texts;
}

std::vector<std::string> Checked(const QMenu& menu) {
    std::vector<std::string> checked;
    for (const QAction* action : menu.actions()) {
        EXPECT_TRUE(action->isCheckable()) << action->text().toStdString();
        if (action->isChecked()) checked.push_back(action->text().toStdString());
    }
    return checked;
}

QAction* ActionNamed(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

const std::vector<std::string> kUnitNames{"Millimetres", "Centimetres", "Decimetres", "Metres", "Inches", "Pixels"};

class WidgetUnitMenu : public ::testing::TestWithParam<TRequest> {
protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QMenu* Menu() const { return window.ruler->findChild<QMenu*>(); }

    TMenuParent window;
};

TEST_P(WidgetUnitMenu, OffPassesTheRequestToTheParent) {
    ASSERT_FALSE(window.ruler->unitMenu());
    RequestMenu(*window.ruler, GetParam());
    Settle();
    EXPECT_EQ(window.menusReached, 1);
    EXPECT_EQ(Menu(), nullptr);
}

TEST_P(WidgetUnitMenu, OffersTheUnitsAndSetsTheOneChosen) {
    window.ruler->setUnitMenu(true);
    RequestMenu(*window.ruler, GetParam());
    QMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(window.menusReached, 0);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(Texts(*menu), kUnitNames);
    EXPECT_EQ(Checked(*menu), std::vector<std::string>{"Centimetres"});
    EXPECT_EQ(window.ruler->measure(), ZelkRulerWidget::Cm);

    QAction* inches = ActionNamed(*menu, "Inches");
    ASSERT_NE(inches, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(inches).center());
    EXPECT_EQ(window.ruler->measure(), ZelkRulerWidget::Inch);
    EXPECT_EQ(window.ruler->measureText(), "in");
    Settle();
    EXPECT_EQ(Menu(), nullptr) << "the menu goes once a unit is chosen";

    // The next menu has the new unit checked.
    RequestMenu(*window.ruler, GetParam());
    menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Checked(*menu), std::vector<std::string>{"Inches"});
    menu->close();
    Settle();
    EXPECT_EQ(Menu(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Requests, WidgetUnitMenu, ::testing::Values(TRequest::RightPress, TRequest::MenuKey),
                         [](const auto& info) { return info.param == TRequest::RightPress ? "RightPress" : "MenuKey"; });

// While Custom is the unit it is offered too, checked; choosing a unit from there leaves a caption the
// application wrote as it was.
TEST(WidgetUnitMenuCustom, OffersCustomWhileItIsTheUnit) {
    TMenuParent window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ZelkRulerWidget& ruler = *window.ruler;
    ruler.setUnitMenu(true);
    ruler.setMeasure(ZelkRulerWidget::Custom);
    ruler.setMeasureFactor(3.0);
    ruler.setMeasureText("hands");
    RequestMenu(ruler, TRequest::MenuKey);
    QMenu* menu = ruler.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> withCustom = kUnitNames;
    withCustom.push_back("Custom");
    EXPECT_EQ(Texts(*menu), withCustom);
    EXPECT_EQ(Checked(*menu), std::vector<std::string>{"Custom"});

    QAction* millimetres = ActionNamed(*menu, "Millimetres");
    ASSERT_NE(millimetres, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(millimetres).center());
    EXPECT_EQ(ruler.measure(), ZelkRulerWidget::Mm);
    EXPECT_EQ(ruler.measureFactor(), 25.4);
    EXPECT_EQ(ruler.measureText(), "hands");
}

// Turned off while its menu shows, the widget takes the menu away; the request then goes on.
TEST(WidgetUnitMenuOff, TurnedOffClosesTheMenuShowing) {
    TMenuParent window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.ruler->setUnitMenu(true);
    RequestMenu(*window.ruler, TRequest::MenuKey);
    ASSERT_NE(window.ruler->findChild<QMenu*>(), nullptr);
    window.ruler->setUnitMenu(false);
    Settle();
    EXPECT_EQ(window.ruler->findChild<QMenu*>(), nullptr);
    RequestMenu(*window.ruler, TRequest::MenuKey);
    EXPECT_EQ(window.menusReached, 1);
}

// ---------------------------------------------------------------------------------------------
// Values that leave no scale

struct TUndrawableRow {
    std::string Name;
    const char* property;
    double value;
};

const TUndrawableRow kUndrawableRows[] = {
    {"ScaleFactorZero", "scaleFactor", 0.0},
    {"ScaleFactorNegativeZero", "scaleFactor", -0.0},
    {"ScaleFactorNegative", "scaleFactor", -2.0},
    {"ScaleFactorNaN", "scaleFactor", kNaN},
    {"ScaleFactorInfinite", "scaleFactor", kInf},
    {"ScaleFactorMinusInfinite", "scaleFactor", -kInf},
    {"StartPosNaN", "startPos", kNaN},
    {"StartPosInfinite", "startPos", kInf},
    {"StartPosMinusInfinite", "startPos", -kInf},
    {"MeasureFactorZero", "measureFactor", 0.0},
    {"MeasureFactorNegative", "measureFactor", -2.54},
    {"MeasureFactorNaN", "measureFactor", kNaN},
    {"MeasureFactorInfinite", "measureFactor", kInf},
    {"MinPixelsPerBigStepZero", "minPixelsPerBigStep", 0},
    {"MinPixelsPerBigStepNegative", "minPixelsPerBigStep", -50},
    {"MinPixelsPerBigStepLowest", "minPixelsPerBigStep", std::numeric_limits<int>::min()},
};

// The value as a property of its type takes it: an int for minPixelsPerBigStep, a double otherwise.
QVariant AsProperty(const char* property, double value) {
    if (std::string(property) == "minPixelsPerBigStep") return static_cast<int>(value);
    return value;
}

class WidgetUndrawable : public ::testing::TestWithParam<TUndrawableRow> {};

TEST_P(WidgetUndrawable, IsRefusedWithAWarningAndNoSignal) {
    const TUndrawableRow& row = GetParam();
    ZelkRulerWidget widget;
    widget.resize(300, 21);
    const QVariant before = widget.property(row.property);
    TNotified notified(widget);
    {
        TWarnings warnings;
        widget.setProperty(row.property, AsProperty(row.property, row.value));
        EXPECT_TRUE(warnings.Any({row.property, QString::number(row.value)}))
            << (warnings.Seen().empty() ? "no warning" : warnings.Seen().front().toStdString());
    }
    EXPECT_EQ(widget.property(row.property), before);
    EXPECT_TRUE(notified.Fired().empty());
    // The ruler still draws its scale.
    EXPECT_FALSE(widget.grab().isNull());
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetUndrawable, ::testing::ValuesIn(kUndrawableRows), zelk_test::RowName{});

const TUndrawableRow kEdgeRows[] = {
    {"TiniestScaleFactor", "scaleFactor", std::numeric_limits<double>::denorm_min()},
    {"LargestScaleFactor", "scaleFactor", std::numeric_limits<double>::max()},
    {"TiniestMeasureFactor", "measureFactor", std::numeric_limits<double>::denorm_min()},
    {"LowestStartPos", "startPos", std::numeric_limits<double>::lowest()},
    {"OnePixelPerBigStep", "minPixelsPerBigStep", 1},
};

class WidgetDrawableEdge : public ::testing::TestWithParam<TUndrawableRow> {};

TEST_P(WidgetDrawableEdge, IsTakenAndAnnounced) {
    const TUndrawableRow& row = GetParam();
    ZelkRulerWidget widget;
    widget.resize(300, 21);
    TNotified notified(widget);
    TWarnings warnings;
    ASSERT_TRUE(widget.setProperty(row.property, AsProperty(row.property, row.value)));
    EXPECT_EQ(widget.property(row.property), AsProperty(row.property, row.value));
    EXPECT_EQ(notified.Fired(), (std::map<std::string, qsizetype>{{row.property, 1}}));
    EXPECT_FALSE(widget.grab().isNull());
    EXPECT_TRUE(warnings.Seen().empty()) << warnings.Seen().front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetDrawableEdge, ::testing::ValuesIn(kEdgeRows), zelk_test::RowName{});

}  // namespace
