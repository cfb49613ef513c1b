// The Qt host on the offscreen platform: windows become widgets that follow the core, surfaces
// are shown, Qt's input reaches the core, the list and check box report the user's changes, and
// an exception that leaves a handler is reported while the event loop goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Colors.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtInput.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// Paints its whole client area in one colour.
class TFlatControl : public TCustomControl {
public:
    TFlatControl(TComponent* owner, TColor fill) : TCustomControl(owner), fill_(fill) {}

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(fill_);
        Canvas()->FillRect(ClientRect());
    }

private:
    TColor fill_;
};

// The unique_ptr is what deletes the form, as it has no owner. ShowForm is left to the tests,
// because some of them check the widgets before the form is shown.
class QtHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetWindowState(wsNormal);
        form->SetClientWidth(400);
        form->SetClientHeight(300);
    }
    void TearDown() override { form.reset(); }

    void ShowForm() {
        form->Show();
        Settle();
    }
    // Qt posts paint, layout and resize events, and handling one can post another, so a single
    // pass could leave work behind.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Renders the form's widget together with its child widgets, so a pixel's position in the
    // image is read as a position in the form's client area.
    QImage Grab() { return QtWidgetOf(form.get())->grab().toImage(); }

    std::unique_ptr<TForm> form;
};

TEST_F(QtHostTest, WindowsBecomeWidgetsThatFollowTheCore) {
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 20, 150, 100);
    QWidget* top = QtWidgetOf(form.get());
    QWidget* child = QtWidgetOf(panel);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(top->isWindow());
    EXPECT_EQ(child->parentWidget(), top);
    // Checked before the form is shown and without a Settle: the sizes set in SetUp and SetBounds
    // have to be in the widgets already.
    EXPECT_EQ(top->size(), QSize(400, 300));
    EXPECT_EQ(child->geometry(), QRect(10, 20, 150, 100));

    form->SetCaption("Title");
    EXPECT_EQ(top->windowTitle(), "Title");
    panel->SetBounds(30, 40, 50, 60);
    EXPECT_EQ(child->geometry(), QRect(30, 40, 50, 60));
    panel->Hide();
    EXPECT_TRUE(child->isHidden());

    // The other way: Qt resizes the window, the form's client area follows.
    ShowForm();
    // Qt tells the widget of its new size by an event, and the core learns of it from there, so
    // the client size is read only after Settle.
    top->resize(500, 350);
    Settle();
    EXPECT_EQ(form->ClientWidth(), 500);
    EXPECT_EQ(form->ClientHeight(), 350);

    // A QPointer turns null when its widget is destroyed. No event is handled between the delete
    // and the check, so outside a handler the widget has to go at once.
    const QPointer<QWidget> gone = child;
    delete panel;
    EXPECT_TRUE(gone.isNull());
}

TEST_F(QtHostTest, SurfacesAreShownAsTheCorePaintsThem) {
    form->SetColor(clWhite);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBevelOuter(bvNone);
    panel->SetColor(0x404040);
    panel->SetBounds(0, 0, 200, 300);
    auto* flat = new TFlatControl(form.get(), clRed);
    flat->SetParent(panel);
    flat->SetBounds(50, 50, 40, 30);
    ShowForm();

    const QImage shot = Grab();
    // The panel covers x 0 to 199, so (300, 150) is bare form and (10, 10) is panel. The flat
    // control covers x 50 to 89 and y 50 to 79: (60, 60) lies in it, and (95, 60) just past its
    // right edge shows the panel again.
    EXPECT_EQ(QColor(shot.pixel(300, 150)), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(0x40, 0x40, 0x40));
    EXPECT_EQ(QColor(shot.pixel(60, 60)), QColor(Qt::red));
    EXPECT_EQ(QColor(shot.pixel(95, 60)), QColor(0x40, 0x40, 0x40));

    // Drawing outside a paint request lands on screen too.
    flat->Canvas()->Brush()->SetColor(clBlue);
    // The canvas has its origin at the control's corner, so this square lands at 50 to 59 both
    // ways in the form, and (52, 52) lies inside it.
    flat->Canvas()->FillRect(Rect(0, 0, 10, 10));
    Settle();
    EXPECT_EQ(QColor(Grab().pixel(52, 52)), QColor(Qt::blue));
}

