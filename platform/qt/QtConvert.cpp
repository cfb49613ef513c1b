/*
 * Converts colours, fonts, cursors, mouse input and geometry between the platform's types and
 * Qt's. Functions that take a ratio of device to logical pixels divide by it on the way to Qt and
 * multiply on the way back, and a ratio of 1 skips the scaling. Rectangles are scaled by their
 * edges, not their sizes, and the purpose of each function decides which way an edge rounds. No
 * state is kept between calls.
 */
#include "platform/qt/QtConvert.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Colors.h"
#include "platform/core/SysUtils.h"

// clNone and clDefault name no concrete colour, so the caller must handle the empty result. Red
// sits in the low byte: 0xFF8000 becomes red 0, green 128, blue 255.
std::optional<QColor> ToQColor(TColor color) {
    if (color == clNone || color == clDefault) return std::nullopt;
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Alpha is dropped.
TColor FromQColor(const QColor& color) {
    return static_cast<TColor>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

namespace {

// Ratios Qt can give, from 1/64 to 64; anything else (NaN included) counts as 1.
double SaneRatio(double ratio) { return ratio >= 1.0 / 64 && ratio <= 64 ? ratio : 1.0; }

enum class TRounding { Down, Up, Nearest };

double Rounded(double value, TRounding rounding) {
    switch (rounding) {
        case TRounding::Down: return std::floor(value);
        case TRounding::Up: return std::ceil(value);
        case TRounding::Nearest: break;
    }
    // 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
    return std::floor(value + 0.5);  // half up, as the platform rounds
}

int ToLogicalEdge(std::int64_t device, double ratio, TRounding rounding) {
    const double logical = Rounded(static_cast<double>(device) / ratio, rounding);
    // Clamped while still a double, since casting an out-of-range double to int is undefined.
    return static_cast<int>(std::clamp(logical, -double{QWIDGETSIZE_MAX}, double{QWIDGETSIZE_MAX}));
}

std::int32_t ToDeviceEdge(std::int64_t logical, double ratio, TRounding rounding) {
    const double device = Rounded(static_cast<double>(logical) * ratio, rounding);
    return static_cast<std::int32_t>(std::clamp(device, double{std::numeric_limits<std::int32_t>::min()},
                                                double{std::numeric_limits<std::int32_t>::max()}));
}

}  // namespace

QFont ToQFont(const TFont& font, double ratio) {
    QFont q(QString::fromStdString(font.Name()));
    // A negative height is the character height without internal leading, which is Qt's pixel
    // size; a positive one is the whole cell, of which the character takes about four fifths.
    const std::int64_t height = font.Height();
    // A cell height of 16 gives 66 / 5 = 13 pixels.
    std::int64_t pixels = height < 0 ? -height : (height * 4 + 2) / 5;
    if (height == 0) pixels = 11;
    // Height -13 at ratio 2 is 6.5, which llround takes to 7.
    if (ratio != 1.0) pixels = static_cast<std::int64_t>(std::llround(static_cast<double>(pixels) / SaneRatio(ratio)));
    // Scaling can round down to 0, but Qt needs a pixel size above zero.
    q.setPixelSize(static_cast<int>(std::clamp<std::int64_t>(pixels, 1, 4096)));
    const TFontStyles style = font.Style();
    q.setBold(style.Contains(fsBold));
    q.setItalic(style.Contains(fsItalic));
    q.setUnderline(style.Contains(fsUnderline));
    q.setStrikeOut(style.Contains(fsStrikeOut));
    if (font.Pitch() == fpFixed) q.setFixedPitch(true);
    return q;
}

// An empty result means no Qt counterpart here; crNone is different and hides the pointer.
std::optional<Qt::CursorShape> ToQtCursor(TCursor cursor) {
    switch (cursor) {
        case crNone: return Qt::BlankCursor;
        case crArrow: return Qt::ArrowCursor;
        case crCross: return Qt::CrossCursor;
        case crIBeam: return Qt::IBeamCursor;
        case crHandPoint: return Qt::PointingHandCursor;
        case crSizeAll: return Qt::SizeAllCursor;
        default: return std::nullopt;
    }
}

std::optional<TMouseButton> FromQtButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return mbLeft;
        case Qt::RightButton: return mbRight;
        case Qt::MiddleButton: return mbMiddle;
        default: return std::nullopt;
    }
}

Qt::MouseButton ToQtButton(TMouseButton button) {
    switch (button) {
        case mbRight: return Qt::RightButton;
        case mbMiddle: return Qt::MiddleButton;
        case mbLeft: break;
    }
    return Qt::LeftButton;
}

