// Rulers far longer than any surface: the Buffer stops at the surface limit, the walk over the
// ticks ends soon after the last pixel that shows instead of 2^31 pixels on, and what shows is
// what a ruler just longer than the surface shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "platform/raster/Surface.h"
#include "tests/ruler/TextOutRecorder.h"
#include "tests/ruler/RulerFixture.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

constexpr std::int32_t kSide = 512;

struct THugeCase {
    const char* Name;
    TRulerKind Kind;
};

class HugeRuler : public ::testing::TestWithParam<THugeCase> {
protected:
    void SetUp() override {
        TWinControl::SetSurfaceSideLimit(kSide);
        Screen->SetPixelsPerInch(96);
    }
    void TearDown() override {
        forms[0].reset();
        forms[1].reset();
        TWinControl::SetSurfaceSideLimit(TWinControl::MaxSurfaceSide);
        EXPECT_EQ(GdiObjectCount(), gdiAtStart);
    }

    TZelkGraphicRuler* Place(int slot, std::int32_t length) {
        forms[slot] = std::make_unique<TForm>(nullptr);
        auto* ruler = new TZelkGraphicRuler(forms[slot].get());
        ruler->SetParent(forms[slot].get());
        ruler->SetKind(GetParam().Kind);
        if (IsVerticalKind(GetParam().Kind)) {
            ruler->SetBounds(0, 0, 21, length);
        } else {
            ruler->SetBounds(0, 0, length, 21);
        }
        return ruler;
    }

    std::size_t gdiAtStart = GdiObjectCount();
    std::unique_ptr<TForm> forms[2];
};

TEST_P(HugeRuler, DrawsWhatShowsAndStopsThere) {
    TZelkGraphicRuler* huge = Place(0, std::numeric_limits<std::int32_t>::max());
    TZelkGraphicRuler* near = Place(1, kSide + 88);
    const bool vertical = IsVerticalKind(GetParam().Kind);
    EXPECT_EQ(vertical ? huge->Buffer()->Height() : huge->Buffer()->Width(), kSide);
    EXPECT_EQ(vertical ? huge->Buffer()->Width() : huge->Buffer()->Height(), 21);

    TTextOutRecorder texts;
    huge->RebuildBuffer();
    // A number every 75 pixels or so up to the surface's end and the reach of a number's text
    // beyond it; walking to the far end would write millions.
    EXPECT_LT(texts.Placed(PROOF_QUALITY).size(), 100u);

    near->RebuildBuffer();
    const TSurface* got = huge->Buffer()->Surface();
    const TSurface* want = near->Buffer()->Surface();
    ASSERT_EQ(got->Width(), want->Width());
    ASSERT_EQ(got->Height(), want->Height());
    EXPECT_EQ(std::memcmp(got->Bits(), want->Bits(), want->Stride() * static_cast<std::size_t>(want->Height())), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HugeRuler,
                         ::testing::Values(THugeCase{"Left", rkLeft}, THugeCase{"Top", rkTop},
                                           THugeCase{"Right", rkRight}, THugeCase{"Bottom", rkBottom}),
                         zelk_test::RowName{});

}  // namespace