// Every pixel its own colour, so a pixel shown in the wrong place or with its channels mixed up
// stands out.
TColor PatternAt(int x, int y) {
    // Red is in the low byte, green in the next and blue in the third. Pixel (1, 0) gets red 37,
    // green 5 and blue 13, which is 0x0D0525; reading it with red and blue swapped gives another
    // colour.
    return static_cast<TColor>(((x * 37 + y * 11) & 0xFF) | (((x * 5 + y * 101) & 0xFF) << 8) |
                               ((((x ^ y) * 13) & 0xFF) << 16));
}

class TPatternControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

protected:
    void Paint() override {
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) Canvas()->SetPixels(x, y, PatternAt(x, y));
    }
};

struct TPatternCase {
    const char* Name;
    int Width;
};

class QtSurfaceRows : public QtHostTest, public ::testing::WithParamInterface<TPatternCase> {};

// Rows of every length the conversion to Qt's pixels treats apart: shorter than one step of four
// pixels, just one step, steps with a tail.
TEST_P(QtSurfaceRows, ShowEveryPixelOfTheSurfaceWhereItIs) {
    auto* pattern = new TPatternControl(form.get());
    pattern->SetParent(form.get());
    // The offset from the form's corner is added again when the pixels are read back. Five rows
    // let a wrong distance between rows show up, which a single row could not.
    pattern->SetBounds(3, 2, GetParam().Width, 5);
    ShowForm();

    const QImage shot = Grab();
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < GetParam().Width; ++x) {
            const TColor c = PatternAt(x, y);
            // Stops at the first wrong pixel, so a surface that is shifted as a whole gives one
            // message with its position and not one for each pixel.
            ASSERT_EQ(QColor(shot.pixel(3 + x, 2 + y)), QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF))
                << x << ',' << y;
        }
    }
}

// In steps of four, widths 5, 6 and 7 leave a tail of one, two and three pixels after one step; 10
// is two steps and two pixels, 33 is eight steps and one.
INSTANTIATE_TEST_SUITE_P(Widths, QtSurfaceRows,
                         ::testing::Values(TPatternCase{"One", 1}, TPatternCase{"Five", 5}, TPatternCase{"Six", 6},
                                           TPatternCase{"Seven", 7}, TPatternCase{"Ten", 10},
                                           TPatternCase{"ThirtyThree", 33}),
                         zelk_test::RowName{});

// One call of a mouse handler. The move handler is given no button, so its records carry mbLeft as
// a filler, and the move rows below expect the same.
struct TMouseRecord {
    std::string What;
    TMouseButton Button = mbLeft;
    TShiftState Shift;
    int X = 0;
    int Y = 0;
};

// Send is given the panel's widget and delivers one event to it; the other fields are what the
// panel's handler must then have been told, with X and Y counted from the panel's own corner.
struct TMouseCase {
    const char* Name;
    std::function<void(QWidget*)> Send;
    std::string What;
    TMouseButton Button;
    TShiftState Shift;
    int X;
    int Y;
};

class QtMouseInput : public QtHostTest, public ::testing::WithParamInterface<TMouseCase> {};

TEST_P(QtMouseInput, ReachesTheControlsEvents) {
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(20, 20, 200, 200);
    std::vector<TMouseRecord> seen;
    panel->SetOnMouseDown([&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        seen.push_back({"down", b, s, x, y});
    });
    panel->SetOnMouseMove([&](TObject*, TShiftState s, int x, int y) { seen.push_back({"move", mbLeft, s, x, y}); });
    panel->SetOnMouseUp([&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        seen.push_back({"up", b, s, x, y});
    });
    ShowForm();
    // Showing the form may itself bring mouse events to the panel. They are dropped here so that
    // the count below is about the sent event alone.
    seen.clear();

    GetParam().Send(QtWidgetOf(panel));
    // Has to be an ASSERT, since the lines below read seen[0]. It also fails when one Qt event
    // reaches the handlers twice.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].What, GetParam().What);
    EXPECT_EQ(seen[0].Button, GetParam().Button);
    EXPECT_EQ(seen[0].Shift, GetParam().Shift);
    EXPECT_EQ(seen[0].X, GetParam().X);
    EXPECT_EQ(seen[0].Y, GetParam().Y);
}

