/*
 * Checks a brush's defaults, its change notifications and assignment. The handler counts calls, so
 * setting a value that is already held must stay silent.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Brush.h"
#include "platform/graphics/Pen.h"

namespace {

TEST(Brush, DefaultsAndNotifications) {
    TBrush brush;
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(brush.Style(), bsSolid);
    int changes = 0;
    brush.SetOnChange([&](TObject* sender) {
        EXPECT_EQ(sender, &brush);
        ++changes;
    });
    brush.SetColor(clWhite);
    brush.SetStyle(bsSolid);
    EXPECT_EQ(changes, 0);
    brush.SetColor(clBlue);
    brush.SetStyle(bsClear);
    brush.SetStyle(bsClear);
    // One for the new colour and one for the first bsClear; the repeated style adds none.
    EXPECT_EQ(changes, 2);
}

TEST(Brush, AssignCopiesColourAndStyleWithOneNotification) {
    TBrush source, target;
    source.SetColor(clMaroon);
    source.SetStyle(bsCross);
    int changes = 0;
    target.SetOnChange([&](TObject*) { ++changes; });
    target.Assign(&source);
    // The second assignment changes nothing, so the count stays at one although two properties
    // were copied.
    target.Assign(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.Color(), clMaroon);
    EXPECT_EQ(target.Style(), bsCross);
    TPen pen;
    // A pen is not a source a brush can copy from, so the assignment throws.
    EXPECT_THROW(target.Assign(&pen), EConvertError);
}

}  // namespace
