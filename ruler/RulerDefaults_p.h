// What a new ruler and its parts hold: one name per value, used by the constructors and the
// stream tables, so that the two cannot drift apart. A table that
// gives no default stores the value always, whatever the constant says.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Types.h"
#include "ruler/RulerKind.h"

// The colour every tick style, the numbers and the range band start with.
constexpr TColor kRulerInkColor = 0x00C8643C;

// The ruler.
constexpr TRulerKind kDefaultKind = rkTop;
constexpr bool kDefaultOpposite = false;
constexpr TColor kDefaultColor = 0x00FFDEDE;  // the background's blend from Color...
constexpr TColor kDefaultColorTo = 0x00F5B789;  // ...to ColorTo
constexpr std::int32_t kDefaultWidth = 257;
constexpr std::int32_t kDefaultHeight = 21;
constexpr std::int32_t kDefaultNumFontHeight = -9;
constexpr std::string_view kDefaultMeasureText = "cm";
constexpr bool kDefaultMeasureVisible = true;
constexpr TRulerMeasure kDefaultMeasure = rmCm;
constexpr TRulerStepSeries kDefaultStepSeries = rsPowersOfTen;
constexpr double kDefaultMeasureFactor = 2.54;  // centimetres per inch, as kDefaultMeasure says
constexpr double kDefaultStartPos = 0.0;
constexpr double kDefaultScaleFactor = 5.0;
constexpr std::int32_t kDefaultMinPixelsPerBigStep = 50;
constexpr std::int32_t kDefaultIdentStart = 0;
constexpr std::int32_t kDefaultIdentEnd = 0;

// A tick style: where across the ruler it starts and how long it is.
struct TLineStepDefault {
    std::int32_t Offset;
    std::int32_t Length;
};
// A style on its own; a ruler's three styles start as below.
constexpr TLineStepDefault kDefaultLineStep{0, 2};
constexpr TColor kDefaultLineStepColor = 0x00000000;
constexpr TLineStepDefault kDefaultLargeStep{2, 7};
constexpr TLineStepDefault kDefaultMiddleStep{3, 4};
constexpr TLineStepDefault kDefaultSmallStep{4, 1};

// The track line.
constexpr TColor kDefaultTrackColor = 0x00000000;
constexpr bool kDefaultTrackVisible = true;
constexpr std::int32_t kDefaultTrackPosition = 0;
constexpr std::int32_t kDefaultTrackMin = 0;
constexpr std::int32_t kDefaultTrackMax = 0;
constexpr std::int32_t kDefaultTrackBorderOffset = 1;
constexpr std::int32_t kDefaultTrackLen = 21;

// The range band. A range on its own does not follow a track; the ruler's own one does.
constexpr bool kDefaultRangeEnabled = false;
constexpr std::int32_t kDefaultRangePosStart = 0;
constexpr std::int32_t kDefaultRangePosEnd = 0;
constexpr bool kDefaultRangeToTrack = false;
constexpr bool kRulerRangeToTrack = true;
