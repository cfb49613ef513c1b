// The measuring line's arithmetic and the scale made from it: angles counted as in mathematics on
// an image whose rows count down, Shift's steps, and the lengths and names a scale refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Viewer/Measurement.h"

namespace {

// A line drawn upwards has a negative y and a positive angle: {10, -10} gives 45. The row {-3, 0}
// pins 180 rather than -180, which atan2 would give if the zero rise were merely negated to -0.0.
// A line of no length has angle 0.
TEST(MeasureLine, AngleIsCounterClockwiseFromTheRightWithRowsCountingDown) {
    struct Row {
        QPointF to;
        double angle;
    };
    for (const Row& row : {Row{{10, 0}, 0.0}, Row{{10, -10}, 45.0}, Row{{0, -5}, 90.0}, Row{{-3, 0}, 180.0},
                           Row{{0, 7}, -90.0}, Row{{-4, 4}, -135.0}, Row{{0, 0}, 0.0}}) {
        EXPECT_DOUBLE_EQ(MeasureLine({}, row.to).angle(), row.angle) << row.to.x() << ", " << row.to.y();
    }
    // Pixels twice as tall as wide make a line of equal steps steeper.
    EXPECT_NEAR(MeasureLine({}, {1, -1}).angle(1, 2), std::atan(2.0) * 180 / M_PI, 1e-12);
    EXPECT_DOUBLE_EQ(MeasureLine({}, {3, 4}).length(), 5.0);
    // The factors stretch each axis before the length is taken: 3 * 2 = 6 across and 4 * 0.5 = 2
    // down, about 6.32.
    EXPECT_DOUBLE_EQ(MeasureLine({}, {3, 4}).length(2, 0.5), std::hypot(6.0, 2.0));
}

TEST(MeasureLine, ShiftHoldsTheNearestStepAndTheLengthAlongIt) {
    struct Row {
        QPointF to;
        QPointF held;
    };
    const QPointF from(10, 10);
    // The end is projected on the nearest step, not turned onto it: {110, 14} lies 100 right and 4
    // down, so the held end is 100 along the row, where turning would give 100.08. A line without
    // length has no direction and stays where it is.
    for (const Row& row : {Row{{110, 14}, {110, 10}}, Row{{13, -90}, {10, -90}}, Row{{-90, 11}, {-90, 10}},
                           Row{{110, 10}, {110, 10}}, Row{from, from}}) {
        const QPointF held = constrainAngle(from, row.to);
        EXPECT_NEAR(held.x(), row.held.x(), 1e-9);
        EXPECT_NEAR(held.y(), row.held.y(), 1e-9);
    }
    for (double degrees = -180; degrees < 180; degrees += 7) {
        const double r = degrees * M_PI / 180;
        // The sine is negated because rows count down while the angle counts up.
        const QPointF held = constrainAngle(from, from + QPointF(std::cos(r), -std::sin(r)) * 50);
        const double angle = MeasureLine(from, held).angle();
        // The remainder is the signed distance to the nearest multiple of the step, so a tiny
        // error on either side of it passes.
        EXPECT_NEAR(std::remainder(angle, kMeasureAngleStep), 0.0, 1e-9) << degrees;
        // Taken modulo 360, so -180 held as 180 counts as no turn at all. The nearest step is
        // never more than half a step away.
        EXPECT_LE(std::fabs(std::remainder(angle - degrees, 360.0)), kMeasureAngleStep / 2 + 1e-9) << degrees;
    }
}

TEST(Scale, FromAMeasurementOrRefusedWithTheReason) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Row {
        double pixels;
        const char* length;
        const char* unit;
        double pixelsPerUnit;  // 0 when refused
    };
    // Accepted rows divide pixels by length: 150 / 12.5 = 12, and 10 / 1e3 = 0.01. The last two
    // refused rows have valid inputs but unusable quotients, 1.5e302 and 1e-8.
    const Row rows[] = {
        {150, "12.5", "µm", 12.0}, {150, " 3 ", " ft ", 50.0}, {10, "1e3", "nm", 0.01},
        {150, "0", "mm", 0},       {150, "-2", "mm", 0},        {150, "nan", "mm", 0},
        {150, "inf", "mm", 0},     {150, "two", "mm", 0},       {150, "", "mm", 0},
        {0, "5", "mm", 0},         {kInf, "5", "mm", 0},        {150, "5", "   ", 0},
        {150, "5", "a-name-too-long-17", 0}, {150, "1e-300", "mm", 0}, {1e-3, "1e5", "mm", 0},
    };
    for (const Row& row : rows) {
        const ScaleResult result = scaleFromMeasurement(row.pixels, row.length, row.unit);
        if (row.pixelsPerUnit > 0) {
            // Must stop the test here, since the lines below dereference the scale.
            ASSERT_TRUE(result.scale.has_value()) << row.length << " " << row.unit << ": " << result.error.toStdString();
            EXPECT_DOUBLE_EQ(result.scale->pixelsPerUnit, row.pixelsPerUnit);
            EXPECT_EQ(result.scale->unit, QString(row.unit).trimmed());
            EXPECT_TRUE(usableScale(*result.scale));
        } else {
            EXPECT_FALSE(result.scale.has_value()) << row.length << " " << row.unit;
            EXPECT_FALSE(result.error.isEmpty()) << row.length << " " << row.unit;
        }
    }
}

}  // namespace