// The shift state holds the modifiers and the buttons that are down after the event: a press
// includes its own button, a release no longer does. Positions outside the panel are passed on as
// they are, negative ones too.
INSTANTIATE_TEST_SUITE_P(
    Events, QtMouseInput,
    ::testing::Values(
        TMouseCase{"LeftPress", [](QWidget* w) { SendMousePress(w, QPoint(5, 7), Qt::LeftButton, {}); }, "down",
                   mbLeft, TShiftState{ssLeft}, 5, 7},
        TMouseCase{"RightPressWithShift",
                   [](QWidget* w) { SendMousePress(w, QPoint(9, 3), Qt::RightButton, {}, Qt::ShiftModifier); },
                   "down", mbRight, TShiftState{ssShift, ssRight}, 9, 3},
        TMouseCase{"MiddleRelease", [](QWidget* w) { SendMouseRelease(w, QPoint(1, 2), Qt::MiddleButton, {}); },
                   "up", mbMiddle, TShiftState{}, 1, 2},
        TMouseCase{"MoveWithoutButton", [](QWidget* w) { SendMouseMove(w, QPoint(150, 120), {}); }, "move", mbLeft,
                   TShiftState{}, 150, 120},
        TMouseCase{"MoveHoldingLeftOutside",
                   [](QWidget* w) { SendMouseMove(w, QPoint(-30, -4), Qt::LeftButton, Qt::ControlModifier); },
                   "move", mbLeft, TShiftState{ssCtrl, ssLeft}, -30, -4},
        TMouseCase{"DoubleClick",
                   [](QWidget* w) {
                       // Built by hand with both the local and the global position. Left appears
                       // twice: once as the button that caused the event and once in the set of
                       // buttons held down. The core has no separate record for it here: it must
                       // arrive as one "down" with ssDouble.
                       QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(4, 4), QPointF(w->mapToGlobal(QPoint(4, 4))),
                                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                       QApplication::sendEvent(w, &e);
                   },
                   "down", mbLeft, TShiftState{ssLeft, ssDouble}, 4, 4}),
    zelk_test::RowName{});

TEST_F(QtHostTest, ComboBoxShowsTheCoreAndReportsTheUsersPick) {
    auto* combo = new TComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetStyle(csDropDownList);
    for (const char* item : {"mm", "cm", "inch"}) combo->Items()->Add(item);
    combo->SetItemIndex(1);
    std::vector<int> changes;
    // Records the index as the handler finds it, so the check for 2 also proves that the core has
    // the new index before OnChange is fired.
    combo->SetOnChange([&](TObject*) { changes.push_back(combo->ItemIndex()); });
    auto* list = qobject_cast<QComboBox*>(QtWidgetOf(combo));
    // The cast gives null when the host made some other kind of widget, and the lines below would
    // then dereference it.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), "cm");
    EXPECT_FALSE(list->isEditable());

    ActivateItem(list, 2);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});

    // The program's own changes show, and fire nothing.
    combo->SetItemIndex(0);
    combo->Items()->Add("px");
    EXPECT_EQ(list->currentText(), "mm");
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(QtHostTest, CheckBoxShowsTheCoreAndReportsTheUsersClick) {
    auto* box = new TCheckBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(10, 10, 120, 20);
    box->SetCaption("Opposite");
    // Left justified means that the caption stands to the left of the box. Qt has that arrangement
    // in its right-to-left layout, which is what the direction check below looks for.
    box->SetAlignment(taLeftJustify);
    int clicks = 0;
    box->SetOnClick([&](TObject*) { ++clicks; });
    ShowForm();
    auto* check = qobject_cast<QCheckBox*>(QtWidgetOf(box));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), "Opposite");
    EXPECT_EQ(check->layoutDirection(), Qt::RightToLeft);
    EXPECT_FALSE(check->isChecked());

    SendClick(check);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(clicks, 1);

    // The other way round: a state set in the core has to be in the widget on return, with no
    // events handled in between.
    box->SetChecked(false);
    EXPECT_FALSE(check->isChecked());
}

