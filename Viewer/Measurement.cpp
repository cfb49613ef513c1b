/*
 * Turns a line between two image points into a length and an angle, holds a line to steps of an
 * angle, and makes a scale from a line whose real length is known. Scales are kept as pixels per
 * unit, while lengths and angles take units per pixel, separately for each axis. Input that cannot
 * give a scale comes back as a message for the user instead of a scale, and usableScale has the
 * last word on what is accepted.
 */
#include "Viewer/Measurement.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <numbers>

namespace {

// Past these a ruler's step arithmetic runs out of doubles at deep zooms.
constexpr double kMinPixelsPerUnit = 1e-6;
constexpr double kMaxPixelsPerUnit = 1e6;

QString tr(const char* text) { return QCoreApplication::translate("Measurement", text); }

}  // namespace

// Each axis is scaled before the two are combined, as pixels need not be square: a line of (30,
// 40) is 50 long at 1 and 1, but about 72.1 at 2 and 1.
double MeasureLine::length(double unitsPerPixelX, double unitsPerPixelY) const {
    return std::hypot(delta().x() * unitsPerPixelX, delta().y() * unitsPerPixelY);
}

double MeasureLine::angle(double unitsPerPixelX, double unitsPerPixelY) const {
    const double across = delta().x() * unitsPerPixelX;
    // Image rows count downwards, so the sign is turned to make angles grow anticlockwise: a line
    // of (10, -10) is at 45 degrees when both units are equal.
    const double up = -delta().y() * unitsPerPixelY;
    if (across == 0 && up == 0) return 0.0;
    const double degrees = std::atan2(up, across) * 180.0 / std::numbers::pi;
    // atan2 gives -180 for a line straight left drawn along a row below zero; one direction has
    // one angle.
    return degrees <= -180.0 ? 180.0 : degrees + 0.0;
}

QPointF constrainAngle(QPointF from, QPointF to, double stepDegrees) {
    const MeasureLine line{from, to};
    if (line.delta().isNull() || !(stepDegrees > 0)) return to;
    const double held = std::round(line.angle() / stepDegrees) * stepDegrees * std::numbers::pi / 180.0;
    const QPointF direction(std::cos(held), -std::sin(held));
    // The end is projected onto the held direction, which puts it as near the pointer as that
    // direction allows. With steps of 45, a line of (100, 10) turns level and ends at (100, 0).
    const double along = QPointF::dotProduct(line.delta(), direction);
    // Exact zeros, so that a level line ends on its start's row.
    const auto clean = [](double v) { return std::fabs(v) < 1e-12 ? 0.0 : v; };
    return from + QPointF(clean(direction.x()), clean(direction.y())) * along;
}

ScaleResult scaleFromMeasurement(double measuredPixels, const QString& lengthText, const QString& unitText) {
    const QString text = lengthText.trimmed();
    bool ok = false;
    // The plain form with a decimal point is tried first, then the user's locale, so "1.5" works
    // everywhere and "1,5" where the comma is the decimal sign.
    double length = text.toDouble(&ok);
    if (!ok) length = QLocale().toDouble(text, &ok);
    if (!ok || !std::isfinite(length) || length <= 0)
        return {std::nullopt, tr("The known length must be a number greater than zero, not '%1'.").arg(text.left(40))};
    if (!std::isfinite(measuredPixels) || measuredPixels <= 0)
        return {std::nullopt, tr("Measure the known distance first: the measurement has no length.")};
    const QString unit = unitText.trimmed();
    if (unit.isEmpty()) return {std::nullopt, tr("Give the unit a name, such as µm or ft.")};
    if (unit.size() > kMaxScaleUnitLength)
        return {std::nullopt, tr("A unit's name has at most %1 characters.").arg(kMaxScaleUnitLength)};
    // 200 pixels over a known length of 50 give 4 pixels per unit; the checks above rule out a
    // division by zero.
    const ViewerScale scale{unit, measuredPixels / length};
    if (!usableScale(scale))
        return {std::nullopt, tr("%1 pixels to %2 %3 is a scale too extreme to measure with.")
                                  .arg(QString::number(measuredPixels, 'g', 6), text.left(40), unit)};
    return {scale, {}};
}

bool usableScale(const ViewerScale& scale) {
    const QString unit = scale.unit.trimmed();
    return !unit.isEmpty() && unit.size() <= kMaxScaleUnitLength && std::isfinite(scale.pixelsPerUnit) &&
           scale.pixelsPerUnit >= kMinPixelsPerUnit && scale.pixelsPerUnit <= kMaxPixelsPerUnit;
}