// Other modifiers and buttons, such as Meta, are dropped.
TShiftState FromQtShift(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState shift;
    if (modifiers.testFlag(Qt::ShiftModifier)) shift.Include(ssShift);
    if (modifiers.testFlag(Qt::AltModifier)) shift.Include(ssAlt);
    if (modifiers.testFlag(Qt::ControlModifier)) shift.Include(ssCtrl);
    if (buttons.testFlag(Qt::LeftButton)) shift.Include(ssLeft);
    if (buttons.testFlag(Qt::RightButton)) shift.Include(ssRight);
    if (buttons.testFlag(Qt::MiddleButton)) shift.Include(ssMiddle);
    return shift;
}

// An inverted rectangle becomes an empty one at the same corner.
QRect ToQRect(const TRect& rect) {
    const auto clampSide = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, QWIDGETSIZE_MAX)); };
    return QRect(rect.Left, rect.Top, clampSide(rect.Width()), clampSide(rect.Height()));
}

// Adds the width because QRect::right() is one less than the exclusive edge TRect holds: left 10,
// width 5 gives Right 15, not 14. The 64-bit sum cannot overflow before it is saturated.
TRect FromQRect(const QRect& rect) {
    return TRect{rect.left(), rect.top(), SaturateToInt32(std::int64_t{rect.left()} + rect.width()),
                 SaturateToInt32(std::int64_t{rect.top()} + rect.height())};
}

std::int32_t PixelCoordinate(double value) {
    // NaN would pass through clamp, and casting it is undefined.
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Floor keeps -0.5 in pixel -1; a plain cast would move it to 0.
    return static_cast<std::int32_t>(std::clamp(std::floor(value), lo, hi));
}

namespace {

// rect's edges in logical pixels: the left and top edge rounded one way, the right and bottom
// edge the other (or both to the nearest).
QRect ToLogicalRect(const TRect& rect, double ratio, TRounding nearEdge, TRounding farEdge) {
    const int left = ToLogicalEdge(rect.Left, ratio, nearEdge);
    const int top = ToLogicalEdge(rect.Top, ratio, nearEdge);
    // An inverted rectangle collapses to zero extent before rounding.
    const int right = ToLogicalEdge(std::max(rect.Right, rect.Left), ratio, farEdge);
    const int bottom = ToLogicalEdge(std::max(rect.Bottom, rect.Top), ratio, farEdge);
    return QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

}  // namespace

// Nearest rounding on both sides keeps neighbours touching: at ratio 2, device spans 0 to 3 and 3
// to 6 become 0 to 2 and 2 to 3.
QRect ToLogicalGeometry(const TRect& rect, double ratio) {
    ratio = SaneRatio(ratio);
    if (ratio == 1.0) return ToQRect(rect);
    return ToLogicalRect(rect, ratio, TRounding::Nearest, TRounding::Nearest);
}

// Rounds outwards so the result covers every device pixel touched: 1 to 3 at ratio 2 becomes 0 to
// 2.
QRect ToLogicalArea(const TRect& rect, double ratio) {
    ratio = SaneRatio(ratio);
    if (ratio == 1.0) return ToQRect(rect);
    return ToLogicalRect(rect, ratio, TRounding::Down, TRounding::Up);
}

// Also rounds outwards: left 1, width 1 at ratio 1.5 becomes 1 to 3.
TRect ToDeviceArea(const QRect& rect, double ratio) {
    ratio = SaneRatio(ratio);
    if (ratio == 1.0) return FromQRect(rect);
    return TRect{ToDeviceEdge(rect.left(), ratio, TRounding::Down), ToDeviceEdge(rect.top(), ratio, TRounding::Down),
                 ToDeviceEdge(std::int64_t{rect.left()} + rect.width(), ratio, TRounding::Up),
                 ToDeviceEdge(std::int64_t{rect.top()} + rect.height(), ratio, TRounding::Up)};
}

std::int32_t ToDeviceLength(int logical, double ratio) {
    ratio = SaneRatio(ratio);
    if (ratio == 1.0) return logical;
    // Half rounds up: 3 at ratio 1.5 is 4.5 and gives 5.
    return ToDeviceEdge(logical, ratio, TRounding::Nearest);
}

std::int32_t ToDevicePixel(double logical, double ratio) {
    ratio = SaneRatio(ratio);
    // Scales before flooring, so fractions count: 10.5 at ratio 2 is pixel 21, not 20.
    return PixelCoordinate(ratio == 1.0 ? logical : logical * ratio);
}
