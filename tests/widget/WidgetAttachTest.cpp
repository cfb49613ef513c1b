// attachTo: a top and a left ruler around a scroll area follow its scroll bars (the value at the
// viewport's first pixel is the scroll offset in units) and the pointer over the viewport, and
// let go when told to or when the area is destroyed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/QtInput.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "tests/FrontEndTestSupport.h"
#include "tests/TestSupport.h"
#include "tests/widget/WidgetTestApp.h"

namespace {

using zelk_test::PrintTo;

class RulersAroundArea {
public:
    RulersAroundArea() {
        auto* content = new QWidget;
        content->setFixedSize(3000, 2000);
        area->setWidget(content);
        window.resize(400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle();
    }

    void Attach() {
        top->attachTo(area);
        left->attachTo(area);
    }
    // Where the viewport starts along the ruler, worked out from the window's layout.
    int FirstPixel(const ZelkRulerWidget* ruler) const {
        const QPoint d = area->viewport()->mapTo(&window, QPoint()) - ruler->mapTo(&window, QPoint());
        return ruler == top ? d.x() : d.y();
    }
    void Scroll(int h, int v) {
        area->horizontalScrollBar()->setValue(h);
        area->verticalScrollBar()->setValue(v);
        Settle();
    }

    QScrollArea* area = new QScrollArea;
    TRulerGrid window{area};
    ZelkRulerWidget* top = window.top;
    ZelkRulerWidget* left = window.left;
};

// The value at the viewport's first pixel is the offset at the ruler's current scale.
void ExpectFollows(const RulersAroundArea& f, const ZelkRulerWidget* ruler, int offset) {
    const double expected = offset * ruler->ruler()->UnitsPerPixel();
    const double at = ruler->valueAt(f.FirstPixel(ruler));
    EXPECT_NEAR(at, expected, 1e-9 * std::max(1.0, std::fabs(expected)))
        << (ruler == f.top ? "top" : "left") << " ruler, offset " << offset;
}

struct TFollowRow {
    std::string Name;
    int h;
    int v;
    // Runs before the scroll, or after it when scaleAfter.
    std::function<void(RulersAroundArea&)> change;
    bool changeAfter;
};

const TFollowRow kFollowRows[] = {
    {"Unscrolled", 0, 0, [](RulersAroundArea&) {}, false},
    {"Scrolled", 250, 130, [](RulersAroundArea&) {}, false},
    {"ScrolledThenRescaled", 250, 130,
     [](RulersAroundArea& f) {
         f.top->setScaleFactor(2);
         f.left->setMeasure(ZelkRulerWidget::Inch);
     },
     true},
    {"IndentedThenScrolled", 400, 90,
     [](RulersAroundArea& f) {
         f.top->setIdentStart(15);
         f.left->setIdentStart(-4);
     },
     false},
    {"CountingDownScrolled", 333, 77,
     [](RulersAroundArea& f) {
         f.top->setOpposite(true);
         f.left->setOpposite(true);
     },
     false},
};

class WidgetFollow : public ::testing::TestWithParam<TFollowRow> {};

TEST_P(WidgetFollow, StartValueStaysOnTheScrollPosition) {
    const TFollowRow& row = GetParam();
    RulersAroundArea f;
    f.Attach();
    if (!row.changeAfter) row.change(f);
    f.Scroll(row.h, row.v);
    if (row.changeAfter) row.change(f);
    Settle();
    ASSERT_EQ(f.area->horizontalScrollBar()->value(), row.h);
    ASSERT_EQ(f.area->verticalScrollBar()->value(), row.v);
    ExpectFollows(f, f.top, row.h);
    ExpectFollows(f, f.left, row.v);
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetFollow, ::testing::ValuesIn(kFollowRows),
                         zelk_test::RowName{});

struct TOriginRow {
    std::string Name;
    ZelkRulerWidget::Measure measure;
    double scale;
    bool opposite;
    // The content pixel the application put the zero on.
    double contentOrigin = 0;
};

// Scales at which the start value, rounded to a double, can miss the origin by a pixel.
const TOriginRow kOriginRows[] = {
    {"MillimetresQuarter", ZelkRulerWidget::Mm, 0.25, false},
    {"InchesAt300DpiHalfZoom", ZelkRulerWidget::Inch, 96.0 / (299.9994 * 0.5), false},
    {"CentimetresThird", ZelkRulerWidget::Cm, 1.0 / 3.0, false},
    {"PixelsSeventh", ZelkRulerWidget::Pixel, 1.0 / 7.0, false},
    {"MillimetresCountingDown", ZelkRulerWidget::Mm, 0.3, true},
    {"MillimetresQuarterZeroMoved", ZelkRulerWidget::Mm, 0.25, false, 137},
    {"PixelsSeventhZeroMoved", ZelkRulerWidget::Pixel, 1.0 / 7.0, false, 421},
    {"MillimetresCountingDownZeroMoved", ZelkRulerWidget::Mm, 0.3, true, 250},
};

class WidgetFollowOrigin : public ::testing::TestWithParam<TOriginRow> {};

// Value 0 lies the scroll offset before the viewport's first pixel (after it, counting down): a
// mark counted from there, such as an image's corner, lies where the content does at every
// scroll position. A zero the application moved into the content lies on its content pixel.
TEST_P(WidgetFollowOrigin, ZeroLiesOnTheContentsFirstPixel) {
    const TOriginRow& row = GetParam();
    RulersAroundArea f;
    f.top->setMeasure(row.measure);
    f.top->setScaleFactor(row.scale);
    f.top->setOpposite(row.opposite);
    f.top->setContentOrigin(QPointF(row.contentOrigin, 99));
    f.Attach();
    std::vector<int> missed;
    for (int offset = 0; offset <= 2600; offset += 13) {
        f.area->horizontalScrollBar()->setValue(offset);
        const double before = offset - row.contentOrigin;
        const int origin = f.FirstPixel(f.top) + static_cast<int>(std::lround(row.opposite ? before : -before));
        if (f.top->pixelOf(0.0) != origin) missed.push_back(offset);
    }
    EXPECT_TRUE(missed.empty()) << missed.size() << " scroll offsets miss, the first " << (missed.empty() ? -1 : missed.front());
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetFollowOrigin, ::testing::ValuesIn(kOriginRows),
                         zelk_test::RowName{});

// A zero point moved while attached moves the scale at once; one that is not a point is refused.
TEST(WidgetContentOrigin, MovesTheZeroAtOnceAndRefusesWhatIsNoPoint) {
    RulersAroundArea f;
    f.Attach();
    f.Scroll(100, 50);
    f.left->setContentOrigin(QPointF(0, 80));
    EXPECT_EQ(f.left->pixelOf(0.0), f.FirstPixel(f.left) + 30);
    EXPECT_EQ(f.top->pixelOf(0.0), f.FirstPixel(f.top) - 100) << "the other ruler keeps its zero";
    TWarnings warnings;
    f.left->setContentOrigin(QPointF(0, std::nan("")));
    f.left->setContentOrigin(QPointF(INFINITY, 0));
    EXPECT_EQ(f.left->contentOrigin(), QPointF(0, 80));
    EXPECT_EQ(warnings.Count({"contentOrigin"}), 2) << warnings.First();
}

TEST(WidgetFollowPointer, TrackLineStaysUnderThePointerOverTheViewport) {
    RulersAroundArea f;
    f.top->setIdentStart(10);
    f.Attach();
    f.Scroll(120, 60);
    for (const QPoint p : {QPoint(30, 40), QPoint(200, 150), QPoint(0, 0)}) {
        SendMouseMove(f.area->viewport(), p, Qt::NoButton);
        EXPECT_EQ(f.top->trackPosition(), f.FirstPixel(f.top) + p.x() - 10) << "at " << p.x() << "," << p.y();
        EXPECT_EQ(f.left->trackPosition(), f.FirstPixel(f.left) + p.y()) << "at " << p.x() << "," << p.y();
    }
    EXPECT_TRUE(f.area->viewport()->hasMouseTracking());
}

struct TLeaveRow {
    std::string Name;
    bool shownBefore;
};

const TLeaveRow kLeaveRows[] = {
    {"ShownLineHidesAndComesBack", true},
    {"LineTheApplicationHidStaysHidden", false},
};

class WidgetTrackLeave : public ::testing::TestWithParam<TLeaveRow> {};

TEST_P(WidgetTrackLeave, TrackLineGoesWithThePointer) {
    const TLeaveRow& row = GetParam();
    RulersAroundArea f;
    f.Attach();
    f.top->setTrackVisible(row.shownBefore);
    f.left->setTrackVisible(row.shownBefore);
    QWidget* viewport = f.area->viewport();
    SendMouseMove(viewport, QPoint(40, 30), Qt::NoButton);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    EXPECT_FALSE(f.top->trackVisible());
    EXPECT_FALSE(f.left->trackVisible());

    SendMouseMove(viewport, QPoint(90, 70), Qt::NoButton);
    EXPECT_EQ(f.top->trackVisible(), row.shownBefore);
    EXPECT_EQ(f.left->trackVisible(), row.shownBefore);
    EXPECT_EQ(f.top->trackPosition(), f.FirstPixel(f.top) + 90);
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetTrackLeave, ::testing::ValuesIn(kLeaveRows),
                         zelk_test::RowName{});

struct TLetGoRow {
    std::string Name;
    std::function<void(RulersAroundArea&)> letGo;
    bool areaGone;
};

const TLetGoRow kLetGoRows[] = {
    {"AttachToNull", [](RulersAroundArea& f) { f.top->attachTo(nullptr); }, false},
    {"AreaDestroyed", [](RulersAroundArea& f) { delete f.area; }, true},
};

class WidgetLetGo : public ::testing::TestWithParam<TLetGoRow> {};

TEST_P(WidgetLetGo, RulerNoLongerFollowsTheArea) {
    const TLetGoRow& row = GetParam();
    RulersAroundArea f;
    f.Attach();
    f.Scroll(100, 100);
    f.top->setStartPos(7.0);
    ASSERT_NE(f.top->startPos(), 7.0) << "while attached the scroll position decides";

    row.letGo(f);
    Settle();
    f.top->setStartPos(7.0);
    const int track = f.top->trackPosition();
    // Everything that used to move the ruler.
    f.window.resize(520, 380);
    Settle();
    f.top->setScaleFactor(3);
    if (!row.areaGone) {
        f.Scroll(600, 300);
        SendMouseMove(f.area->viewport(), QPoint(50, 50), Qt::NoButton);
    }
    EXPECT_EQ(f.top->startPos(), 7.0);
    EXPECT_EQ(f.top->trackPosition(), track);
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetLetGo, ::testing::ValuesIn(kLetGoRows),
                         zelk_test::RowName{});

}  // namespace
