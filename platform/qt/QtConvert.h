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

#include "platform/ControlTypes.h"
#include "platform/Font.h"
#include "platform/Types.h"

// The colour as plain RGB (system colours resolved); no colour for clNone and clDefault.
std::optional<QColor> ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// Face, pixel height, weight and decorations. Qt picks a face that is installed for a name
// that is not, as the platform's own text does.
QFont ToQFont(const TFont& font);

// The shape for a cursor number; none for crDefault (the widget's own shape).
std::optional<Qt::CursorShape> ToQtCursor(TCursor cursor);

std::optional<TMouseButton> FromQtButton(Qt::MouseButton button);
Qt::MouseButton ToQtButton(TMouseButton button);
TShiftState FromQtShift(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

QRect ToQRect(const TRect& rect);
TRect FromQRect(const QRect& rect);

// A pointer coordinate as a pixel: rounded down, NaN as 0, saturated to the 32-bit range.
std::int32_t PixelCoordinate(double value);
