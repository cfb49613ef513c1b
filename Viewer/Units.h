// The units the viewer measures an image in, and how a unit becomes the rulers' settings: the
// rulers count the image's printed size, from its own resolution, with the zero mark on the
// image's top-left corner.
#pragma once

#include <QString>

#include <array>

#include <ruler/qt/ZelkRulerWidget.h>

enum class ViewerUnit { Pixels, Millimetres, Centimetres, Inches };

inline constexpr std::array<ViewerUnit, 4> kViewerUnits{ViewerUnit::Pixels, ViewerUnit::Millimetres,
                                                       ViewerUnit::Centimetres, ViewerUnit::Inches};

// "Pixels", "Millimetres" ...: what menus and the unit box show.
QString unitName(ViewerUnit unit);
// "px", "mm", "cm", "in": the rulers' caption, the status bar and the state file.
QString unitSymbol(ViewerUnit unit);
// The unit with that name or symbol (any case); false when there is none.
bool unitFromText(const QString& text, ViewerUnit* unit);
ZelkRulerWidget::Measure rulerMeasure(ViewerUnit unit);

// The resolution that physical units use when the file stores none.
inline constexpr double kDefaultDotsPerInch = 96.0;

// How long one image pixel is in the unit: 1 for pixels, else from the image's dots per inch.
double unitsPerImagePixel(ViewerUnit unit, double imageDotsPerInch);

// The rulers' scaleFactor that makes one screen pixel, at this zoom, worth
// unitsPerImagePixel / zoom units. screenDotsPerInch is what the rulers count physical units by.
double rulerScale(ViewerUnit unit, double imageDotsPerInch, double zoom, double screenDotsPerInch);

// A length in the unit as the status bar writes it: whole pixels, two decimals of mm, ...
QString formatLength(double value, ViewerUnit unit);
// A length with this many decimals and this unit's name after it; no "-0" for one that rounds to
// nothing.
QString formatLength(double value, int decimals, const QString& unit);
