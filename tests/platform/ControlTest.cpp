/*
 * Drives controls through a form without a real display and checks their windows and surfaces,
 * inherited colour and font, painting and mouse routing. The fixture owns a form, and Make puts
 * controls on it; spies count messages and paints, and pixels are read straight from the surfaces.
 * Mouse tests feed events through the Deliver functions, with coordinates relative to the window
 * passed in, and compare a text log of the handlers that ran. The host and the Application handler
 * are shared between tests, so a test that installs its own removes it before that object dies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/controls/ExtCtrls.h"
#include "tests/TestSupport.h"
#include "tests/platform/ControlSpy.h"

namespace {

using zelk_test::PrintTo;

using ::testing::ElementsAre;

// A form on the null host; the controls under test are owned by it.
class ControlOnForm : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        // Sets the client area rather than the outer size, so positions in the tests do not depend
        // on a border.
        form->SetClientWidth(300);
        form->SetClientHeight(200);
    }

    template <class T>
    T* Make(TWinControl* parent, TRect bounds) {
        auto* c = new T(form.get());
        // Right and Bottom of the rectangle are used as width and height: {10, 20, 30, 15} covers
        // x 10 to 39 and y 20 to 34. The bounds come before the parent, so a window created by
        // SetParent has its final size from the start.
        c->SetBounds(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
        c->SetParent(parent);
        return c;
    }

    std::unique_ptr<TForm> form;
};

// ---------------------------------------------------------------------------------------------
// Message parameters

struct TSizePacking {
    const char* Name;
    // Inputs are wider than the message can hold; the packed values are 32-bit so that 65535 reads
    // back as itself and not as -1.
    std::int64_t Width, Height;
    std::int32_t PackedWidth, PackedHeight;
};

class SizeLParam : public ::testing::TestWithParam<TSizePacking> {};

TEST_P(SizeLParam, ClampsEachHalfTo16Bits) {
    const TSizePacking& c = GetParam();
    const std::intptr_t lparam = MakeSizeLParam(c.Width, c.Height);
    EXPECT_EQ(SizeWidth(lparam), c.PackedWidth);
    EXPECT_EQ(SizeHeight(lparam), c.PackedHeight);
}

// The extremes need clamping before any narrowing: INT64_MAX cut to 32 bits first would become -1
// and end up as 0 instead of 65535.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeLParam,
                         ::testing::Values(TSizePacking{"Designed", 963, 606, 963, 606},
                                           TSizePacking{"Zero", 0, 0, 0, 0},
                                           TSizePacking{"Largest16Bit", 65535, 65535, 65535, 65535},
                                           TSizePacking{"WidthBeyond16Bit", 70000, 21, 65535, 21},
                                           TSizePacking{"NegativeWidth", -5, 3, 0, 3},
                                           TSizePacking{"Int64Extremes", INT64_MIN, INT64_MAX, 0, 65535}),
                         zelk_test::RowName{});

// Both coordinates keep all 32 bits, unlike sizes. Pairing each value with each other one shows
// that the sign of a negative coordinate does not spill into its neighbour.
TEST(PointLParam, CarriesFullRangeCoordinates) {
    const std::int32_t values[] = {0, 1, -1, 65536, -70000, INT32_MIN, INT32_MAX};
    for (const std::int32_t x : values) {
        for (const std::int32_t y : values) {
            const std::intptr_t lparam = MakePointLParam(x, y);
            EXPECT_EQ(PointX(lparam), x);
            EXPECT_EQ(PointY(lparam), y);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Windows and size messages

TEST_F(ControlOnForm, SizeMessageOnlyWithAWindowAndForEachNewClientSize) {
    TSpyControl spy(nullptr);
    spy.SetBounds(0, 0, 50, 20);
    EXPECT_FALSE(spy.HandleAllocated());
    EXPECT_TRUE(spy.sizes.empty());

    // Getting a parent that has a window creates the window, and the size set earlier is reported
    // once now.
    spy.SetParent(form.get());
    ASSERT_TRUE(spy.HandleAllocated());
    EXPECT_THAT(spy.sizes, ElementsAre(TSize{50, 20}));
    EXPECT_EQ(spy.Surface()->Width(), 50);
    EXPECT_EQ(spy.Surface()->Height(), 20);

    spy.SetBounds(7, 9, 50, 20);  // a move is no size change
    spy.SetBounds(7, 9, 60, 30);
    EXPECT_THAT(spy.sizes, ElementsAre(TSize{50, 20}, TSize{60, 30}));
    EXPECT_EQ(spy.Surface()->Width(), 60);

    // Losing the parent destroys the window and its surface, so the resize below has nothing to
    // notify and the count stays at two.
    spy.SetParent(nullptr);
    EXPECT_FALSE(spy.HandleAllocated());
    EXPECT_EQ(spy.Surface(), nullptr);
    spy.SetBounds(0, 0, 70, 40);
    EXPECT_EQ(spy.sizes.size(), 2u);
}

TEST_F(ControlOnForm, HugeSizesAreClampedInTheMessageAndTheSurface) {
    auto* spy = Make<TSpyControl>(form.get(), {0, 0, 10, 10});
    spy->SetBounds(0, 0, 70000, 5);
    // Three limits meet here: the control keeps its full 70000, the message carries at most 65535,
    // and the surface stops at its own maximum side.
    EXPECT_EQ(spy->sizes.back(), (TSize{65535, 5}));
    EXPECT_EQ(spy->Surface()->Width(), TWinControl::MaxSurfaceSide);
    EXPECT_EQ(spy->Width(), 70000);
}

TEST(Windows, FollowTheParentChainAndGoWithIt) {
    TRecordingHost host;
    // The host outlives the inner block, so it still receives the events of controls destroyed
    // there; the default comes back only afterwards.
    SetHost(&host);
    {
        auto form = std::make_unique<TForm>(nullptr);
        form->SetName("Form");
        // Drops whatever the form itself caused, leaving the events of the panel and the spy.
        host.events.clear();
        TPanel panel(nullptr);
        panel.SetName("Panel");
        TSpyControl spy(nullptr);
        spy.SetName("Spy");
        spy.SetParent(&panel);
        // A parent is not enough: the panel has no window yet, so its child cannot have one.
        EXPECT_FALSE(spy.HandleAllocated());

        panel.SetParent(form.get());
        EXPECT_TRUE(spy.HandleAllocated());
        EXPECT_THAT(spy.sizes, ElementsAre(TSize{spy.Width(), spy.Height()}));
        // Windows are created from the parent down, since a child's window needs its parent's, and
        // are destroyed from the child up.
        EXPECT_THAT(host.events, ElementsAre("Created Panel", "Created Spy"));

        host.events.clear();
        panel.SetParent(nullptr);
        EXPECT_FALSE(panel.HandleAllocated());
        EXPECT_FALSE(spy.HandleAllocated());
        EXPECT_THAT(host.events, ElementsAre("Destroyed Spy", "Destroyed Panel"));

        // A parent that goes away leaves its children without parent and without window.
        panel.SetParent(form.get());
        host.events.clear();
        // The panel and the spy live on the stack and survive the form, so the form must detach
        // the panel instead of leaving it a dangling parent.
        form.reset();
        EXPECT_EQ(panel.Parent(), nullptr);
        EXPECT_FALSE(spy.HandleAllocated());
        EXPECT_THAT(host.events, ElementsAre("Destroyed Spy", "Destroyed Panel", "Destroyed Form"));
    }
    SetHost(nullptr);
}

TEST_F(ControlOnForm, ParentsCannotFormACycle) {
    auto* outer = Make<TPanel>(form.get(), {0, 0, 50, 50});
    auto* inner = Make<TPanel>(outer, {0, 0, 10, 10});
    // The inner panel already sits in the outer one, so this would close a loop that walks up the
    // parents could never leave.
    EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
    EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
    EXPECT_EQ(outer->Parent(), form.get());
    // A control without a window cannot be a parent. The form owns the new object, so it is freed
    // although the call throws.
    EXPECT_THROW(inner->SetParentComponent(new TSpyGraphic(form.get())), EInvalidOperation);
}

TEST_F(ControlOnForm, ListsControlsWithoutWindowFirstAndKeepsTabOrder) {
    auto* a = Make<TPanel>(form.get(), {});
    auto* label = Make<TSpyGraphic>(form.get(), {});
    auto* b = Make<TPanel>(form.get(), {});
    ASSERT_EQ(form->ControlCount(), 3);
    // The label was created second but comes first, ahead of the controls with windows.
    EXPECT_EQ(form->Controls(0), label);
    EXPECT_EQ(form->Controls(1), a);
    EXPECT_EQ(form->Controls(2), b);
    EXPECT_THROW(form->Controls(3), EListError);
    EXPECT_THROW(form->Controls(-1), EListError);

    // The label takes no place in the tab order: a and b are 0 and 1 although it was added between
    // them.
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(b->TabOrder(), 1);
    b->SetTabOrder(0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(b->TabOrder(), 0);

    auto* c = new TPanel(form.get());
    c->SetTabOrder(0);  // kept until it has a parent
    c->SetParent(form.get());
    // Entering at 0 pushes b to 1 and a to 2; deleting b then closes the gap and brings a back to
    // 1.
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(b->TabOrder(), 1);
    delete b;
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(form->ControlCount(), 3);
}

// ---------------------------------------------------------------------------------------------
// Colour and font

TEST_F(ControlOnForm, ColourNotifiesOnlyOnChangeAndWritingItMakesItOwn) {
    auto* panel = Make<TPanel>(form.get(), {0, 0, 100, 100});
    auto* spy = Make<TSpyControl>(panel, {0, 0, 10, 10});
    EXPECT_TRUE(spy->ParentColor());
    EXPECT_EQ(spy->Color(), panel->Color());

    spy->colorChanges = 0;
    // The change reaches the spy through its parent and must not turn the colour into the spy's
    // own.
    panel->SetColor(clRed);
    EXPECT_EQ(spy->Color(), clRed);
    EXPECT_EQ(spy->colorChanges, 1);
    EXPECT_TRUE(spy->ParentColor());

    spy->SetColor(clRed);  // the same value: no notification, but now its own
    EXPECT_EQ(spy->colorChanges, 1);
    EXPECT_FALSE(spy->ParentColor());
    spy->SetColor(clBlue);
    EXPECT_EQ(spy->colorChanges, 2);

    panel->SetColor(clLime);
    EXPECT_EQ(spy->Color(), clBlue);
    EXPECT_EQ(spy->colorChanges, 2);

    // Following the parent again takes over its present colour at once, which is a change from
    // blue to lime and so notifies.
    spy->SetParentColor(true);
    EXPECT_EQ(spy->Color(), clLime);
    EXPECT_EQ(spy->colorChanges, 3);
}

TEST_F(ControlOnForm, FontFollowsTheParentUntilChangedOnItsOwn) {
    // Set before the children exist, so they have to pick it up when they get their parent, not
    // through a change notification.
    form->Font()->SetHeight(-20);
    auto* panel = Make<TPanel>(form.get(), {0, 0, 100, 100});
    auto* spy = Make<TSpyControl>(panel, {0, 0, 10, 10});
    EXPECT_EQ(spy->Font()->Height(), -20);

    form->Font()->SetStyle({fsBold});  // passes through the panel
    EXPECT_EQ(spy->Font()->Style(), TFontStyles{fsBold});
    EXPECT_TRUE(spy->ParentFont());

    spy->fontChanges = 0;
    // Editing the font object is enough to detach the spy from its parent's font; no separate call
    // is needed.
    spy->Font()->SetName("Courier");
    EXPECT_FALSE(spy->ParentFont());
    EXPECT_EQ(spy->fontChanges, 1);
    panel->Font()->SetHeight(-8);
    EXPECT_EQ(spy->Font()->Height(), -20);
    EXPECT_FALSE(panel->ParentFont());

    // Takes the parent's whole font, so the spy's own face name is replaced along with the height.
    spy->SetParentFont(true);
    EXPECT_EQ(spy->Font()->Height(), -8);
    EXPECT_EQ(spy->Font()->Name(), panel->Font()->Name());
}

// ---------------------------------------------------------------------------------------------
// Painting

TEST_F(ControlOnForm, RefreshPaintsBeforeItReturns) {
    auto* spy = Make<TSpyControl>(form.get(), {0, 0, 20, 10});
    spy->paintColor = clRed;
    spy->paints = 0;
    // A black marker pixel: if it is red after Refresh, the paint really reached the surface
    // before the call returned.
    spy->Surface()->SetPixel(3, 3, clBlack);
    spy->Refresh();
    EXPECT_EQ(spy->paints, 1);
    EXPECT_EQ(spy->Surface()->Pixel(3, 3), clRed);

    spy->SetVisible(false);
    spy->Refresh();
    EXPECT_EQ(spy->paints, 1);

    TSpyControl windowless(nullptr);
    windowless.Refresh();
    windowless.Invalidate();
    EXPECT_EQ(windowless.paints, 0);
}

TEST_F(ControlOnForm, NullHostPaintsAnInvalidatedWindowAtOnce) {
    auto* spy = Make<TSpyControl>(form.get(), {0, 0, 20, 10});
    // Creating and placing the control may have painted it already, so counting starts here.
    spy->paints = 0;
    spy->Invalidate();
    EXPECT_EQ(spy->paints, 1);
}

TEST_F(ControlOnForm, EraseFillsWithTheColourBeforePaint) {
    auto* spy = Make<TSpyControl>(form.get(), {0, 0, 20, 10});
    // paintColor stays clNone, so Paint draws nothing and the colour can come only from the erase.
    // The marker is in the last pixel of the 20 by 10 area, which shows that the fill reaches the
    // far corner.
    spy->SetColor(0x123456);
    spy->Surface()->SetPixel(19, 9, clBlack);
    spy->Refresh();
    EXPECT_EQ(spy->Surface()->Pixel(19, 9), 0x123456);
    // A result other than zero tells the sender that the background has been erased.
    EXPECT_EQ(spy->Perform(WM_ERASEBKGND), 1);
}

// Handing out the canvas does nothing by itself; what it draws outside a paint request is
// reported to the host, and it always draws on the window's current surface, or on none.
TEST_F(ControlOnForm, CustomCanvasReportsDrawingOutsidePaintsAndFollowsTheWindow) {
    class TChangeHost : public TNullHost {
    public:
        void SurfaceChanged(TWinControl* control) override { changed.push_back(control); }
        std::vector<const TWinControl*> changed;
    } host;
    SetHost(&host);
    // Restores the host on each way out, including the early return of a failed ASSERT. Declared
    // after the host, it is destroyed first, so the pointer is reset while the host still exists.
    struct TPutBack {
        ~TPutBack() { SetHost(nullptr); }
    } putBack;
    auto* spy = Make<TSpyControl>(form.get(), {0, 0, 20, 10});
    spy->paintColor = clRed;
    TCanvas* canvas = spy->Canvas();
    EXPECT_EQ(spy->Canvas(), canvas);
    spy->Refresh();
    EXPECT_EQ(spy->Surface()->Pixel(2, 2), clRed);
    // Refresh drew on the surface too, but drawing within a paint request is not reported.
    EXPECT_THAT(host.changed, ElementsAre());

    canvas->Brush()->SetColor(clBlue);
    canvas->FillRect(Rect(0, 0, 5, 5));
    EXPECT_EQ(spy->Surface()->Pixel(2, 2), clBlue);
    EXPECT_THAT(host.changed, ElementsAre(spy));

    spy->SetParent(nullptr);
    ASSERT_FALSE(spy->HandleAllocated());
    host.changed.clear();
    // There is no surface now, so the call draws nothing and reports nothing.
    canvas->FillRect(Rect(0, 0, 5, 5));
    EXPECT_THAT(host.changed, ElementsAre());
    spy->SetParent(form.get());
    // The pointer fetched before the window went away still works and draws on the new surface.
    canvas->SetPixels(1, 1, clGreen);
    EXPECT_EQ(spy->Surface()->Pixel(1, 1), clGreen);
}

TEST_F(ControlOnForm, GraphicControlPaintsAtItsOffsetAndInsideItsBoundsOnly) {
    auto* panel = Make<TPanel>(form.get(), {0, 0, 60, 40});
    // Without this the panel's bevel would colour its edges, and the comparison below expects
    // plain white there.
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clWhite);
    auto* graphic = Make<TSpyGraphic>(panel, {10, 20, 30, 15});
    panel->Refresh();
    EXPECT_GE(graphic->paints, 1);

    const TSurface& s = *panel->Surface();
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            // The limits are offset plus size, 10 + 30 and 20 + 15, and exclusive. The spy fills
            // from -1000 to 1000, so each white pixel outside them shows the clipping at work.
            const bool inside = x >= 10 && x < 40 && y >= 20 && y < 35;
            ASSERT_EQ(s.Pixel(x, y), inside ? clRed : clWhite) << "at " << x << "," << y;
        }
    }

    // Drawing at once through the canvas: (0, 0) is the control's corner, the bounds still clip.
    graphic->Canvas()->SetPixels(0, 0, clBlue);
    // Maps to (9, 20) on the panel, one pixel left of the control, and is clipped away.
    graphic->Canvas()->SetPixels(-1, 0, clBlue);
    EXPECT_EQ(s.Pixel(10, 20), clBlue);
    EXPECT_EQ(s.Pixel(9, 20), clWhite);

    // Hidden, it leaves its area to the parent.
    graphic->SetVisible(false);
    // No Refresh is needed: hiding invalidates the area, and the null host repaints it at once.
    EXPECT_EQ(s.Pixel(10, 20), clWhite);
}

// ---------------------------------------------------------------------------------------------
// Mouse

class MouseOnForm : public ControlOnForm {
protected:
    void SetUp() override {
        // The form has to exist before Make can put panels on it.
        ControlOnForm::SetUp();
        Application->SetOnException([this](const std::exception& e) { errors.push_back(e.what()); });
        left = Make<TPanel>(form.get(), {0, 0, 100, 100});
        // The panel starts at x 200, which makes translated coordinates easy to recognise: its x 5
        // is 205 for the left panel.
        right = Make<TPanel>(form.get(), {200, 0, 100, 100});
        Record(left, "left");
        Record(right, "right");
    }
    void TearDown() override {
        // The handler writes to a member of this fixture, so it must be gone before the fixture
        // is. Capture is dropped too, so a press left open cannot steer the next test's input.
        Application->SetOnException(nullptr);
        SetCaptureControl(nullptr);
    }

    // Logs the coordinates as the handler receives them, relative to the control. The name is
    // captured by value because the parameter is gone when the handlers run.
    void Record(TControl* c, const std::string& name) {
        c->SetOnMouseDown([this, name](TObject*, TMouseButton, TShiftState, int x, int y) {
            log.push_back(name + " down " + std::to_string(x) + "," + std::to_string(y));
        });
        c->SetOnMouseMove([this, name](TObject*, TShiftState, int x, int y) {
            log.push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
        });
        c->SetOnMouseUp([this, name](TObject*, TMouseButton, TShiftState, int x, int y) {
            log.push_back(name + " up " + std::to_string(x) + "," + std::to_string(y));
        });
        c->SetOnClick([this, name](TObject*) { log.push_back(name + " click"); });
    }

    TPanel* left = nullptr;
    TPanel* right = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> errors;
};

TEST_F(MouseOnForm, LeftPressCapturesUntilTheRelease) {
    DeliverMouseDown(left, mbLeft, {ssLeft}, 10, 10);
    // The event arrives at the right panel but goes to the capturing one, translated: 200 + 5
    // gives "205,5". Positions outside the form, as in the next line, are passed on unclamped. The
    // release lies outside the left panel, so there is no click, and it ends the capture.
    DeliverMouseMove(right, {ssLeft}, 5, 5);
    DeliverMouseMove(form.get(), {ssLeft}, -30, -40);
    DeliverMouseUp(right, mbLeft, {}, 5, 5);
    DeliverMouseMove(right, {}, 6, 6);
    EXPECT_THAT(log, ElementsAre("left down 10,10", "left move 205,5", "left move -30,-40", "left up 205,5",
                                 "right move 6,6"));
    EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(MouseOnForm, OtherButtonsTakeNoCapture) {
    DeliverMouseDown(left, mbRight, {ssRight}, 10, 10);
    DeliverMouseMove(right, {ssRight}, 5, 5);
    DeliverMouseUp(right, mbRight, {}, 5, 5);
    EXPECT_THAT(log, ElementsAre("left down 10,10", "right move 5,5", "right up 5,5"));
}

TEST_F(MouseOnForm, ClickNeedsPressAndReleaseInside) {
    DeliverMouseDown(left, mbLeft, {ssLeft}, 10, 10);
    // 99 is the last position inside a panel 100 wide and 100 itself is outside, so the second
    // press gives no click. A click is logged ahead of its mouse-up.
    DeliverMouseUp(left, mbLeft, {}, 99, 99);
    DeliverMouseDown(left, mbLeft, {ssLeft}, 10, 10);
    DeliverMouseUp(left, mbLeft, {}, 100, 10);
    EXPECT_THAT(log, ElementsAre("left down 10,10", "left click", "left up 99,99", "left down 10,10", "left up 100,10"));
}

TEST_F(MouseOnForm, ChildWithoutWindowTakesTheMouseOverItsArea) {
    auto* graphic = Make<TSpyGraphic>(left, {10, 20, 30, 15});
    Record(graphic, "graphic");
    // The child lies at (10, 20), so (15, 25) becomes (5, 5) for it. In the next line, 45 is past
    // its right edge at 40 and the panel gets the event.
    DeliverMouseMove(left, {}, 15, 25);
    DeliverMouseMove(left, {}, 45, 25);
    // A disabled child lets the mouse through to the panel beneath, while a disabled panel
    // swallows it: the last move appears nowhere in the log.
    graphic->SetEnabled(false);
    DeliverMouseMove(left, {}, 15, 25);
    right->SetEnabled(false);
    DeliverMouseMove(right, {}, 1, 1);
    EXPECT_THAT(log, ElementsAre("graphic move 5,5", "left move 45,25", "left move 15,25"));
}

TEST_F(MouseOnForm, ExceptionInAHandlerReachesTheApplicationAndInputGoesOn) {
    // Replaces the recording handler, which is why the log has no "left down" entry.
    left->SetOnMouseDown([](TObject*, TMouseButton, TShiftState, int, int) { throw std::runtime_error("boom"); });
    DeliverMouseDown(left, mbLeft, {ssLeft}, 1, 2);
    EXPECT_THAT(errors, ElementsAre("boom"));
    DeliverMouseMove(left, {ssLeft}, 3, 4);
    // The press still counts although its handler threw: the release gives a click and frees the
    // capture, so the right panel gets the next move.
    DeliverMouseUp(left, mbLeft, {}, 3, 4);
    DeliverMouseMove(right, {}, 7, 8);
    EXPECT_THAT(log, ElementsAre("left move 3,4", "left click", "left up 3,4", "right move 7,8"));
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
