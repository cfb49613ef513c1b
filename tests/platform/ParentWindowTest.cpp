// A control shown inside a window that the platform does not own: it has a window while it has
// a ParentWindow and no Parent, a new outer window means a new window, and the null host paints
// it like any other.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Forms.h"
#include "platform/controls/ExtCtrls.h"
#include "tests/TestSupport.h"
#include "tests/platform/ControlSpy.h"

namespace {

using ::testing::ElementsAre;

// Stands for a widget of a toolkit: the core never looks inside.
int outerWindow = 0;
int otherOuterWindow = 0;

class ParentWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SetHost(&host);
        spy.SetName("Spy");
        spy.SetBounds(0, 0, 120, 21);
    }
    void TearDown() override { SetHost(nullptr); }

    TRecordingHost host;
    TSpyControl spy{nullptr};
};

TEST_F(ParentWindow, GivesAParentlessControlAWindowOfItsOwnSizeUntilTakenAway) {
    EXPECT_FALSE(spy.HandleAllocated());
    spy.SetParentWindow(&outerWindow);
    ASSERT_TRUE(spy.HandleAllocated());
    EXPECT_EQ(spy.ParentWindow(), &outerWindow);
    EXPECT_EQ(spy.Surface()->Width(), 120);
    EXPECT_EQ(spy.Surface()->Height(), 21);
    EXPECT_THAT(spy.sizes, ElementsAre(TSize{120, 21}));

    // The same outer window again changes nothing; another one makes a new window.
    spy.SetParentWindow(&outerWindow);
    spy.SetParentWindow(&otherOuterWindow);
    EXPECT_TRUE(spy.HandleAllocated());
    spy.SetParentWindow(nullptr);
    EXPECT_FALSE(spy.HandleAllocated());
    EXPECT_THAT(host.events, ElementsAre("Created Spy", "Destroyed Spy", "Created Spy", "Destroyed Spy"));
}

TEST_F(ParentWindow, WaitsWhileTheControlHasAParentAndReturnsWhenItLeaves) {
    TForm form(nullptr);
    TPanel panel(nullptr);
    panel.SetParent(&form);
    spy.SetParent(&panel);
    host.events.clear();

    spy.SetParentWindow(&outerWindow);
    EXPECT_TRUE(host.events.empty()) << "the window inside the panel stays";
    spy.SetParent(nullptr);
    EXPECT_TRUE(spy.HandleAllocated());
    EXPECT_THAT(host.events, ElementsAre("Destroyed Spy", "Created Spy"));

    // Without a parent window, leaving the parent leaves no window.
    TSpyControl plain(nullptr);
    plain.SetParent(&panel);
    plain.SetParent(nullptr);
    EXPECT_FALSE(plain.HandleAllocated());
}

TEST_F(ParentWindow, WindowIsPaintedAndResizedAsAChildWindowIs) {
    SetHost(nullptr);
    spy.paintColor = 0x00336699;
    spy.SetParentWindow(&outerWindow);
    spy.Invalidate();
    EXPECT_GE(spy.paints, 1);
    EXPECT_EQ(spy.Surface()->Pixel(119, 20), 0x00336699);

    spy.SetBounds(0, 0, 300, 30);
    EXPECT_EQ(spy.Surface()->Width(), 300);
    EXPECT_EQ(spy.Surface()->Pixel(299, 29), 0x00336699);
    EXPECT_THAT(spy.sizes, ElementsAre(TSize{120, 21}, TSize{300, 30}));
}

}  // namespace
