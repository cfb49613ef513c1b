// Device contexts and the registry of live GDI objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/raster/Surface.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// The caller owns the font and has to delete it, after every context has let go of it.
HFONT NewFont(std::int32_t height = -9) {
    LOGFONT record;
    record.lfHeight = height;
    return CreateFontIndirect(&record);
}

// Two contexts share one surface so that a test can have the same font selected in two places at
// once.
class GdiObjects : public ::testing::Test {
protected:
    // A test that deletes one of these contexts itself sets the member to nullptr first, which
    // DeleteDC accepts.
    void TearDown() override {
        DeleteDC(dc);
        DeleteDC(other);
    }
    // Declared before the contexts because members are initialized in this order and both take its
    // address.
    TSurface surface{10, 10};
    HDC dc = CreateSurfaceDC(&surface);
    HDC other = CreateSurfaceDC(&surface);
};

// Counts are compared with a starting value, so objects left alive elsewhere do not matter. Each
// round adds four fonts, passes each through both contexts and must end where it began.
TEST_F(GdiObjects, LiveCountComesBackAfterCreateSelectDeleteCycles) {
    const std::size_t start = GdiObjectCount();
    for (int round = 0; round < 3; ++round) {
        std::vector<HFONT> fonts;
        for (int i = 0; i < 4; ++i) fonts.push_back(NewFont(-8 - i));
        EXPECT_EQ(GdiObjectCount(), start + fonts.size());
        for (HFONT font : fonts) {
            HGDIOBJ kept = SelectObject(dc, font);
            SelectObject(other, font);
            // Both contexts have to give the font up here, since DeleteObject refuses one that is
            // still selected and the deletions below would fail.
            SelectObject(dc, kept);
            SelectObject(other, GetStockFont());
        }
        for (HFONT font : fonts) EXPECT_TRUE(DeleteObject(font));
        EXPECT_EQ(GdiObjectCount(), start);
    }
}

// Creating or deleting a context does not move the count. A new context starts with the stock font
// selected, and that font cannot be deleted.
TEST_F(GdiObjects, ContextsAndTheStockFontAreNotCounted) {
    const std::size_t start = GdiObjectCount();
    HDC extra = CreateSurfaceDC(&surface);
    EXPECT_EQ(GdiObjectCount(), start);
    EXPECT_EQ(GetCurrentObject(extra), GetStockFont());
    EXPECT_FALSE(DeleteObject(GetStockFont()));
    DeleteDC(extra);
    EXPECT_EQ(GdiObjectCount(), start);
}

TEST_F(GdiObjects, SelectObjectReturnsWhatItReplaced) {
    HFONT a = NewFont();
    HFONT b = NewFont();
    EXPECT_EQ(SelectObject(dc, a), GetStockFont());
    EXPECT_EQ(SelectObject(dc, b), a);
    EXPECT_EQ(GetCurrentObject(dc), b);
    // Selecting the font that is already current is a valid call and returns that same font.
    EXPECT_EQ(SelectObject(dc, b), b);
    EXPECT_EQ(SelectObject(dc, GetStockFont()), b);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(b));
}

// One context letting go is not enough: the font stays alive until the last selection ends. A
// refused deletion changes nothing, so the count holds.
TEST_F(GdiObjects, AFontSelectedAnywhereCannotBeDeleted) {
    HFONT font = NewFont();
    const std::size_t live = GdiObjectCount();
    SelectObject(dc, font);
    SelectObject(other, font);
    EXPECT_FALSE(DeleteObject(font));
    SelectObject(dc, GetStockFont());
    EXPECT_FALSE(DeleteObject(font)) << "still selected into the second context";
    EXPECT_EQ(GdiObjectCount(), live);
    // Deleting the context lets go of its font.
    DeleteDC(other);
    // Keeps TearDown from passing on a handle that is already deleted.
    other = nullptr;
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(GdiObjectCount(), live - 1);
}