TEST_F(QtHostTest, AWindowDestroyedByAHandlerGoesOnceQtIsDoneWithIt) {
    auto* box = new TCheckBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(10, 10, 120, 20);
    box->SetCaption("Remove");
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 40, 100, 100);
    ShowForm();
    const QPointer<QWidget> panelWidget = QtWidgetOf(panel);
    // The panel is deleted while Qt is still delivering the click to the check box. In that
    // situation the host may only hide the panel's widget and leave its destruction for later.
    box->SetOnClick([&](TObject*) { delete panel; });

    SendClick(QtWidgetOf(box));
    ASSERT_FALSE(panelWidget.isNull());
    EXPECT_TRUE(panelWidget->isHidden());
    // Asks for the postponed deletions by name, because ordinary event processing does not promise
    // to carry them out here. A null receiver means those of every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(panelWidget.isNull());
}

TEST_F(QtHostTest, ScreenAndPaletteComeFromQt) {
    // Qt's value is a double and the core's is whole, so the nearest whole number is expected:
    // 95.6 would count as 96.
    EXPECT_EQ(Screen->PixelsPerInch(), std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    // clBtnFace names a system colour and has no channels to read until ColorToRGB has turned it
    // into a plain one, with red in the low byte.
    const TColor rgb = ColorToRGB(clBtnFace);
    EXPECT_EQ(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF), face);
}

// The message boxes the host has put up with this text.
int ReportsShowing(const QString& text) {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box != nullptr && box->isVisible() && box->text() == text) ++count;
    }
    return count;
}

// Goes without the fixture, since the form has to come from Application->CreateForm for its
// closing to end Run.
TEST(QtHostLoop, FailingHandlerIsReportedAndTheLoopGoesOn) {
    TForm* main = nullptr;
    Application->Initialize();
    Application->CreateForm(main);
    main->SetWindowState(wsNormal);
    auto* box = new TCheckBox(main);
    box->SetParent(main);
    box->SetBounds(10, 10, 100, 20);
    int calls = 0;
    box->SetOnClick([&](TObject*) {
        // Only the first call fails. The second shows that the handler is still called after its
        // exception has left it.
        if (++calls == 1) throw Exception("handler failed on purpose");
    });

    // Two clicks from inside the running loop, then the main form closes.
    QTimer::singleShot(0, [&] { SendClick(QtWidgetOf(box)); });
    // A timer of its own for each step: the exception from the first click has to be dealt with
    // before the loop gets to this one. None of them fires until Run starts the loop.
    QTimer::singleShot(20, [&] { SendClick(QtWidgetOf(box)); });
    QTimer::singleShot(40, [&] { QtWidgetOf(main)->close(); });
    ::testing::internal::CaptureStderr();
    // Returns once the third timer has closed the main form; if the loop ended at the exception
    // instead, the count of calls below would be 1.
    Application->Run();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(err.find("handler failed on purpose"), std::string::npos) << err;
    EXPECT_EQ(ReportsShowing("handler failed on purpose"), 1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(box->Checked());  // both clicks took effect
    // Closing has hidden the form but not destroyed it, so the check box can still be read above
    // and the form is deleted by hand below.
    EXPECT_FALSE(main->Visible());
    delete main;
    // The report was still on screen after Run returned; it must not outlive the form.
    EXPECT_EQ(ReportsShowing("handler failed on purpose"), 0);
}

}  // namespace
