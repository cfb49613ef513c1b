/*
 * Checks that cleanup tied to a scope runs when the scope ends, normally or by an exception.
 * TScopeGuard runs a callable; ScopedValue sets a variable and later puts back the value it found,
 * so nested ones must unwind from the inside out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/ScopeGuard.h"

namespace {

TEST(ScopeGuardTest, UndoRunsWhenTheScopeEndsNormallyOrByAnException) {
    std::vector<int> undone;
    {
        const TScopeGuard undo([&] { undone.push_back(1); });
        EXPECT_TRUE(undone.empty());
    }
    EXPECT_EQ(undone, std::vector<int>{1});
    EXPECT_THROW(
        {
            const TScopeGuard undo([&] { undone.push_back(2); });
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    EXPECT_EQ(undone, (std::vector<int>{1, 2}));
}

// A re-entrancy flag set by a nested scope must come back to what the outer scope set, not to
// the value before both.
TEST(ScopeGuardTest, ScopedValuesNestAndComeBackInReverseOrder) {
    int depth = 0;
    bool painting = false;
    {
        const auto outer = ScopedValue(depth, depth + 1);
        const auto flag = ScopedValue(painting, true);
        EXPECT_EQ(depth, 1);
        EXPECT_TRUE(painting);
        try {
            const auto inner = ScopedValue(depth, depth + 1);
            const auto again = ScopedValue(painting, true);
            EXPECT_EQ(depth, 2);
            throw std::runtime_error("handler failed");
        } catch (const std::runtime_error&) {
        }
        // The exception has already unwound the inner pair: depth went from 2 back to 1, and
        // painting returned to the true that the outer scope set, not to false.
        EXPECT_EQ(depth, 1);
        EXPECT_TRUE(painting);
    }
    EXPECT_EQ(depth, 0);
    EXPECT_FALSE(painting);
}

}  // namespace
