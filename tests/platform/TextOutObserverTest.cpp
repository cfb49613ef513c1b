// The text-output observer: it sees each text a device context is asked to write, with the
// selected font's record and the plain text colour, and nothing once it is removed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/raster/Surface.h"

namespace {

struct TSeen {
    HDC dc;
    std::int32_t x, y;
    std::string text;
    std::int32_t height, escapement;
    std::string face;
    TColor color;
};

class TextOutObserver : public ::testing::Test {
protected:
    void SetUp() override {
        // The text arrives as a view, so it is copied into a string to outlast the call. The
        // lambda holds a pointer to this fixture, which is why it must be removed before the
        // fixture goes away.
        SetTextOutObserver([this](HDC d, std::int32_t x, std::int32_t y, std::string_view text, const LOGFONT& font,
                                  TColor color) {
            seen.push_back(TSeen{d, x, y, std::string(text), font.lfHeight, font.lfEscapement, font.lfFaceName, color});
        });
        LOGFONT record;
        record.lfHeight = -12;
        record.lfEscapement = 900;
        std::strcpy(record.lfFaceName, "DejaVu Sans");
        font = CreateFontIndirect(&record);
        kept = SelectObject(dc, font);
    }
    // The observer goes first, and the font is swapped out of the context before it is deleted, so
    // neither is still in use when it ends.
    void TearDown() override {
        SetTextOutObserver(nullptr);
        SelectObject(dc, kept);
        DeleteObject(font);
        DeleteDC(dc);
    }

    // The surface stands before dc because members are initialised in order and dc's initialiser
    // takes its address.
    TSurface surface{40, 40};
    HDC dc = CreateSurfaceDC(&surface);
    HFONT font = nullptr;
    HGDIOBJ kept = nullptr;
    std::vector<TSeen> seen;
};

TEST_F(TextOutObserver, SeesPlaceTextFontAndPlainColour) {
    // The top byte lies outside the three colour channels; the observer is expected to get
    // 0x123456 without it.
    SetTextColor(dc, 0x7F123456);
    ASSERT_TRUE(TextOut(dc, -3, 17, "42", 2));
    // Text of length zero still counts as written, so it makes a second entry.
    ASSERT_TRUE(TextOut(dc, 5, 6, "", 0));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].dc, dc);
    EXPECT_EQ(seen[0].x, -3);
    EXPECT_EQ(seen[0].y, 17);
    EXPECT_EQ(seen[0].text, "42");
    EXPECT_EQ(seen[0].height, -12);
    EXPECT_EQ(seen[0].escapement, 900);
    EXPECT_EQ(seen[0].face, "DejaVu Sans");
    EXPECT_EQ(seen[0].color, 0x123456);
    EXPECT_EQ(seen[1].text, "");
}

TEST_F(TextOutObserver, SeesNothingThatIsNotWrittenOrAfterRemoval) {
    // A context without a surface and a null context both refuse the text while the observer is
    // still set, so an entry from either would show in the final check.
    HDC detached = CreateSurfaceDC(nullptr);
    EXPECT_FALSE(TextOut(detached, 0, 0, "x", 1));
    EXPECT_FALSE(TextOut(nullptr, 0, 0, "x", 1));
    DeleteDC(detached);
    SetTextOutObserver(nullptr);
    // The drawing must succeed, or the empty list would prove nothing about the removal.
    EXPECT_TRUE(TextOut(dc, 0, 0, "x", 1));
    EXPECT_TRUE(seen.empty());
}

}  // namespace
