// A ruler widget given a parent takes the first free edge only while it is designed and not being
// loaded; in a running program it stays where it was put.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWidget>

#include <memory>
#include <string>

#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "tests/TestSupport.h"
#include "tests/widget/WidgetTestApp.h"

namespace {

using zelk_test::PrintTo;

// Puts a ruler into a 300 by 200 parent that already holds a top ruler, and checks whether it is
// moved to a free edge. The fixture builds the parent and the top ruler; a test then sets the
// designing and loading flags before it calls setParent(), since that call is what triggers the
// placing. A placement shows in the signal, the new ruler's kind and frame, and the top ruler's
// indent, so each test looks at these or at their staying unchanged.
struct StateRow {
    std::string Name;
    bool designing;
    bool loading;
    bool placed;
};

class WidgetPlacement : public ::testing::TestWithParam<StateRow> {
protected:
    WidgetPlacement() {
        StartApplication();
        parent.resize(300, 200);
        // A top ruler that a running program put there.
        top = new ZelkRulerWidget(&parent);
        top->setGeometry(0, 0, 300, 21);
    }

    static void SetState(ZelkRulerWidget* ruler, bool designing, bool loading) {
        ruler->ruler()->SetComponentStateFlag(csDesigning, designing);
        ruler->ruler()->SetComponentStateFlag(csLoading, loading);
    }

    // Deletes the rulers still inside it when the fixture ends, so the tests do not delete those.
    QWidget parent;
    ZelkRulerWidget* top = nullptr;
};

TEST_P(WidgetPlacement, SettingTheParent) {
    const StateRow& row = GetParam();
    auto* ruler = new ZelkRulerWidget;
    // Touches no edge of the parent, so any placing shows in the frame.
    ruler->setGeometry(10, 50, 100, 21);
    SetState(ruler, row.designing, row.loading);
    const QSignalSpy placed(ruler, &ZelkRulerWidget::placedInDesigner);
    ruler->setParent(&parent);
    EXPECT_EQ(placed.count(), row.placed ? 1 : 0);
    if (row.placed) {
        EXPECT_EQ(ruler->kind(), ZelkRulerWidget::Left);
        // Starts below the 21 pixel top ruler and takes the remaining 200 - 21 = 179 pixels.
        EXPECT_EQ(ruler->geometry(), QRect(0, 21, 21, 179));
        // The top ruler's scale now begins past the 21 pixels that the left ruler covers.
        EXPECT_EQ(top->identStart(), 21);
    } else {
        EXPECT_EQ(ruler->kind(), ZelkRulerWidget::Top);
        EXPECT_EQ(ruler->geometry(), QRect(10, 50, 100, 21));
        EXPECT_EQ(top->identStart(), 0);
    }
    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 21));
}

INSTANTIATE_TEST_SUITE_P(States, WidgetPlacement,
                         ::testing::Values(StateRow{"designed", true, false, true},
                                           StateRow{"designed_while_loading", true, true, false},
                                           StateRow{"running_program", false, false, false}),
                         zelk_test::RowName{});

TEST_F(WidgetPlacement, TakingTheRulerOffItsParentChangesNothingElse) {
    auto* ruler = new ZelkRulerWidget(&parent);
    ruler->setKind(ZelkRulerWidget::Right);
    ruler->setGeometry(279, 21, 21, 179);
    // Set after the ruler was created inside the parent, so the only parent change made while
    // designing is the removal below.
    SetState(ruler, true, false);
    ruler->setParent(nullptr);
    // Without a parent nothing else deletes the ruler.
    const std::unique_ptr<ZelkRulerWidget> owned(ruler);
    EXPECT_EQ(ruler->kind(), ZelkRulerWidget::Right);
    EXPECT_EQ(ruler->geometry(), QRect(279, 21, 21, 179));
    EXPECT_EQ(top->identStart(), 0);
}

TEST_F(WidgetPlacement, WithAllFourEdgesTakenARulerKeepsItsKindAndFrame) {
    // Together with the fixture's top ruler these occupy all four edges; they are not being
    // designed, so they are not placed themselves.
    for (const ZelkRulerWidget::Kind kind : {ZelkRulerWidget::Left, ZelkRulerWidget::Right, ZelkRulerWidget::Bottom}) {
        (new ZelkRulerWidget(&parent))->setKind(kind);
    }
    auto* ruler = new ZelkRulerWidget;
    // Not the default kind, so a ruler reset to Top would be noticed.
    ruler->setKind(ZelkRulerWidget::Bottom);
    ruler->setGeometry(10, 50, 100, 21);
    SetState(ruler, true, false);
    const QSignalSpy placed(ruler, &ZelkRulerWidget::placedInDesigner);
    ruler->setParent(&parent);
    EXPECT_EQ(placed.count(), 0);
    EXPECT_EQ(ruler->kind(), ZelkRulerWidget::Bottom);
    EXPECT_EQ(ruler->geometry(), QRect(10, 50, 100, 21));
    EXPECT_EQ(top->identStart(), 0);
}

}  // namespace
