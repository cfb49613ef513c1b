/*
 * Checks that the styles held by a TRulerSteps store what is written and report real changes
 * through its single OnChange handler. A write goes through a style's setter, which notifies the
 * owning steps only when the value differs. Assign takes the same path, so copying is counted the
 * same way.
 */
#include <gtest/gtest.h>

#include "ruler/LineStep.h"

namespace {

struct StyleValues {
    std::int32_t offset, length;
    TColor color;
};

void ExpectStyle(const TLineStep* s, StyleValues v) {
    EXPECT_EQ(s->Offset(), v.offset);
    EXPECT_EQ(s->Length(), v.length);
    EXPECT_EQ(s->Color(), v.color);
}

class StepsFixture : public ::testing::Test {
protected:
    // The handler is attached before a test body writes anything, so the counter starts at zero
    // and covers each later change.
    void SetUp() override {
        steps.SetOnChange([this](TObject* sender) {
            ++notifications;
            lastSender = sender;
        });
    }
    TRulerSteps steps;
    int notifications = 0;
    TObject* lastSender = nullptr;
};

TEST(LineStep, DefaultsOfALoneStyleAndOfTheThreeStyles) {
    TLineStep lone(nullptr);
    ExpectStyle(&lone, {0, 2, 0});
    lone.SetLength(9);  // no owner: stored, nobody to tell
    EXPECT_EQ(lone.Length(), 9);

    int notifications = 0;
    TRulerSteps steps;
    steps.SetOnChange([&](TObject*) { ++notifications; });
    ExpectStyle(steps.LargeStep(), {2, 7, 13132860});
    ExpectStyle(steps.MiddleStep(), {3, 4, 13132860});
    ExpectStyle(steps.SmallStep(), {4, 1, 13132860});
    EXPECT_EQ(notifications, 0);
}

// The sender is the owning TRulerSteps, not the style that was written. The count accumulates: one
// write, then two more, gives 3.
TEST_F(StepsFixture, EachChangedValueNotifiesOnceWithTheStepsAsSender) {
    steps.LargeStep()->SetColor(0x123456);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(lastSender, &steps);
    steps.MiddleStep()->SetLength(5);
    steps.SmallStep()->SetOffset(-3);
    EXPECT_EQ(notifications, 3);
}

// These are the large step's default values, so each setter sees no difference.
TEST_F(StepsFixture, AnUnchangedValueNotifiesNobody) {
    steps.LargeStep()->SetOffset(2);
    steps.LargeStep()->SetLength(7);
    steps.LargeStep()->SetColor(13132860);
    EXPECT_EQ(notifications, 0);
}

TEST(LineStep, ChangesBeforeTheNotificationIsSetAreStored) {
    TRulerSteps steps;
    steps.SmallStep()->SetLength(3);
    int notifications = 0;
    steps.SetOnChange([&](TObject*) { ++notifications; });
    EXPECT_EQ(steps.SmallStep()->Length(), 3);
    EXPECT_EQ(notifications, 0);
}

// Three of the nine values differ from the defaults: large offset 2 to 1, middle color, small
// length 1 to 2.
TEST_F(StepsFixture, AssignCopiesEveryStyleThroughTheWriters) {
    TRulerSteps source;
    source.LargeStep()->SetOffset(1);
    source.MiddleStep()->SetColor(0xFF);
    source.SmallStep()->SetLength(2);
    steps.Assign(&source);
    ExpectStyle(steps.LargeStep(), {1, 7, 13132860});
    ExpectStyle(steps.MiddleStep(), {3, 4, 0xFF});
    ExpectStyle(steps.SmallStep(), {4, 2, 13132860});
    EXPECT_EQ(notifications, 3);  // one per changed value, none for the equal ones

    // A style can be copied into a different slot: large takes offset 4 and length 2 from the
    // source's small step.
    steps.SetLargeStep(source.SmallStep());
    ExpectStyle(steps.LargeStep(), {4, 2, 13132860});
}

TEST_F(StepsFixture, AssignFromAnotherClassRaisesAndChangesNothing) {
    TLineStep style(nullptr);
    EXPECT_THROW(steps.Assign(&style), EConvertError);
    EXPECT_THROW(steps.LargeStep()->Assign(&steps), EConvertError);
    EXPECT_THROW(steps.LargeStep()->Assign(nullptr), EConvertError);
    EXPECT_EQ(notifications, 0);
    // EXPECT_THROW discards the exception, so the call is repeated to read its message.
    try {
        steps.Assign(&style);
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TLineStep to a TRulerSteps");
    }
}

}  // namespace
