/*
 * Turns a unit into words, ruler settings and formatted lengths. Physical units are worked out by
 * way of the inch from the image's resolution; pixels take a path of their own in which no
 * resolution counts. unitFromText reads back what unitName and unitSymbol give.
 */
#include "Viewer/Units.h"

#include <QCoreApplication>

#include <cmath>

QString unitName(ViewerUnit unit) {
    switch (unit) {
        case ViewerUnit::Pixels: return QCoreApplication::translate("Units", "Pixels");
        case ViewerUnit::Millimetres: return QCoreApplication::translate("Units", "Millimetres");
        case ViewerUnit::Centimetres: return QCoreApplication::translate("Units", "Centimetres");
        case ViewerUnit::Inches: return QCoreApplication::translate("Units", "Inches");
    }
    return {};
}

QString unitSymbol(ViewerUnit unit) {
    switch (unit) {
        case ViewerUnit::Pixels: return QStringLiteral("px");
        case ViewerUnit::Millimetres: return QStringLiteral("mm");
        case ViewerUnit::Centimetres: return QStringLiteral("cm");
        case ViewerUnit::Inches: return QStringLiteral("in");
    }
    return {};
}

bool unitFromText(const QString& text, ViewerUnit* unit) {
    for (const ViewerUnit u : kViewerUnits) {
        // Names are translated, so they match only in the current language; symbols match in any.
        // On no match *unit keeps the caller's value.
        if (text.compare(unitName(u), Qt::CaseInsensitive) == 0 ||
            text.compare(unitSymbol(u), Qt::CaseInsensitive) == 0) {
            *unit = u;
            return true;
        }
    }
    return false;
}

ZelkRulerWidget::Measure rulerMeasure(ViewerUnit unit) {
    switch (unit) {
        case ViewerUnit::Pixels: return ZelkRulerWidget::Pixel;
        case ViewerUnit::Millimetres: return ZelkRulerWidget::Mm;
        case ViewerUnit::Centimetres: return ZelkRulerWidget::Cm;
        case ViewerUnit::Inches: return ZelkRulerWidget::Inch;
    }
    return ZelkRulerWidget::Pixel;
}

namespace {

double unitsPerInch(ViewerUnit unit) {
    switch (unit) {
        case ViewerUnit::Millimetres: return 25.4;
        case ViewerUnit::Centimetres: return 2.54;
        default: return 1.0;
    }
}

}  // namespace

double unitsPerImagePixel(ViewerUnit unit, double imageDotsPerInch) {
    if (unit == ViewerUnit::Pixels) return 1.0;
    // At 300 dots per inch a pixel is 25.4 / 300 = 0.0847 mm. The resolution must not be 0.
    return unitsPerInch(unit) / imageDotsPerInch;
}

double rulerScale(ViewerUnit unit, double imageDotsPerInch, double zoom, double screenDotsPerInch) {
    // The ruler's pixel unit counts scaleFactor units a pixel; its physical units count
    // scaleFactor / screenDotsPerInch inches a pixel, whatever the unit.
    if (unit == ViewerUnit::Pixels) return 1.0 / zoom;
    // With 96 screen and 300 image dots per inch at zoom 2 this is 0.16, and 0.16 / 96 is 1/600
    // inch a screen pixel: half an image pixel.
    return screenDotsPerInch / (imageDotsPerInch * zoom);
}

QString formatLength(double value, ViewerUnit unit) {
    return formatLength(value, unit == ViewerUnit::Pixels ? 0 : unit == ViewerUnit::Inches ? 3 : 2, unitSymbol(unit));
}

QString formatLength(double value, int decimals, const QString& unit) {
    // With 2 decimals the limit is 0.005, so -0.004 is written "0.00" and not "-0.00".
    const double shown = std::fabs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
    return QStringLiteral("%1 %2").arg(QString::number(shown, 'f', decimals), unit);
}
