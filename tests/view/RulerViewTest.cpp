// The ruler view on the null host: writes are drawn once when the picture is asked for, the picture
// is what a ruler of its own shows in its window, at any density, and the view follows a scrolled
// content at whole and fractional offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/Forms.h"
#include "platform/graphics/Gdi.h"
#include "platform/raster/Surface.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/view/RulerView.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

class RulerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen->SetPixelsPerInch(96);
        view = std::make_unique<TRulerView>([this] { ++changes; });
        view->SetLogicalSize(400, 21);
        view->Ruler()->SetOnPaintLogical([this](TObject*) { ++rebuilds; });
        view->Picture();
        rebuilds = 0;
        changes = 0;
    }
    void TearDown() override {
        view.reset();
        EXPECT_EQ(GdiObjectCount(), gdiAtStart);
    }

    std::size_t gdiAtStart = GdiObjectCount();
    std::unique_ptr<TRulerView> view;
    int rebuilds = 0;
    int changes = 0;
};

// Empty when the two surfaces hold the same pixels, otherwise where they first differ.
std::string Difference(const TSurface& a, const TSurface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + " against " + std::to_string(b.Width()) +
               "x" + std::to_string(b.Height());
    }
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Pixel(x, y) != b.Pixel(x, y)) return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return {};
}

