// The ticks and numbers that DrawScale puts into the Buffer, read back pixel by pixel, and the
// numbers' places as the text layer sees them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ruler/ZelkGraphicRuler.h"
#include "tests/ruler/RulerFixture.h"
#include "tests/ruler/ScaleProbe.h"
#include "tests/ruler/TextOutRecorder.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// The default scale (cm, ScaleFactor 5, 96 pixels per inch) on a ruler 257 long: end pixel 247,
// big step 10, one tick per centimetre; the value 0 sits on the indent and is not drawn.
const char* const kDefaultTicks =
    "S7 S15 S22 S30 M37 S45 S52 S60 S68 L75 S83 S90 S98 S105 M113 S120 S128 S136 S143 L151 S158 S166 S173 S181 "
    "M188 S196 S204 S211 S219 L226 S234 S241";

// ---- The four kinds: same pixels along, mirrored across -----------------------------------------

struct KindRow {
    const char* Name;
    TRulerKind kind;
    int scanLine;  // across the ruler, on every tick style
    const char* large;
    const char* middle;
    const char* small;
    std::int32_t escapement;
    std::vector<TPlacedText> numbers;
};

class TicksOfEveryKind : public ScaleOnForm, public ::testing::WithParamInterface<KindRow> {};

TEST_P(TicksOfEveryKind, LandOnTheSamePixelsAlongAndTheirStylesPlacesAcross) {
    const KindRow& row = GetParam();
    Place(row.kind, 257);
    TTextOutRecorder texts;
    ruler->RebuildBuffer();

    EXPECT_EQ(TicksAlong(ruler, row.scanLine), kDefaultTicks);
    EXPECT_EQ(TicksAcross(ruler, 75), row.large);
    EXPECT_EQ(TicksAcross(ruler, 37), row.middle);
    EXPECT_EQ(TicksAcross(ruler, 7), row.small);
    EXPECT_EQ(TicksAcross(ruler, 0), "");  // the value 0 sits on the indent
    EXPECT_EQ(texts.Placed(PROOF_QUALITY), row.numbers);
    for (const TTextOut* number : texts.WithQuality(PROOF_QUALITY)) {
        EXPECT_EQ(number->Font.lfEscapement, row.escapement);
        EXPECT_EQ(number->Font.lfOrientation, row.escapement);
        EXPECT_EQ(number->Color, 0xC8643C);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TicksOfEveryKind,
    ::testing::Values(
        KindRow{"Top", rkTop, 16, "L12-18", "M14-17", "S16-16", 0, {{70, 1, "10"}, {146, 1, "20"}, {221, 1, "30"}}},
        KindRow{"Bottom", rkBottom, 4, "L2-8", "M3-6", "S4-4", 0, {{70, 9, "10"}, {146, 9, "20"}, {221, 9, "30"}}},
        KindRow{"Left", rkLeft, 16, "L12-18", "M14-17", "S16-16", 900, {{1, 80, "10"}, {1, 156, "20"}, {1, 231, "30"}}},
        KindRow{"Right", rkRight, 4, "L2-8", "M3-6", "S4-4", 900, {{9, 80, "10"}, {9, 156, "20"}, {9, 231, "30"}}}),
    zelk_test::RowName{});

// ---- Settings of the walk ------------------------------------------------------------------------

struct WalkRow {
    const char* Name;
    TRulerKind kind;
    int length;
    TRulerMeasure measure;
    double scaleFactor;
    double startPos;
    bool opposite;
    std::int32_t identStart;
    const char* ticks;  // along scan line 16; nullptr: not looked at
    std::vector<TPlacedText> numbers;
};

class ScaleWalk : public ScaleOnForm, public ::testing::WithParamInterface<WalkRow> {};

TEST_P(ScaleWalk, DrawsTheseTicksAndNumbers) {
    const WalkRow& row = GetParam();
    Place(row.kind, row.length);
    ruler->SetMeasure(row.measure);
    ruler->SetScaleFactor(row.scaleFactor);
    ruler->SetStartPos(row.startPos);
    ruler->SetOpposite(row.opposite);
    ruler->SetIdentStart(row.identStart);
    TTextOutRecorder texts;
    ruler->RebuildBuffer();

    if (row.ticks != nullptr) {
        EXPECT_EQ(TicksAlong(ruler, 16), row.ticks);
    }
    EXPECT_EQ(texts.Placed(PROOF_QUALITY), row.numbers);
}

// rmPixel at ScaleFactor 1 maps one unit to one pixel: a tick every 10 pixels, large every 100.
const char* const kPixelTicks =
    "S10 S20 S30 S40 M50 S60 S70 S80 S90 L100 S110 S120 S130 S140 M150 S160 S170 S180 S190";

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleWalk,
    ::testing::Values(
        WalkRow{"Defaults", rkTop, 257, rmCm, 5, 0, false, 0, kDefaultTicks,
                {{70, 1, "10"}, {146, 1, "20"}, {221, 1, "30"}}},
        WalkRow{"Opposite", rkTop, 257, rmCm, 5, 0, true, 0, kDefaultTicks,
                {{70, 1, "-10"}, {146, 1, "-20"}, {221, 1, "-30"}}},
        WalkRow{"StartPosMinus15", rkTop, 257, rmCm, 5, -15, false, 0,
                "S7 S15 S22 S30 L37 S45 S52 S60 S68 M75 S83 S90 S98 S105 L113 S120 S128 S136 S143 M151 S158 S166 "
                "S173 S181 L188 S196 S204 S211 S219 M226 S234 S241",
                {{32, 1, "-10"}, {108, 1, "0"}, {183, 1, "10"}}},
        // Counting downward the walk starts on the large tick at or above StartPos, so the
        // pixels right after the indent get their ticks.
        WalkRow{"OppositeFillsThePixelsAfterTheIndent", rkTop, 257, rmCm, 5, 15, true, 0,
                "S7 S15 S22 S30 L37 S45 S52 S60 S68 M75 S83 S90 S98 S105 L113 S120 S128 S136 S143 M151 S158 S166 "
                "S173 S181 L188 S196 S204 S211 S219 M226 S234 S241",
                {{32, 1, "10"}, {108, 1, "0"}, {183, 1, "-10"}}},
        // Ten additions of 0.1 give 0.9999999999999999: the tick for 1 lands on 95, not 96.
        WalkRow{"InchAtTrueSize", rkTop, 257, rmInch, 1, 0, false, 0,
                "S9 S19 S28 S38 M48 S57 S67 S76 S86 L95 S105 S115 S124 S134 M144 S153 S163 S172 S182 L192 S201 S211 "
                "S220 S230 M240",
                {{90, 1, "1"}, {187, 1, "2"}}},
        WalkRow{"HundredthOfTrueSize", rkTop, 410, rmCm, 0.01, 0, false, 0,
                "S37 S75 S113 S151 M188 S226 S264 S302 S340 L377", {{372, 1, "0.1"}}},
        WalkRow{"TickOnTheEndPixelIsDrawn", rkTop, 210, rmPixel, 1, 0, false, 0,
                "S10 S20 S30 S40 M50 S60 S70 S80 S90 L100 S110 S120 S130 S140 M150 S160 S170 S180 S190 L200",
                {{95, 1, "100"}}},
        WalkRow{"TickPastTheEndPixelIsNot", rkTop, 209, rmPixel, 1, 0, false, 0, kPixelTicks, {{95, 1, "100"}}},
        WalkRow{"TickOnTheIndentIsNotDrawn", rkTop, 257, rmPixel, 1, 10, false, 10,
                "S20 S30 S40 M50 S60 S70 S80 S90 L100 S110 S120 S130 S140 M150 S160 S170 S180 S190 L200 S210 S220 "
                "S230 S240",
                {{95, 1, "100"}, {195, 1, "200"}}},
        WalkRow{"TickOnePastTheIndentIsDrawn", rkTop, 257, rmPixel, 1, 9, false, 9,
                "S10 S20 S30 S40 M50 S60 S70 S80 S90 L100 S110 S120 S130 S140 M150 S160 S170 S180 S190 L200 S210 "
                "S220 S230 S240",
                {{95, 1, "100"}, {195, 1, "200"}}},
        // 5.5 cm sits on the indent at 40: the ticks before it are used up, not moved after it.
        WalkRow{"IndentUsesUpTheTicksBeforeIt", rkTop, 257, rmCm, 5, 5.5, false, 40,
                "S43 S51 S58 S66 L74 S81 S89 S96 S104 M111 S119 S126 S134 S142 L149 S157 S164 S172 S179 M187 S194 "
                "S202 S210 S217 L225 S232 S240 S247",
                {{69, 1, "10"}, {144, 1, "20"}, {220, 1, "30"}}},
        // A number needs more than 20 pixels before the end pixel on a horizontal ruler ...
        WalkRow{"HorizontalNumberTwentyBeforeTheEnd", rkTop, 130, rmPixel, 1, 0, false, 0, nullptr, {}},
        WalkRow{"HorizontalNumberTwentyOneBeforeTheEnd", rkTop, 131, rmPixel, 1, 0, false, 0, nullptr,
                {{95, 1, "100"}}},
        // ... more than 15 on a vertical one ...
        WalkRow{"VerticalNumberFifteenBeforeTheEnd", rkLeft, 125, rmPixel, 1, 0, false, 0, nullptr, {}},
        WalkRow{"VerticalNumberSixteenBeforeTheEnd", rkLeft, 126, rmPixel, 1, 0, false, 0, nullptr,
                {{1, 105, "100"}}},
        // ... and more than 14 after the indent on both.
        WalkRow{"HorizontalNumberFourteenAfterTheIndent", rkTop, 257, rmPixel, 1, 86, false, 30, nullptr,
                {{139, 1, "200"}}},
        WalkRow{"HorizontalNumberFifteenAfterTheIndent", rkTop, 257, rmPixel, 1, 85, false, 30, nullptr,
                {{40, 1, "100"}, {140, 1, "200"}}},
        WalkRow{"VerticalNumberFourteenAfterTheIndent", rkLeft, 257, rmPixel, 1, 86, false, 30, nullptr,
                {{1, 149, "200"}}},
        WalkRow{"VerticalNumberFifteenAfterTheIndent", rkLeft, 257, rmPixel, 1, 85, false, 30, nullptr,
                {{1, 50, "100"}, {1, 150, "200"}}}),
    zelk_test::RowName{});

