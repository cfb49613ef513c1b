// Conversions between the platform's values and Qt's: colours, fonts, cursors, mouse buttons and
// shift states, rectangles, and pointer positions that Qt gives as floating point.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QMouseEvent>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "platform/controls/ControlTypes.h"
#include "platform/core/Types.h"
#include "platform/graphics/Font.h"

#pragma GCC visibility push(default)

// The colour as plain RGB (system colours resolved); no colour for clNone and clDefault.
std::optional<QColor> ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// Face, pixel height, weight and decorations. Qt picks a face that is installed for a name
// that is not, as the platform's own text does. The platform's heights are device pixels; Qt's
// are logical ones, so they are divided by ratio, the device pixel ratio of the widget.
QFont ToQFont(const TFont& font, double ratio = 1.0);

// The shape for a cursor number; none for crDefault (the widget's own shape).
std::optional<Qt::CursorShape> ToQtCursor(TCursor cursor);

std::optional<TMouseButton> FromQtButton(Qt::MouseButton button);
Qt::MouseButton ToQtButton(TMouseButton button);
TShiftState FromQtShift(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

QRect ToQRect(const TRect& rect);
TRect FromQRect(const QRect& rect);

// A pointer coordinate as a pixel: rounded down, NaN as 0, saturated to the 32-bit range.
std::int32_t PixelCoordinate(double value);

// The platform counts in device pixels and Qt in logical ones, ratio (the widget's device pixel
// ratio, at least 1/64) device pixels each. Geometry maps each edge to the nearest logical pixel,
// so that windows that touch in device pixels touch in Qt too; areas to repaint map to the
// logical pixels that cover them and back to the device pixels those cover. At ratio 1 every
// mapping is the identity.
QRect ToLogicalGeometry(const TRect& rect, double ratio);
QRect ToLogicalArea(const TRect& rect, double ratio);
TRect ToDeviceArea(const QRect& rect, double ratio);
// A length in device pixels from a logical one (a window's size that Qt sets): nearest.
std::int32_t ToDeviceLength(int logical, double ratio);
// A logical pointer coordinate as the device pixel under it.
std::int32_t ToDevicePixel(double logical, double ratio);

#pragma GCC visibility pop