TEST_F(RulerViewTest, BurstOfWritesIsDrawnOnceAndReadsBackAtOnce) {
    TZelkGraphicRuler& ruler = *view->Ruler();
    for (int i = 0; i < 10; ++i) {
        ruler.SetStartPos(i * 3.5);
        EXPECT_EQ(ruler.StartPos(), i * 3.5);
        view->SetIdentStart(i);
        EXPECT_EQ(view->IdentStart(), i);
    }
    EXPECT_EQ(rebuilds, 0);
    EXPECT_TRUE(view->Stale());
    // Every write told the front end.
    EXPECT_EQ(changes, 20);
    view->Picture();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(view->Stale());
    // Nothing new: nothing drawn.
    view->Picture();
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(RulerViewTest, TrackMoveRedrawsNoScale) {
    view->SetTrackPosition(40);
    EXPECT_TRUE(view->Stale());
    view->Picture();
    EXPECT_EQ(rebuilds, 0);
}

// A handler that writes the ruler each time it draws is drawn nested, as on a ruler of its own,
// until the nesting gives up; the picture is still handed over and nothing stays stale.
TEST_F(RulerViewTest, HandlerThatWritesEveryTimeEnds) {
    TZelkGraphicRuler& ruler = *view->Ruler();
    ruler.SetOnPaintLogical([&ruler](TObject*) { ruler.SetStartPos(ruler.StartPos() + 1); });
    ruler.SetStartPos(0);
    view->Picture();
    EXPECT_FALSE(view->Stale());
}

struct TPictureCase {
    const char* Name;
    TRulerKind Kind;
    double Ratio;
    bool Opposite;
};

class ViewPictureTest : public ::testing::TestWithParam<TPictureCase> {};

// The view's picture is, pixel for pixel, what the same ruler shows in a window of its own.
TEST_P(ViewPictureTest, SameAsARulerOfItsOwn) {
    const TPictureCase& c = GetParam();
    Screen->SetPixelsPerInch(96);
    const bool horizontal = IsHorizontalKind(c.Kind);
    const int length = 333;
    const int across = 21;

    TRulerView view([] {});
    view.SetLogicalDpi(96);
    view.SetRatio(c.Ratio);
    view.SetLogicalSize(horizontal ? length : across, horizontal ? across : length);
    const auto setUp = [&c](TZelkGraphicRuler& r) {
        r.SetKind(c.Kind);
        r.SetOpposite(c.Opposite);
        r.SetStartPos(-3.25);
        r.SetMeasure(rmMm);
        r.SetScaleFactor(0.5);
        r.Track()->SetPosition(61);
        r.Range()->SetEnabled(true);
        r.Range()->SetPosStart(20);
        r.Range()->SetPosEnd(90);
    };
    setUp(*view.Ruler());

    // The screen's resolution at that density, as the view gives it to its ruler.
    Screen->SetPixelsPerInch(static_cast<std::int32_t>(std::lround(96 * c.Ratio)));
    TForm form(nullptr);
    auto* own = new TZelkGraphicRuler(&form);
    own->SetParent(&form);
    // The whole window at that density: the ruler's caption takes the window's font, scaled too.
    const std::int32_t ninetySixths = static_cast<std::int32_t>(std::lround(c.Ratio * 96));
    form.ChangeScale(ninetySixths, 96);
    setUp(*own);
    own->SetBounds(0, 0, view.DeviceWidth(), view.DeviceHeight());
    own->Refresh();
    const TSurface& picture = view.Picture();
    EXPECT_EQ(Difference(picture, *own->Surface()), "");
    Screen->SetPixelsPerInch(96);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ViewPictureTest,
                         ::testing::Values(TPictureCase{"Top", rkTop, 1.0, false},
                                           TPictureCase{"LeftOpposite", rkLeft, 1.0, true},
                                           TPictureCase{"BottomAtTwo", rkBottom, 2.0, false},
                                           TPictureCase{"RightAtOneAndAHalf", rkRight, 1.5, true}),
                         zelk_test::RowName{});

struct TFollowCase {
    const char* Name;
    double Ratio;
    double First;    // where the content's viewport begins in the view, logical
    double Offset;   // how far it is scrolled, logical
    bool Opposite;
};

class ViewFollowTest : public ::testing::TestWithParam<TFollowCase> {};

// Value 0 lies on the content's first pixel, wherever the content is scrolled to, and the value
// at the viewport's first pixel is the scroll offset in units.
TEST_P(ViewFollowTest, ZeroLiesOnTheContentsFirstPixel) {
    const TFollowCase& c = GetParam();
    Screen->SetPixelsPerInch(96);
    TRulerView view([] {});
    view.SetRatio(c.Ratio);
    view.SetLogicalSize(600, 21);
    TZelkGraphicRuler& ruler = *view.Ruler();
    ruler.SetMeasure(rmPixel);
    ruler.SetScaleFactor(1);
    ruler.SetOpposite(c.Opposite);
    view.SetIdentStart(21);
    view.Follow(c.First, 0, c.Offset, 0);
    // Where the content's first pixel begins, in device pixels; scrolled by a fraction of a device
    // pixel it begins inside one, and zero is drawn on that one or the next.
    const double origin = c.First * c.Ratio + (c.Opposite ? 1 : -1) * c.Offset * c.Ratio;
    const std::int32_t zero = ruler.ValueToPixel(0.0);
    EXPECT_LT(std::fabs(zero - origin), 1.0) << zero << " for " << origin;
    if (origin == std::floor(origin)) EXPECT_EQ(zero, origin);
    // The first pixel shows the offset (in the pixel unit, logical pixels of the content).
    EXPECT_NEAR(std::fabs(view.ValueAt(static_cast<int>(c.First))), c.Offset, 1.0 / c.Ratio);

    // A new scale keeps zero where it was.
    ruler.SetScaleFactor(0.25);
    EXPECT_EQ(ruler.ValueToPixel(0.0), zero);
}

INSTANTIATE_TEST_SUITE_P(Offsets, ViewFollowTest,
                         ::testing::Values(TFollowCase{"Whole", 1.0, 21, 130, false},
                                           TFollowCase{"Fractional", 1.0, 21, 12.37, false},
                                           TFollowCase{"FractionalAtTwo", 2.0, 21.5, 12.3, false},
                                           TFollowCase{"OppositeAtOneAndAHalf", 1.5, 30, 7.5, true}),
                         zelk_test::RowName{});

TEST_F(RulerViewTest, TurnedRulerFollowsTheOtherAxis) {
    view->Ruler()->SetMeasure(rmPixel);
    view->Ruler()->SetScaleFactor(1);
    view->Follow(0, 0, 50, 200);
    EXPECT_EQ(view->Ruler()->StartPos(), 50);
    view->Ruler()->SetKind(rkLeft);
    EXPECT_EQ(view->Ruler()->StartPos(), 200);
    // The view's size stays the front end's.
    EXPECT_EQ(view->DeviceWidth(), 400);
    EXPECT_EQ(view->Ruler()->Width(), 400);
    view->StopFollowing();
    view->Ruler()->SetKind(rkTop);
    EXPECT_EQ(view->Ruler()->StartPos(), 200);
}

TEST_F(RulerViewTest, PointerLeavingHidesOnlyTheLineItShows) {
    TRulerTrack& track = *view->Ruler()->Track();
    view->Follow(0, 0, 0, 0);
    view->FollowPointer(120.5, 3);
    EXPECT_EQ(track.Position(), 120);
    view->PointerLeft();
    EXPECT_FALSE(track.Visible());
    view->FollowPointer(80, 3);
    EXPECT_TRUE(track.Visible());
    EXPECT_EQ(track.Position(), 80);

    // Hidden by the application: the pointer coming back leaves it hidden.
    track.SetVisible(false);
    view->PointerLeft();
    view->FollowPointer(90, 3);
    EXPECT_FALSE(track.Visible());
}

// Sizes that are no size: nothing drawn, nothing broken, and it draws once it grows.
TEST_F(RulerViewTest, NoSizeDrawsNothingAndGrowsAgain) {
    for (double side : {0.0, -5.0, std::nan(""), -1e300}) {
        view->SetLogicalSize(side, side);
        EXPECT_EQ(view->DeviceWidth(), 0);
        const TSurface& picture = view->Picture();
        EXPECT_TRUE(picture.Empty());
    }
    view->SetLogicalSize(100, 21);
    const TSurface& picture = view->Picture();
    EXPECT_EQ(picture.Width(), 100);
    EXPECT_EQ(picture.Height(), 21);
}

struct TLateWriteRow {
    const char* Name;
    std::function<void(TRulerView&)> Write;
};

class ViewLateWriteTest : public ::testing::TestWithParam<TLateWriteRow> {};

// A write made after the picture was drawn, to the ruler's fonts, its size or through the theme,
// stales the picture, and the next one is what a view given that write before its first picture
// draws.
TEST_P(ViewLateWriteTest, NextPictureIsAFreshViewsPicture) {
    Screen->SetPixelsPerInch(96);
    // As a front end has it: a theme of its toolkit's.
    const auto setUp = [](TRulerView& v) {
        v.SetLogicalDpi(96);
        v.SetLogicalSize(300, 21);
        v.SetTheme(TRulerTheme{});
        v.Ruler()->SetMeasure(rmCm);
    };
    TRulerView drawn([] {});
    setUp(drawn);
    drawn.Picture();
    GetParam().Write(drawn);
    EXPECT_TRUE(drawn.Stale());

    TRulerView fresh([] {});
    setUp(fresh);
    GetParam().Write(fresh);
    EXPECT_EQ(Difference(drawn.Picture(), fresh.Picture()), "");
    EXPECT_EQ(drawn.Ruler()->Width(), drawn.DeviceWidth());
    EXPECT_EQ(drawn.Ruler()->Height(), drawn.DeviceHeight());
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ViewLateWriteTest,
    ::testing::Values(
        TLateWriteRow{"NumberFontHeight", [](TRulerView& v) { v.Ruler()->NumFont()->SetHeight(-16); }},
        TLateWriteRow{"NumberFontColour", [](TRulerView& v) { v.Ruler()->NumFont()->SetColor(0x0000FF); }},
        TLateWriteRow{"CaptionFontHeight", [](TRulerView& v) { v.Ruler()->Font()->SetHeight(-18); }},
        TLateWriteRow{"CaptionFontFace", [](TRulerView& v) { v.Ruler()->Font()->SetName("DejaVu Sans Mono"); }},
        // With the colours the application's, a theme that differs in its text height alone
        // writes nothing but the fonts' heights.
        TLateWriteRow{"ThemeTextHeight",
                      [](TRulerView& v) {
                          v.ClaimColor(TRulerView::tcColor);
                          v.ClaimColor(TRulerView::tcColorTo);
                          TRulerTheme theme;
                          theme.TextHeight = 15;
                          v.SetTheme(theme);
                      }},
        // The view keeps its ruler at the front end's size, whoever writes the ruler's.
        TLateWriteRow{"RulerWidth", [](TRulerView& v) { v.Ruler()->SetWidth(5000); }},
        TLateWriteRow{"RulerBounds", [](TRulerView& v) { v.Ruler()->SetBounds(7, 3, 40, 90); }}),
    zelk_test::RowName{});

TEST_F(RulerViewTest, RatiosThatAreNoRatiosAreRefused) {
    for (double ratio : {0.0, -2.0, std::nan(""), double{INFINITY}, 0.004, 1e9}) EXPECT_FALSE(view->SetRatio(ratio)) << ratio;
    EXPECT_EQ(view->Ratio(), 1.0);
    EXPECT_TRUE(view->SetRatio(2));
    EXPECT_EQ(view->DeviceWidth(), 800);
    EXPECT_EQ(view->Ruler()->Width(), 800);
    EXPECT_EQ(view->IdentStart(), 0);
}

}  // namespace
