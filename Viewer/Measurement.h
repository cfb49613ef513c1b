// A measuring line on the image and a scale of the user's own, in image pixels: what the Measure
// tool draws, and what turns a measured known distance into a unit.
#pragma once

#include <QPointF>
#include <QString>

#include <optional>

// Degrees to which Shift holds a measuring line's angle.
inline constexpr double kMeasureAngleStep = 15.0;

struct MeasureLine {
    QPointF from;
    QPointF to;

    QPointF delta() const { return to - from; }
    // Its length when one image pixel is unitsPerPixelX wide and unitsPerPixelY high.
    double length(double unitsPerPixelX = 1.0, double unitsPerPixelY = 1.0) const;
    // Degrees in (-180, 180], 0 to the right and counter-clockwise positive as in mathematics
    // (the image's rows count downwards, so up is positive), in the same units.
    double angle(double unitsPerPixelX = 1.0, double unitsPerPixelY = 1.0) const;
};

// The end of a line from `from` towards `to` whose angle is held to a multiple of stepDegrees:
// the pointer's projection on the nearest allowed direction, so a drag that is nearly level
// measures exactly its horizontal extent.
QPointF constrainAngle(QPointF from, QPointF to, double stepDegrees = kMeasureAngleStep);

// A unit the user defined by measuring a known distance: image pixels per unit, the same both
// ways.
struct ViewerScale {
    QString unit;
    double pixelsPerUnit = 1.0;
    bool operator==(const ViewerScale&) const = default;
};

// The longest unit name a ruler's caption corner can show.
inline constexpr int kMaxScaleUnitLength = 16;

struct ScaleResult {
    std::optional<ViewerScale> scale;
    QString error;  // why not, when there is no scale
};

// The scale that makes a line measuredPixels long measure lengthText (a number in the C
// locale or the user's) unitText units; refused with a reason for a length that is not a positive
// finite number, a line of no length, a blank or overlong unit name, or a scale so extreme that
// the rulers could not draw it.
ScaleResult scaleFromMeasurement(double measuredPixels, const QString& lengthText, const QString& unitText);

// Whether a scale read back from anywhere is one the viewer can measure with.
bool usableScale(const ViewerScale& scale);