// The densest scale a positive MinPixelsPerBigStep allows: one tick on every pixel, a large one
// every ten, all the way to the end pixel.
TEST_F(ScaleOnForm, EveryPixelCarriesATick) {
    Place(rkTop, 1010);
    ruler->SetMeasure(rmPixel);
    ruler->SetScaleFactor(1);
    ruler->SetMinPixelsPerBigStep(1);
    std::string expected;
    for (int p = 1; p <= 1000; ++p) {
        expected += std::string(p == 1 ? "" : " ") + (p % 10 == 0 ? 'L' : p % 5 == 0 ? 'M' : 'S') + std::to_string(p);
    }
    EXPECT_EQ(TicksAlong(ruler, 16), expected);
}

// Denser than the pixels: about ten ticks share each pixel, and each pixel shows the tick drawn
// there last. With an inverting pen every tick drawn there shows. The end of the ruler carries no
// numbers, so long runs of ticks are drawn there without one in between.
TEST_F(ScaleOnForm, TicksSharingAPixelPaintInWalkOrder) {
    Place(rkTop, 60);
    ruler->SetMeasure(rmPixel);
    ruler->SetMinPixelsPerBigStep(1);
    ruler->SetScaleFactor(0.99);
    EXPECT_EQ(TicksAlong(ruler, 16),
              "S1 S2 S3 S4 S5 S6 S7 S8 S9 S10 S11 S12 S13 S14 S15 S16 S17 S18 S19 S20 S21 S22 S23 S24 S25 S26 S27 "
              "S28 S29 S30 S31 S32 S33 S34 S35 S36 S37 S38 M39 M40 M41 M42 M43 M44 M45 M46 M47 M48 S49 S50");

    ruler->Buffer()->Canvas()->Pen()->SetMode(pmXor);
    ruler->RebuildBuffer();
    std::string colours;
    for (int p = 0; p < 60; ++p) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(RulerPixel(ruler, p, 16)));
        colours += (p == 0 ? "" : " ") + std::string(hex);
    }
    EXPECT_EQ(colours,
              "000000 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F FF5F3F 4F5F3F 4F5F3F 4F5F3F "
              "4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F FF5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F "
              "4F5F3F FF5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4F5F3F 4FFF3F FFFF3F FFFF3F "
              "FFFF3F FFFF3F FFFF3F FFFF3F FFFF3F FFFF3F FFFF3F 4FFF3F 4F5F3F 000000 000000 000000 000000 000000 "
              "000000 000000 000000 000000");
}

}  // namespace
