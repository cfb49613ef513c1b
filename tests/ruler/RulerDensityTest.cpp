// The ruler at another density: ChangeScale scales every value it measures in pixels and
// rebuilds once; ticks are drawn in whole pixels of one weight, the range band on its scaled rows;
// scaling there and back gives the picture that was never scaled.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SysUtils.h"
#include "tests/TestSupport.h"
#include "tests/ruler/RulerFixture.h"

namespace {

using zelk_test::PrintTo;

constexpr TColor kInk = 0xC8643C;

struct TScaleRow {
    const char* Name;
    std::int32_t M, D;
    std::int32_t TickWeight;
};

class RulerChangeScale : public RulerOnForm, public ::testing::WithParamInterface<TScaleRow> {
protected:
    void SetUp() override {
        RulerOnForm::SetUp();
        ruler->SetBounds(0, 0, 257, 21);
        ruler->SetIdentStart(21);
        ruler->SetIdentEnd(3);
    }
    std::int32_t Scaled(std::int32_t pixels) const { return MulDiv(pixels, GetParam().M, GetParam().D); }
};

TEST_P(RulerChangeScale, ScalesEveryPixelValueAndRebuildsOnce) {
    rebuilds.count = 0;
    ruler->ChangeScale(GetParam().M, GetParam().D);
    EXPECT_EQ(rebuilds.count, 1);
    EXPECT_EQ(ruler->BoundsRect(), (TRect{0, 0, Scaled(257), Scaled(21)}));
    EXPECT_EQ(ruler->IdentStart(), Scaled(21));
    EXPECT_EQ(ruler->IdentEnd(), Scaled(3));
    EXPECT_EQ(ruler->MinPixelsPerBigStep(), Scaled(50));
    EXPECT_EQ(ruler->NumFont()->Height(), Scaled(-9));
    const TRulerSteps* steps = ruler->Steps();
    EXPECT_EQ(steps->LargeStep()->Offset(), Scaled(2));
    EXPECT_EQ(steps->LargeStep()->Length(), Scaled(7));
    EXPECT_EQ(steps->MiddleStep()->Offset(), Scaled(3));
    EXPECT_EQ(steps->MiddleStep()->Length(), Scaled(4));
    EXPECT_EQ(steps->SmallStep()->Offset(), Scaled(4));
    EXPECT_EQ(steps->SmallStep()->Length(), Scaled(1));
    EXPECT_EQ(ruler->Track()->BorderOffset(), Scaled(1));
    EXPECT_EQ(ruler->Track()->TrackLen(), Scaled(21));
    EXPECT_DOUBLE_EQ(ruler->PixelScale(), static_cast<double>(GetParam().M) / GetParam().D);
    EXPECT_EQ(ruler->TickWeight(), GetParam().TickWeight);
    // The tick styles' notification is connected again: a style change rebuilds.
    rebuilds.count = 0;
    ruler->Steps()->SmallStep()->SetLength(ruler->Steps()->SmallStep()->Length() + 1);
    EXPECT_EQ(rebuilds.count, 1);
}

// Every tick of the scale is drawn as TickWeight neighbouring columns of the tick's ink, all alike.
TEST_P(RulerChangeScale, DrawsEveryTickInTheWeightOfTheScale) {
    Screen->SetPixelsPerInch(MulDiv(96, GetParam().M, GetParam().D));
    ruler->ChangeScale(GetParam().M, GetParam().D);
    Screen->SetPixelsPerInch(96);
    // The small ticks' row crosses every tick and no number.
    const std::int32_t row = ruler->Height() - ruler->Steps()->SmallStep()->Offset() - 1;
    std::vector<int> widths;
    for (int x = ruler->IdentStart() + 1; x < ruler->Width(); ++x) {
        if (BufferPixel(x, row) != kInk) continue;
        if (x > 0 && BufferPixel(x - 1, row) == kInk) {
            ++widths.back();
        } else {
            widths.push_back(1);
        }
    }
    ASSERT_GT(widths.size(), 20u);
    for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_EQ(widths[i], GetParam().TickWeight) << "tick " << i;
}

TEST_P(RulerChangeScale, ThereAndBackGivesThePictureThatWasNeverScaled) {
    TBitmap unscaled;
    unscaled.Assign(ruler->Buffer());
    const auto values = [this] {
        return std::vector<std::int32_t>{ruler->Width(),
                                         ruler->Height(),
                                         ruler->IdentStart(),
                                         ruler->IdentEnd(),
                                         ruler->MinPixelsPerBigStep(),
                                         ruler->NumFont()->Height(),
                                         ruler->Steps()->LargeStep()->Length(),
                                         ruler->Track()->TrackLen()};
    };
    const std::vector<std::int32_t> before = values();
    ruler->ChangeScale(GetParam().M, GetParam().D);
    ruler->ChangeScale(GetParam().D, GetParam().M);
    EXPECT_EQ(values(), before);
    EXPECT_DOUBLE_EQ(ruler->PixelScale(), 1.0);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 257; ++x) ASSERT_EQ(BufferPixel(x, y), unscaled.Canvas()->Pixels(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Densities, RulerChangeScale,
                         ::testing::Values(TScaleRow{"OneAndAQuarter", 120, 96, 1}, TScaleRow{"OneAndAHalf", 144, 96, 2},
                                           TScaleRow{"OneAndThreeQuarters", 168, 96, 2},
                                           TScaleRow{"Double", 192, 96, 2}, TScaleRow{"Triple", 288, 96, 3}),
                         [](const ::testing::TestParamInfo<TScaleRow>& info) { return info.param.Name; });

struct TScalePathRow {
    const char* Name;
    std::vector<std::pair<std::int32_t, std::int32_t>> Steps;  // ChangeScale's m and d, in turn
    double Scale;                                               // of the screen it ends on
};

class RulerScalePath : public RulerOnForm, public ::testing::WithParamInterface<TScalePathRow> {};

// A window that passes through screens of other densities on its way ends on exactly the scale of
// the last one, as a ruler scaled there at once has it: the pixel unit and every built-in distance
// are drawn from it, so a scale a rounding away draws other pixels.
TEST_P(RulerScalePath, EndsOnExactlyTheLastScreensScale) {
    ruler->SetBounds(0, 0, 257, 21);
    for (const auto& [m, d] : GetParam().Steps) ruler->ChangeScale(m, d);
    EXPECT_EQ(ruler->PixelScale(), GetParam().Scale);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RulerScalePath,
    ::testing::Values(TScalePathRow{"BackToOneThroughTwoScreens", {{97, 96}, {110, 97}, {96, 110}}, 1.0},
                      TScalePathRow{"UpToOneAndAHalfInThreeSteps", {{100, 96}, {110, 100}, {144, 110}}, 1.5},
                      TScalePathRow{"ThroughAScreenOfAlmostNoPixels", {{1, 96}, {97, 1}, {144, 97}}, 1.5}),
    zelk_test::RowName{});

// At twice the density the band covers the rows that rows 13 and 14 cover at 1x, 26 to 29, and
// the track line the scaled offset and length across.
TEST_F(RulerOnForm, OverlaysTakeTheirScaledRows) {
    ruler->SetBounds(0, 0, 257, 21);
    ruler->ChangeScale(2, 1);
    ruler->Track()->SetPosition(100);
    ruler->Range()->SetToTrack(false);
    ruler->Range()->SetPosStart(10);
    ruler->Range()->SetPosEnd(20);
    ruler->Range()->SetEnabled(true);
    ruler->Refresh();
    std::vector<int> bandRows, trackRows;
    for (int y = 0; y < ruler->Height(); ++y) {
        if (ScreenPixel(15, y) != BufferPixel(15, y)) bandRows.push_back(y);
        if (ScreenPixel(100, y) != BufferPixel(100, y)) trackRows.push_back(y);
    }
    EXPECT_EQ(bandRows, (std::vector<int>{26, 27, 28, 29}));
    // From BorderOffset 2 over TrackLen 42: rows 2 to 43, of which the ruler (42 high) shows 2 to 41.
    ASSERT_EQ(trackRows.size(), 40u);
    EXPECT_EQ(trackRows.front(), 2);
    EXPECT_EQ(trackRows.back(), 41);
}

}  // namespace