// Fonts and contexts are each tried with a deleted handle, one that was never issued and null.
// Calls must fail through their return value and leave the registry, the outputs and the current
// selection as they were.
TEST_F(GdiObjects, StaleAndForgedHandlesAreRefused) {
    HFONT kept = NewFont();
    SelectObject(dc, kept);
    HFONT deleted = NewFont();
    ASSERT_TRUE(DeleteObject(deleted));
    // The next font may well get the deleted one's memory, but never its handle.
    HFONT successor = NewFont();
    EXPECT_NE(successor, deleted);
    // Its address serves as a well-formed pointer that no create function returned.
    int notAnObject = 0;
    const auto forged = reinterpret_cast<HGDIOBJ>(&notAnObject);
    HDC deletedDC = CreateSurfaceDC(&surface);
    DeleteDC(deletedDC);
    const std::size_t live = GdiObjectCount();

    // The cast is needed because the braces must hold one type; a bare nullptr has a type of its
    // own and would not compile.
    for (HGDIOBJ bad : {deleted, forged, static_cast<HGDIOBJ>(nullptr)}) {
        EXPECT_EQ(SelectObject(dc, bad), nullptr);
        EXPECT_FALSE(DeleteObject(bad));
    }
    EXPECT_EQ(GetCurrentObject(dc), kept) << "a refused selection leaves the context alone";

    const auto forgedDC = reinterpret_cast<HDC>(&notAnObject);
    for (HDC bad : {deletedDC, forgedDC, static_cast<HDC>(nullptr)}) {
        // A value no measurement would give, so a write by the failed GetTextExtentPoint32 would
        // show.
        TSize size{-1, -1};
        EXPECT_EQ(SelectObject(bad, kept), nullptr);
        EXPECT_EQ(GetCurrentObject(bad), nullptr);
        EXPECT_EQ(DCSurface(bad), nullptr);
        EXPECT_FALSE(TextOut(bad, 0, 0, "1", 1));
        EXPECT_FALSE(GetTextExtentPoint32(bad, "1", 1, &size));
        EXPECT_EQ(size, (TSize{-1, -1}));
        // Deleting a bad context has no result to check; the unchanged count after the loop covers
        // it.
        DeleteDC(bad);
    }
    EXPECT_EQ(GdiObjectCount(), live);
    // The font is still selected into dc, so it has to be swapped out before it can be deleted.
    SelectObject(dc, GetStockFont());
    EXPECT_TRUE(DeleteObject(kept));
    EXPECT_TRUE(DeleteObject(successor));
}

// The contexts last used are found first; whichever of two contexts in use by turns is deleted,
// its handle is refused from then on and the other one still answers.
TEST_F(GdiObjects, AContextUsedByTurnsIsRefusedOnceDeleted) {
    for (const bool deleteTheLastUsed : {true, false}) {
        HDC a = CreateSurfaceDC(&surface);
        HDC b = CreateSurfaceDC(&surface);
        // Alternating leaves both contexts recently used, with b last. The different colors later
        // prove that the surviving handle reaches its own context and not the other.
        for (int round = 0; round < 3; ++round) {
            SetTextColor(a, 0x0000AA);
            SetTextColor(b, 0x0000BB);
        }
        HDC gone = deleteTheLastUsed ? b : a;
        HDC kept = deleteTheLastUsed ? a : b;
        DeleteDC(gone);
        // The second pass asks for the deleted context again after the surviving one has been
        // looked up, so the refusal must hold in that order too.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(DCSurface(gone), nullptr) << "deleted the last used: " << deleteTheLastUsed;
            EXPECT_EQ(GetCurrentObject(gone), nullptr);
            EXPECT_EQ(GetTextColor(kept), kept == a ? TColor{0x0000AA} : TColor{0x0000BB});
            EXPECT_EQ(DCSurface(kept), &surface);
        }
        DeleteDC(kept);
        EXPECT_EQ(DCSurface(kept), nullptr);
    }
}

// The first calls also show the defaults: black text, white background, OPAQUE. Refusing mode 7
// returns 0, which is neither mode's value, and leaves TRANSPARENT in place, as the last call
// shows.
TEST_F(GdiObjects, SettersReturnThePreviousValue) {
    EXPECT_EQ(SetTextColor(dc, 0x123456), 0x000000);
    EXPECT_EQ(SetTextColor(dc, 0x0000FF), 0x123456);
    EXPECT_EQ(GetTextColor(dc), 0x0000FF);
    EXPECT_EQ(SetBkColor(dc, 0x00FF00), 0xFFFFFF);
    EXPECT_EQ(SetBkColor(dc, 0x000001), 0x00FF00);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 7), 0) << "an unknown mode is refused";
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
}

struct ClipCase {
    const char* Name;
    bool hasClip;
    TRect clip;
    TRect expected;   // on a 10 x 10 surface
};

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DCClipTest : public GdiObjects, public ::testing::WithParamInterface<ClipCase> {};

// No clip, passed as null, means the whole surface. Otherwise the result is the overlap with it:
// {-4, 6, 40, 12} becomes {0, 6, 10, 10}.
TEST_P(DCClipTest, EffectiveClipLiesInsideTheSurface) {
    const ClipCase& c = GetParam();
    SetDCClip(dc, c.hasClip ? &c.clip : nullptr);
    EXPECT_EQ(DCClip(dc), c.expected);
}

// Outside and Inverted both come back as all zeros, so an empty clip has one form. In Extreme,
// right minus left would not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DCClipTest,
    ::testing::Values(ClipCase{"None", false, {}, {0, 0, 10, 10}},
                      ClipCase{"Inside", true, {2, 3, 5, 7}, {2, 3, 5, 7}},
                      ClipCase{"Overhanging", true, {-4, 6, 40, 12}, {0, 6, 10, 10}},
                      ClipCase{"Extreme", true, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 10, 10}},
                      ClipCase{"Outside", true, {20, 20, 30, 30}, {0, 0, 0, 0}},
                      ClipCase{"Inverted", true, {8, 8, 2, 2}, {0, 0, 0, 0}}),
    zelk_test::RowName{});

}  // namespace
