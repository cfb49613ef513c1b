// Settings no scale can be drawn from, and extreme indents and tick styles: every rebuild ends,
// reaches no undefined behaviour, and leaves no GDI object.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/ruler/ScaleProbe.h"
#include "tests/ruler/TextOutRecorder.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct HostileRow {
    const char* Name;
    std::function<void(TZelkCustomGraphicRuler*)> apply;
};

class NoScale : public ScaleOnForm, public ::testing::WithParamInterface<HostileRow> {};

// No positive, finite big step, or no value that a step still moves: the background alone.
TEST_P(NoScale, DrawsTheBackgroundWithoutTicksOrNumbers) {
    Place(rkTop, 257);
    const std::size_t live = GdiObjectCount();
    TTextOutRecorder texts;
    GetParam().apply(ruler);
    ruler->RebuildBuffer();
    EXPECT_EQ(InkedPixels(ruler), 0);
    EXPECT_TRUE(texts.calls.empty());
    EXPECT_EQ(GdiObjectCount(), live);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NoScale,
    ::testing::Values(HostileRow{"ScaleFactorZero", [](auto* r) { r->SetScaleFactor(0); }},
                      HostileRow{"ScaleFactorNegative", [](auto* r) { r->SetScaleFactor(-1); }},
                      HostileRow{"ScaleFactorNaN", [](auto* r) { r->SetScaleFactor(kNaN); }},
                      HostileRow{"ScaleFactorInfinite", [](auto* r) { r->SetScaleFactor(kInf); }},
                      HostileRow{"MinPixelsPerBigStepZero", [](auto* r) { r->SetMinPixelsPerBigStep(0); }},
                      HostileRow{"MinPixelsPerBigStepNegative", [](auto* r) { r->SetMinPixelsPerBigStep(-5); }},
                      HostileRow{"MeasureFactorNegative", [](auto* r) { r->SetMeasureFactor(-1); }},
                      HostileRow{"MeasureFactorNaN", [](auto* r) { r->SetMeasureFactor(kNaN); }},
                      HostileRow{"StartPosNaN", [](auto* r) { r->SetStartPos(kNaN); }},
                      HostileRow{"StartPosInfinite", [](auto* r) { r->SetStartPos(kInf); }},
                      HostileRow{"StartPosMinusInfinite", [](auto* r) { r->SetStartPos(-kInf); }},
                      HostileRow{"StartPosBeyondTheSteps", [](auto* r) { r->SetStartPos(1e300); }},
                      HostileRow{"IdentStartMax", [](auto* r) { r->SetIdentStart(kMax); }},
                      HostileRow{"EverythingOppositeAtIdentStartMin",
                                 [](auto* r) {
                                     r->SetStartPos(-1e300);
                                     r->SetOpposite(true);
                                     r->SetIdentStart(kMin);
                                 }}),
    zelk_test::RowName{});

// StartPos sits 2^31 pixels before the ruler: the ruler shows the ticks of the values some 284
// million centimetres on, in the cadence they have anywhere else, and the walk does not visit the
// ticks on the way there.
TEST_F(ScaleOnForm, IndentFarBeforeTheRulerShowsTheTicksThere) {
    Place(rkTop, 257);
    const std::size_t live = GdiObjectCount();
    const struct {
        bool opposite;
        std::vector<TPlacedText> numbers;
    } rows[] = {{false, {{-13, 1, "284094190"}, {63, 1, "284094200"}, {139, 1, "284094210"}, {214, 1, "284094220"}}},
                {true,
                 {{-13, 1, "-284094190"}, {63, 1, "-284094200"}, {139, 1, "-284094210"}, {214, 1, "-284094220"}}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.opposite ? "opposite" : "forward");
        ruler->SetOpposite(row.opposite);
        TTextOutRecorder texts;
        ruler->SetIdentStart(kMin);
        EXPECT_EQ(TicksAlong(ruler, 16),
                  "S0 S8 S15 S23 M30 S38 S45 S53 S60 L68 S76 S83 S91 S98 M106 S113 S121 S129 S136 L144 S151 S159 "
                  "S166 S174 M181 S189 S197 S204 S212 L219 S227 S234 S242");
        // Numbers whose cell can reach the ruler; the one at -13 shows its last digits.
        std::vector<TPlacedText> reaching = texts.Placed(PROOF_QUALITY);
        std::erase_if(reaching, [](const TPlacedText& t) { return t.X < -20; });
        EXPECT_EQ(reaching, row.numbers);
        EXPECT_EQ(GdiObjectCount(), live);
        ruler->SetIdentStart(0);
    }
}

// Offsets and lengths anywhere in the 32-bit range: the tick lines are clipped to the ruler.
struct StyleRow {
    const char* Name;
    std::int32_t offset;
    std::int32_t length;
    const char* across;  // the large tick at 75 on an rkTop ruler 21 high
};

class ExtremeStyle : public ScaleOnForm, public ::testing::WithParamInterface<StyleRow> {};

TEST_P(ExtremeStyle, LargeTickIsClippedToTheRuler) {
    Place(rkTop, 257);
    ruler->Steps()->LargeStep()->SetOffset(GetParam().offset);
    ruler->Steps()->LargeStep()->SetLength(GetParam().length);
    EXPECT_EQ(TicksAcross(ruler, 75), GetParam().across);
    EXPECT_EQ(TicksAcross(ruler, 37), "M14-17");  // the other styles keep their places
}

INSTANTIATE_TEST_SUITE_P(Styles, ExtremeStyle,
                         ::testing::Values(StyleRow{"OffsetPastTheOuterEdge", 15, 7, "L0-5"},
                                           StyleRow{"OffsetOutsideTheInnerEdge", -5, 7, "L19-20"},
                                           StyleRow{"LengthAcrossEverything", 0, kMax, "L0-20"},
                                           StyleRow{"OffsetMax", kMax, 7, ""},
                                           StyleRow{"OffsetAndLengthMax", kMax, kMax, ""},
                                           StyleRow{"OffsetMin", kMin, 7, ""},
                                           StyleRow{"LengthMinRunsBackToTheInnerEdge", 2, kMin, "L20-20"},
                                           StyleRow{"ZeroLength", 2, 0, ""}),
                         zelk_test::RowName{});

}  // namespace
