// An OnPaintLogical handler that writes a ruler property starts a nested rebuild. A few levels
// work like any rebuild; a handler that rewrites on every rebuild would recurse without end, and
// instead the write fails with the error a stack overflow raises, leaving the ruler usable.
#include <gtest/gtest.h>

#include <string>

#include "tests/ruler/RulerFixture.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

struct TNestCase {
    const char* Name;
    int Rewrites;  // how many rebuilds the handler answers with a write; -1: every one
};

class NestedRebuild : public RulerOnForm, public ::testing::WithParamInterface<TNestCase> {};

TEST_P(NestedRebuild, CompletesOrFailsWithoutLeavingTheRulerBroken) {
    const int rewrites = GetParam().Rewrites;
    int fired = 0;
    ruler->SetOnPaintLogical([&](TObject*) {
        ++fired;
        if (rewrites < 0 || fired <= rewrites) ruler->SetStartPos(ruler->StartPos() + 1);
    });
    const std::size_t live = GdiObjectCount();
    if (rewrites < 0) {
        try {
            ruler->SetStartPos(0);
            FAIL() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Stack overflow");
        }
        EXPECT_GT(fired, 1);
        EXPECT_LE(fired, 64);
    } else {
        ruler->SetStartPos(0);
        EXPECT_EQ(fired, rewrites + 1);
        EXPECT_EQ(ruler->StartPos(), rewrites);
    }
    EXPECT_EQ(GdiObjectCount(), live);

    // Afterwards a write rebuilds once, as ever.
    rebuilds.count = 0;
    rebuilds.Attach(ruler);
    ruler->SetScaleFactor(5.0);
    EXPECT_EQ(rebuilds.count, 1);
}

INSTANTIATE_TEST_SUITE_P(Handlers, NestedRebuild,
                         ::testing::Values(TNestCase{"OneRewrite", 1}, TNestCase{"TwentyRewrites", 20},
                                           TNestCase{"RewriteOnEveryRebuild", -1}),
                         zelk_test::RowName{});

}  // namespace
