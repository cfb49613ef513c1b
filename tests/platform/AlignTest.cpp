/*
 * Checks where a parent control puts its children for each alignment, for anchors after a resize,
 * and for changes made after the first placement. The table-driven test builds a parent and its
 * children from a TLayoutCase, holds placement back until every child has joined, optionally
 * resizes the parent, then compares bounds in creation order. The separate tests cover live
 * changes, a parent that is still loading, and coordinates at the ends of the 32-bit range.
 * Throughout, a TRect carries left, top, width and height, so its Right and Bottom members are
 * sizes here, not edges.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

struct TChildSpec {
    TAlign Align;
    TRect Bounds;  // left, top, width, height
    // Rows that omit the anchors get left and top, which leaves an unaligned child in place when
    // the parent grows.
    TAnchors Anchors = {akLeft, akTop};
    bool Visible = true;
};

struct TLayoutCase {
    std::string Name;
    TSize Client;
    std::vector<TChildSpec> Children;
    // Without a value the parent keeps its first size, so the case checks the initial placement
    // only.
    std::optional<TSize> ResizeTo;
    std::vector<TRect> Expected;  // left, top, width, height of each child, in creation order
};

// Puts the width in Right and the height in Bottom, the same packing as TChildSpec::Bounds and
// Expected, so the results compare directly. A true edge rectangle would fail for a child that is
// not at the origin.
TRect BoundsOf(const TControl* c) { return TRect{c->Left(), c->Top(), c->Width(), c->Height()}; }

class AlignLayout : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(AlignLayout, PlacesChildren) {
    const TLayoutCase& c = GetParam();
    TWinControl parent(nullptr);
    parent.SetBounds(0, 0, c.Client.cx, c.Client.cy);
    // All children join before the first placement, as when a stored form is read.
    parent.DisableAlign();
    // Declared after the parent, so the children are destroyed before it.
    std::vector<std::unique_ptr<TControl>> children;
    for (const TChildSpec& spec : c.Children) {
        auto child = std::make_unique<TControl>(nullptr);
        // Right and Bottom are passed as width and height, as the table stores them.
        child->SetBounds(spec.Bounds.Left, spec.Bounds.Top, spec.Bounds.Right, spec.Bounds.Bottom);
        child->SetVisible(spec.Visible);
        child->SetAnchors(spec.Anchors);
        child->SetAlign(spec.Align);
        // The parent comes last, so each child joins with its bounds, visibility, anchors and
        // alignment already set.
        child->SetParent(&parent);
        children.push_back(std::move(child));
    }
    // Ends the hold begun by DisableAlign. This must come before the resize, because anchored
    // children are measured against the client size they were first placed in.
    parent.EnableAlign();
    if (c.ResizeTo) parent.SetBounds(0, 0, c.ResizeTo->cx, c.ResizeTo->cy);
    // Stops here on a mismatch, since the loop below indexes Expected by child.
    ASSERT_EQ(children.size(), c.Expected.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(BoundsOf(children[i].get()), c.Expected[i]) << "child " << i;
    }
}

// The demo window: left, client, right, top, bottom created in that order with stored bounds.
const std::vector<TChildSpec> kDemo{
    {alLeft, {0, 21, 21, 564}},  {alClient, {21, 21, 921, 564}}, {alRight, {942, 21, 21, 564}},
    {alTop, {0, 0, 963, 21}},    {alBottom, {0, 585, 963, 21}},
};

// In DemoWindowResized the top and bottom take 21 rows each, leaving 800 - 42 = 758 for the sides,
// and the client gets 1200 - 42 = 1158 columns. Shrunk to 30 x 30 the bands keep their 21 pixels
// and overlap, the bottom one starting at 30 - 21 = 9, while the remaining sizes stop at 0. Equal
// tops keep list order: heights 20, 10 and 5 start at 0, 20 and 30. Without anchors the centre
// scales: 50 of 100 becomes 100 of 200, so a width of 20 starts at 90.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AlignLayout,
    ::testing::Values(
        TLayoutCase{"DemoWindow",
                    {963, 606},
                    kDemo,
                    std::nullopt,
                    {{0, 21, 21, 564}, {21, 21, 921, 564}, {942, 21, 21, 564}, {0, 0, 963, 21}, {0, 585, 963, 21}}},
        TLayoutCase{"DemoWindowResized",
                    {963, 606},
                    kDemo,
                    TSize{1200, 800},
                    {{0, 21, 21, 758}, {21, 21, 1158, 758}, {1179, 21, 21, 758}, {0, 0, 1200, 21}, {0, 779, 1200, 21}}},
        TLayoutCase{"DemoWindowShrunkBelowRulers",
                    {963, 606},
                    kDemo,
                    TSize{30, 30},
                    {{0, 21, 21, 0}, {21, 21, 0, 0}, {9, 21, 21, 0}, {0, 0, 30, 21}, {0, 9, 30, 21}}},
        TLayoutCase{"TopsStackByTopThenListOrder",
                    {100, 100},
                    {{alTop, {0, 50, 10, 10}}, {alTop, {0, 0, 10, 20}}, {alTop, {0, 50, 10, 5}}},
                    std::nullopt,
                    {{0, 20, 100, 10}, {0, 0, 100, 20}, {0, 30, 100, 5}}},
        TLayoutCase{"BottomsStackByBottomEdgeDescending",
                    {100, 100},
                    {{alBottom, {0, 0, 10, 10}}, {alBottom, {0, 80, 10, 20}}},
                    std::nullopt,
                    {{0, 70, 100, 10}, {0, 80, 100, 20}}},
        TLayoutCase{"LeftsByLeftRightsByRightEdgeDescending",
                    {100, 50},
                    {{alRight, {0, 0, 10, 5}}, {alLeft, {40, 0, 15, 5}}, {alRight, {90, 0, 10, 5}}, {alLeft, {0, 0, 5, 5}}},
                    std::nullopt,
                    {{80, 0, 10, 50}, {5, 0, 15, 50}, {90, 0, 10, 50}, {0, 0, 5, 50}}},
        TLayoutCase{"InvisibleAlignedChildTakesNoSpace",
                    {100, 100},
                    {{alTop, {0, 0, 10, 30}, {akLeft, akTop}, false}, {alClient, {0, 0, 1, 1}}},
                    std::nullopt,
                    {{0, 0, 10, 30}, {0, 0, 100, 100}}},
        TLayoutCase{"AnchoredRightMoves",
                    {100, 100},
                    {{alNone, {70, 10, 20, 20}, {akTop, akRight}}},
                    TSize{150, 100},
                    {{120, 10, 20, 20}}},
        TLayoutCase{"AnchoredBothSidesStretches",
                    {100, 100},
                    {{alNone, {10, 10, 80, 80}, {akLeft, akTop, akRight, akBottom}}},
                    TSize{60, 130},
                    {{10, 10, 40, 110}}},
        TLayoutCase{"AnchoredBottomMovesDown",
                    {100, 100},
                    {{alNone, {10, 70, 20, 20}, {akLeft, akBottom}}},
                    TSize{100, 200},
                    {{10, 170, 20, 20}}},
        TLayoutCase{"UnanchoredKeepsRelativeCentre",
                    {100, 100},
                    {{alNone, {40, 40, 20, 20}, TAnchors{}}},
                    TSize{200, 100},
                    {{90, 40, 20, 20}}},
        TLayoutCase{"PlainAnchorsStayPut",
                    {100, 100},
                    {{alNone, {40, 40, 20, 20}}},
                    TSize{300, 300},
                    {{40, 40, 20, 20}}}),
    [](const ::testing::TestParamInfo<TLayoutCase>& info) { return info.param.Name; });

// Each step changes one property of the first child and expects the client-aligned sibling to be
// placed again at once, with no explicit call to realign.
TEST(Align, FollowsChangesOfAlignmentSizeAndVisibility) {
    TWinControl parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    TControl top(nullptr), client(nullptr);
    top.SetBounds(0, 0, 10, 20);
    top.SetAlign(alTop);
    top.SetParent(&parent);
    client.SetAlign(alClient);
    client.SetParent(&parent);
    EXPECT_EQ(BoundsOf(&client), (TRect{0, 20, 200, 80}));

    top.SetHeight(50);
    EXPECT_EQ(BoundsOf(&client), (TRect{0, 50, 200, 50}));
    // A hidden child gives up its band, so the client takes the whole parent.
    top.SetVisible(false);
    EXPECT_EQ(BoundsOf(&client), (TRect{0, 0, 200, 100}));
    top.SetVisible(true);
    top.SetAlign(alLeft);
    EXPECT_EQ(BoundsOf(&top), (TRect{0, 0, 200, 100}));  // keeps its width: it was stretched by alTop
    // The left child still fills all 200 columns, so the client starts at 200 with width 0 rather
    // than a negative one.
    EXPECT_EQ(BoundsOf(&client), (TRect{200, 0, 0, 100}));
    top.SetWidth(30);
    EXPECT_EQ(BoundsOf(&client), (TRect{30, 0, 170, 100}));
}

// While the loading flag is set, stored bounds must survive even on an aligned child; the
// placement then happens in Loaded.
TEST(Align, WaitsForTheParentToFinishLoading) {
    TWinControl parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    parent.SetComponentStateFlag(csLoading, true);
    TControl child(nullptr);
    child.SetParent(&parent);
    child.SetAlign(alClient);
    child.SetBounds(5, 5, 10, 10);
    // Had alignment run already, the child would fill the parent here.
    EXPECT_EQ(BoundsOf(&child), (TRect{5, 5, 10, 10}));
    parent.Loaded();
    EXPECT_EQ(BoundsOf(&child), (TRect{0, 0, 200, 100}));
}

// Uses sizes and positions whose sums and differences do not fit in 32 bits.
TEST(Align, ExtremeBoundsSaturateInsteadOfOverflowing) {
    TWinControl parent(nullptr);
    parent.SetBounds(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX);
    TControl right(nullptr), anchored(nullptr);
    right.SetBounds(INT32_MIN, 0, INT32_MAX, 5);
    right.SetAlign(alRight);
    right.SetParent(&parent);
    anchored.SetBounds(INT32_MAX, INT32_MAX, 5, 5);
    anchored.SetAnchors({akRight, akBottom});
    anchored.SetParent(&parent);
    // Shrinking to nothing makes the right-aligned child start at 0 - INT32_MAX, and moves the
    // anchored one from INT32_MAX back by INT32_MAX to 0.
    parent.SetBounds(0, 0, 0, 0);
    EXPECT_EQ(right.Width(), INT32_MAX);
    EXPECT_EQ(right.Left(), -INT32_MAX);
    EXPECT_EQ(anchored.Left(), 0);
    EXPECT_EQ(anchored.Top(), 0);
}

}  // namespace
