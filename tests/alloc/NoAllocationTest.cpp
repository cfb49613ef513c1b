// Once a ruler has its size and has drawn once, redrawing it (a rebuild, as every scroll step does)
// and presenting it (as every track move does) touch no heap: the glyphs, fonts and buffers made
// by the first pass are reused.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/alloc/CountingAllocator.h"
#include "ruler/ZelkGraphicRuler.h"
#include "tests/ruler/RulerFixture.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

TEST(CountingAllocatorTest, SeesAnAllocation) {
    TAllocationCount count;
    auto p = std::make_unique<std::string>(100, 'x');
    EXPECT_GE(count.Count(), 1u);
}

struct TRulerCase {
    const char* Name;
    TRulerKind Kind;
    bool Opposite;
    bool CaptionVisible;
};

class NoAllocationTest : public RulerOnForm, public ::testing::WithParamInterface<TRulerCase> {
protected:
    void SetUp() override {
        RulerOnForm::SetUp();
        ruler->SetKind(GetParam().Kind);
        if (IsHorizontalKind(GetParam().Kind)) {
            ruler->SetBounds(0, 0, 963, 21);
        } else {
            ruler->SetBounds(0, 0, 21, 564);
        }
        ruler->SetIdentStart(21);
        ruler->SetOpposite(GetParam().Opposite);
        ruler->SetMeasureVisible(GetParam().CaptionVisible);
        ruler->Track()->SetPosition(100);
        // Warm-up: every position the measured passes use, so every number's glyphs exist.
        for (double start : kStarts) ruler->SetStartPos(start);
    }

    static constexpr double kStarts[] = {0.0, 0.5, -3.25, 1234.0};
};

TEST_P(NoAllocationTest, RebuildAllocatesNothing) {
    TAllocationCount count;
    for (double start : kStarts) ruler->SetStartPos(start);
    EXPECT_EQ(count.Count(), 0u);
}

TEST_P(NoAllocationTest, PresentAllocatesNothing) {
    TAllocationCount count;
    for (std::int32_t position : {5, 6, 300}) {
        ruler->Track()->SetPosition(position);
        ruler->Refresh();
    }
    ruler->PresentBuffer();
    EXPECT_EQ(count.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Rulers, NoAllocationTest,
                         ::testing::Values(TRulerCase{"Top", rkTop, false, true},
                                           TRulerCase{"Bottom", rkBottom, false, true},
                                           TRulerCase{"Left", rkLeft, false, true},
                                           TRulerCase{"Right", rkRight, false, true},
                                           TRulerCase{"TopCountingDown", rkTop, true, true},
                                           TRulerCase{"LeftWithoutCaption", rkLeft, false, false}),
                         [](const ::testing::TestParamInfo<TRulerCase>& info) { return info.param.Name; });

}  // namespace
