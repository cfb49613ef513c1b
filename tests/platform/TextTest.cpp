// Text drawn through a device context: placement of the cell, rotation, background modes, colour,
// quality, style, face fallback, the glyph cache and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/raster/Surface.h"
#include "platform/text/FontFace_p.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

constexpr TColor White = 0xFFFFFF;

// The defaults let a test name just the fields it cares about. Designated initialisers must follow
// the order of declaration, so moving a field here breaks the callers that name several.
struct FontSpec {
    std::int32_t Height = -9;
    std::int32_t Escapement = 0;
    std::uint8_t Quality = PROOF_QUALITY;
    std::int32_t Weight = FW_NORMAL;
    const char* Face = "DejaVu Sans";
    bool Underline = false;
    bool StrikeOut = false;
    bool Italic = false;
};

// The edges start inverted, so the first pixel found sets all four. They mean something only when
// Pixels is above zero.
struct InkBox {
    std::int64_t Left = INT64_MAX;
    std::int64_t Top = INT64_MAX;
    std::int64_t Right = INT64_MIN;   // exclusive
    std::int64_t Bottom = INT64_MIN;  // exclusive
    std::size_t Pixels = 0;
};

void Fill(TSurface& surface, TColor colour) {
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) surface.SetPixel(x, y, colour);
    }
}

// Every pixel that differs from the background.
InkBox Ink(const TSurface& surface, TColor background = White) {
    InkBox box;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.Pixel(x, y) == background) continue;
            ++box.Pixels;
            // The loop counters are int and the edges 64-bit, so the type is spelled out for
            // std::min and std::max to accept both.
            box.Left = std::min<std::int64_t>(box.Left, x);
            box.Top = std::min<std::int64_t>(box.Top, y);
            // One past the pixel, so that Right - Left is a width: ink in column 4 alone gives
            // Left 4 and Right 5.
            box.Right = std::max<std::int64_t>(box.Right, x + 1);
            box.Bottom = std::max<std::int64_t>(box.Bottom, y + 1);
        }
    }
    return box;
}

// A white surface with a context whose fonts are deleted again when the test ends.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override { Resize(300, 21); }
    // The context goes first, so that none of the fonts is still selected when it is deleted; each
    // deletion is expected to succeed.
    void TearDown() override {
        DeleteDC(dc);
        for (HFONT font : fonts) EXPECT_TRUE(DeleteObject(font));
    }

    // Resizes the same object whose address dc was given, so the context stays usable. The new
    // pixels are painted white because Ink counts whatever differs from white.
    void Resize(int width, int height) {
        surface.Resize(width, height);
        Fill(surface, White);
    }

    // Each handle is stored for TearDown to delete, and the newest one is fonts.back(), which the
    // clipping test relies on to select the same font again.
    HFONT MakeFont(const FontSpec& spec) {
        LOGFONT record;
        record.lfHeight = spec.Height;
        record.lfEscapement = spec.Escapement;
        record.lfOrientation = spec.Escapement;
        record.lfWeight = spec.Weight;
        record.lfQuality = spec.Quality;
        record.lfUnderline = spec.Underline ? 1 : 0;
        record.lfStrikeOut = spec.StrikeOut ? 1 : 0;
        record.lfItalic = spec.Italic ? 1 : 0;
        // strncpy pads a shorter name with zeros. A longer one is cut to LF_FACESIZE - 1
        // characters, and the last byte of the field is left as it was.
        std::strncpy(record.lfFaceName, spec.Face, LF_FACESIZE - 1);
        HFONT font = CreateFontIndirect(&record);
        fonts.push_back(font);
        return font;
    }

    // The font it replaces is not deleted here; it stays in the list until the end of the test, so
    // a test may switch fonts freely.
    void Use(const FontSpec& spec) { SelectObject(dc, MakeFont(spec)); }

    // Measures with whatever font is selected at the moment, so a call to Use has to come first.
    TSize Extent(const std::string& text) {
        TSize size;
        EXPECT_TRUE(GetTextExtentPoint32(dc, text.data(), text.size(), &size));
        return size;
    }

    bool Draw(std::int32_t x, std::int32_t y, const std::string& text) {
        return TextOut(dc, x, y, text.data(), text.size());
    }

    // Must stay above dc, whose initialiser takes its address. It has no size until SetUp calls
    // Resize.
    TSurface surface;
    HDC dc = CreateSurfaceDC(&surface);
    std::vector<HFONT> fonts;
};

TEST_F(TextFixture, UprightTextFillsItsCellFromTheTopLeftCorner) {
    Use({});
    // With an opaque background the whole cell could count as ink, and the bounds below would say
    // nothing about the glyphs.
    SetBkMode(dc, TRANSPARENT);
    const TSize extent = Extent("10");
    ASSERT_TRUE(Draw(70, 1, "10"));
    const InkBox ink = Ink(surface);
    ASSERT_GT(ink.Pixels, 0u);
    EXPECT_GE(ink.Left, 70);
    EXPECT_GE(ink.Top, 1);
    // Right and Bottom are exclusive, so ink in the very last column or row of the cell makes them
    // equal to the limit.
    EXPECT_LE(ink.Right, 70 + extent.cx);
    EXPECT_LE(ink.Bottom, 1 + extent.cy);
    EXPECT_GE(extent.cy, 9) << "a cell holds at least the em";
}

TEST_F(TextFixture, QuarterTurnedTextRunsUpwardRightOfItsStart) {
    Resize(40, 200);
    Use({.Escapement = 900});
    SetBkMode(dc, TRANSPARENT);
    const TSize extent = Extent("10");
    ASSERT_TRUE(Draw(1, 100, "10"));
    const InkBox ink = Ink(surface);
    ASSERT_GT(ink.Pixels, 0u);
    EXPECT_GE(ink.Left, 1);
    EXPECT_LE(ink.Right, 1 + extent.cy);
    // The advance now runs up from row 100, which is itself part of the text, so the rows are 100
    // - cx + 1 to 100. That makes the upper bound strict and lets the exclusive Bottom reach 101.
    // The cell's height has become its width, hence cy in the check on Right.
    EXPECT_GT(ink.Top, 100 - extent.cx);
    EXPECT_LE(ink.Bottom, 101);
}

struct TurnCase {
    const char* Name;
    std::int32_t escapement;
    int quarterTurns;   // counter-clockwise turns the escapement stands for
};

class TurnedText : public TextFixture, public ::testing::WithParamInterface<TurnCase> {};

// A turned string has exactly the upright string's pixels, moved by a quarter turn about the
// corner pixel: nothing is resampled, lost or added.
TEST_P(TurnedText, IsTheUprightInkTurnedPixelForPixel) {
    const TurnCase& c = GetParam();
    const std::string text = "250 Wg";
    // With the turned text's corner at (60, 60), offsets of 0 to 59 in either direction land
    // between 1 and 119, so each pixel looked up below exists.
    Resize(120, 120);
    Use({.Height = -11});
    SetBkMode(dc, TRANSPARENT);
    ASSERT_TRUE(Draw(0, 0, text));
    // A separate copy, because the same surface is painted white and drawn on again for the turned
    // text. Drawn at (0, 0), its coordinates are directly the offsets (u, v) from the corner.
    const TSurface upright = surface;
    const InkBox uprightInk = Ink(upright);
    ASSERT_GT(uprightInk.Pixels, 0u);

    Fill(surface, White);
    Use({.Height = -11, .Escapement = c.escapement});
    const std::int32_t x = 60;
    const std::int32_t y = 60;
    ASSERT_TRUE(Draw(x, y, text));
    // Counts the whole surface, so stray ink in the parts that the loops below do not visit is
    // noticed too.
    EXPECT_EQ(Ink(surface).Pixels, uprightInk.Pixels);
    for (int v = 0; v < 60; ++v) {
        for (int u = 0; u < 60; ++u) {
            std::int64_t tx = x + u;
            std::int64_t ty = y + v;
            // Maps an upright offset to its turned place. Upright pixel (3, 2) goes to (62, 57)
            // after one turn, (57, 58) after two and (58, 63) after three; y grows downwards, so a
            // counter-clockwise turn subtracts u from it.
            switch (c.quarterTurns) {
                case 1: tx = x + v; ty = y - u; break;
                case 2: tx = x - u; ty = y - v; break;
                case 3: tx = x - v; ty = y + u; break;
                default: break;
            }
            ASSERT_EQ(surface.Pixel(tx, ty), upright.Pixel(u, v)) << "upright pixel (" << u << ", " << v << ")";
        }
    }
}

// Escapements are tenths of a degree, taken to the nearest quarter turn after full turns are
// removed: 1349 is just short of the halfway mark 1350 and stays at one turn, 450 is halfway and
// goes on to one, and 3500 comes round to zero. INT32_MIN leaves -848 after whole turns of 3600,
// which is 2752, nearest to 2700 and so three turns.
INSTANTIATE_TEST_SUITE_P(
    Escapements, TurnedText,
    ::testing::Values(TurnCase{"Zero", 0, 0}, TurnCase{"Up", 900, 1}, TurnCase{"UpsideDown", 1800, 2},
                      TurnCase{"Down", 2700, 3}, TurnCase{"MinusQuarter", -900, 3},
                      TurnCase{"MoreThanAFullTurn", 3600 + 900, 1}, TurnCase{"NearestBelow", 1349, 1},
                      TurnCase{"HalfWayGoesOn", 450, 1}, TurnCase{"JustUnderFullTurn", 3500, 0},
                      TurnCase{"Int32Min", INT32_MIN, 3}),
    zelk_test::RowName{});

TEST_F(TextFixture, TransparentModeTouchesOnlyTheInkInExactlyTheTextColour) {
    // None of these four qualities may blend edges, so a pixel is either untouched or has the full
    // text colour; the antialiased quality has its own test.
    for (const std::uint8_t quality : {DEFAULT_QUALITY, DRAFT_QUALITY, PROOF_QUALITY, NONANTIALIASED_QUALITY}) {
        Fill(surface, White);
        Use({.Quality = quality});
        SetBkMode(dc, TRANSPARENT);
        // Green differs from both the surface and the text, so a background painted despite the
        // transparent mode would fail the pixel check.
        SetBkColor(dc, 0x00FF00);
        SetTextColor(dc, 0x3366CC);
        ASSERT_TRUE(Draw(10, 3, "250 cm"));
        std::size_t ink = 0;
        for (int y = 0; y < surface.Height(); ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                const TColor pixel = surface.Pixel(x, y);
                ASSERT_TRUE(pixel == White || pixel == 0x3366CC) << "quality " << int{quality} << " at " << x << ", " << y;
                ink += pixel == 0x3366CC ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 0u) << "quality " << int{quality};
    }
}

TEST_F(TextFixture, OpaqueModeFillsExactlyTheCell) {
    Use({});
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, 0x00FF00);
    SetTextColor(dc, 0x0000FF);
    const TSize extent = Extent("12");
    ASSERT_TRUE(Draw(40, 2, "12"));
    std::size_t ink = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            // The cell is half-open: it starts at the point given to Draw and ends just before
            // that point plus the extent. Inside it each pixel must be background or text colour,
            // and outside it the surface must still be white, so a cell one pixel too large or too
            // small fails.
            const bool inCell = x >= 40 && x < 40 + extent.cx && y >= 2 && y < 2 + extent.cy;
            const TColor pixel = surface.Pixel(x, y);
            if (inCell) {
                ASSERT_TRUE(pixel == 0x00FF00 || pixel == 0x0000FF) << x << ", " << y;
                ink += pixel == 0x0000FF ? 1 : 0;
            } else {
                ASSERT_EQ(pixel, White) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(ink, 0u);
}

TEST_F(TextFixture, AntialiasedQualityBlendsIntermediateLevels) {
    Use({.Height = -13, .Quality = ANTIALIASED_QUALITY});
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x000000);
    const TSize extent = Extent("cm 250");
    ASSERT_TRUE(Draw(5, 2, "cm 250"));
    std::size_t grey = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const TColor pixel = surface.Pixel(x, y);
            const int r = pixel & 0xFF;
            if (pixel != White && pixel != 0) ++grey;
            // Multiplying the lowest byte by 0x010101 repeats it in all three channels, 0x80
            // giving 0x808080. The comparison thus fails for any pixel whose channels differ, as
            // they would if each were blended on its own.
            ASSERT_EQ(pixel, r * 0x010101) << "a black text on white blends to grey only";
        }
    }
    EXPECT_GT(grey, 0u);
    const InkBox ink = Ink(surface);
    EXPECT_GE(ink.Left, 5);
    EXPECT_LE(ink.Right, 5 + extent.cx);
}

// One face has its own bold and oblique files; the other has neither, so both are synthesised.
class StyledFace : public TextFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // How far the ink's upper third lies right of its lower third, in pixels.
    double Lean(const FontSpec& spec, const std::string& text) {
        Resize(120, 60);
        Use(spec);
        SetBkMode(dc, TRANSPARENT);
        Draw(20, 5, text);
        const InkBox box = Ink(surface);
        // Thirds of the ink and not of the cell, so the result does not depend on the font's
        // leading. With ink 30 rows high, the upper band is its first ten rows and the lower band
        // its last ten.
        const std::int64_t third = (box.Bottom - box.Top) / 3;
        double upper = 0, lower = 0;
        std::size_t upperCount = 0, lowerCount = 0;
        for (std::int64_t y = box.Top; y < box.Bottom; ++y) {
            for (int x = 0; x < surface.Width(); ++x) {
                if (surface.Pixel(x, y) == White) continue;
                // Sums the column of each inked pixel in the band, so that dividing by the count
                // gives the band's mean column.
                if (y < box.Top + third) upper += x, ++upperCount;
                if (y >= box.Bottom - third) lower += x, ++lowerCount;
            }
        }
        EXPECT_GT(upperCount, 0u);
        EXPECT_GT(lowerCount, 0u);
        // A positive result means the top lies to the right of the bottom. The lower limit of 1
        // avoids dividing by zero when a band is empty, which the two checks above have then
        // already reported.
        return upper / static_cast<double>(std::max<std::size_t>(upperCount, 1)) -
               lower / static_cast<double>(std::max<std::size_t>(lowerCount, 1));
    }
};

TEST_P(StyledFace, BoldIsWiderAndDarkerThanNormal) {
    SetBkMode(dc, TRANSPARENT);
    Use({.Height = -16, .Weight = FW_NORMAL, .Face = GetParam()});
    const TSize normal = Extent("250 cm");
    Draw(2, 2, "250 cm");
    const std::size_t normalInk = Ink(surface).Pixels;

    Fill(surface, White);
    Use({.Height = -16, .Weight = FW_BOLD, .Face = GetParam()});
    const TSize bold = Extent("250 cm");
    Draw(2, 2, "250 cm");
    // The advance has to grow along with the ink, also for the face whose bold is synthesised;
    // otherwise heavier glyphs would crowd into the normal spacing.
    EXPECT_GT(bold.cx, normal.cx);
    EXPECT_GT(Ink(surface).Pixels, normalInk);
}

TEST_P(StyledFace, ItalicLeansRight) {
    const double upright = Lean({.Height = -30, .Face = GetParam()}, "I");
    const double italic = Lean({.Height = -30, .Face = GetParam(), .Italic = true}, "I");
    EXPECT_GT(italic, upright + 2.0);
}

INSTANTIATE_TEST_SUITE_P(Faces, StyledFace, ::testing::Values("DejaVu Sans", "DejaVu Math TeX Gyre"),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces in test names, so "DejaVu Math
                             // TeX Gyre" becomes DejaVuMathTeXGyre.
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

struct LineCase {
    const char* Name;
    bool underline;
    bool strikeOut;
};

class LinedText : public TextFixture, public ::testing::WithParamInterface<LineCase> {};

// A line runs the whole advance of the text at one row of the cell, which plain text never does.
TEST_P(LinedText, DrawsARowAcrossTheWholeAdvance) {
    const LineCase& c = GetParam();
    Resize(200, 30);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x000000);
    Use({.Height = -13, .Underline = c.underline, .StrikeOut = c.strikeOut});
    // The space between the letters leaves a gap in each row of plain text, so a row that is black
    // from end to end can come only from a line.
    const TSize extent = Extent("a c");
    ASSERT_TRUE(Draw(20, 4, "a c"));
    int fullRows = 0;
    for (int y = 0; y < surface.Height(); ++y) {
        bool full = true;
        for (int x = 20; x < 20 + extent.cx; ++x) full = full && surface.Pixel(x, y) == 0;
        if (full) {
            ++fullRows;
            EXPECT_GE(y, 4);
            EXPECT_LT(y, 4 + extent.cy);
        }
        // The columns just before and just after the advance must stay white on each row, so a
        // line that starts early or runs on too far is caught.
        EXPECT_EQ(surface.Pixel(19, y), White);
        EXPECT_EQ(surface.Pixel(20 + extent.cx, y), White);
    }
    // Works in both directions: the styled rows need at least one full row, and the plain row must
    // have none.
    EXPECT_EQ(fullRows > 0, c.underline || c.strikeOut);
}

INSTANTIATE_TEST_SUITE_P(Styles, LinedText,
                         ::testing::Values(LineCase{"Plain", false, false}, LineCase{"Underline", true, false},
                                           LineCase{"StrikeOut", false, true}),
                         zelk_test::RowName{});

TEST_F(TextFixture, UnderlineAndStrikeOutLieOnDifferentRows) {
    Resize(200, 30);
    SetBkMode(dc, TRANSPARENT);
    // Draws the text in the given style on a clean surface and returns the rows that are inked
    // across the whole advance, from top to bottom. Because they are in that order, front() is a
    // line's highest row and back() its lowest.
    auto lineRows = [&](const FontSpec& spec) {
        Fill(surface, White);
        Use(spec);
        const TSize extent = Extent("a c");
        Draw(20, 4, "a c");
        std::vector<int> rows;
        for (int y = 0; y < surface.Height(); ++y) {
            bool full = true;
            for (int x = 20; x < 20 + extent.cx; ++x) full = full && surface.Pixel(x, y) != White;
            if (full) rows.push_back(y);
        }
        return rows;
    };
    const std::vector<int> under = lineRows({.Height = -13, .Underline = true});
    const std::vector<int> strike = lineRows({.Height = -13, .StrikeOut = true});
    ASSERT_FALSE(under.empty());
    ASSERT_FALSE(strike.empty());
    EXPECT_GT(under.front(), strike.back()) << "the underline lies below the strike-out";
}

TEST_F(TextFixture, AFaceThatIsNotInstalledStillDraws) {
    // The context has to find a substitute for such names: the text must leave ink and also have a
    // width, so measuring cannot fail quietly while drawing works.
    for (const char* face : {"MS Sans Serif", "", "No Such Face At All 0123456789ab"}) {
        Fill(surface, White);
        Use({.Face = face});
        SetBkMode(dc, TRANSPARENT);
        EXPECT_TRUE(Draw(4, 2, "10"));
        EXPECT_GT(Ink(surface).Pixels, 0u) << '"' << face << '"';
        EXPECT_GT(Extent("10").cx, 0) << '"' << face << '"';
    }
}

TEST_F(TextFixture, ANameWithoutTerminatorIsReadNoFurtherThanItsRecord) {
    LOGFONT record;
    record.lfHeight = -9;
    // Fills the name to its last byte, so no zero is left to end it. The record is built by hand
    // because MakeFont copies one character fewer and could not produce this.
    std::memset(record.lfFaceName, 'X', LF_FACESIZE);
    HFONT font = CreateFontIndirect(&record);
    fonts.push_back(font);
    SelectObject(dc, font);
    EXPECT_TRUE(Draw(4, 2, "10"));
    EXPECT_GT(Ink(surface).Pixels, 0u);
}

// Equal limits ask for an exact cell height; a range is given where the result depends on the
// font's leading or on the cap.
struct HeightCase {
    const char* Name;
    std::int32_t height;
    std::int32_t minCell;
    std::int32_t maxCell;
};

class FontHeight : public TextFixture, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(FontHeight, GivesTheCellHeightItAsksFor) {
    const HeightCase& c = GetParam();
    Use({.Height = c.height});
    // Empty text has no width but still reports the height of the cell, so the font's height can
    // be read without involving any glyph.
    const TSize size = Extent("");
    EXPECT_EQ(size.cx, 0);
    EXPECT_GE(size.cy, c.minCell);
    EXPECT_LE(size.cy, c.maxCell);
}

// A positive height is the cell itself; a negative one the em, which the cell exceeds by the
// font's leading (a few pixels at these sizes); huge requests are capped, never overflowed.
INSTANTIATE_TEST_SUITE_P(
    Heights, FontHeight,
    ::testing::Values(HeightCase{"Cell8", 8, 8, 8}, HeightCase{"Cell14", 14, 14, 14}, HeightCase{"Cell21", 21, 21, 21},
                      HeightCase{"Em9", -9, 10, 13}, HeightCase{"Em20", -20, 21, 26},
                      HeightCase{"Default", 0, 14, 17}, HeightCase{"Int32Max", INT32_MAX, 100, 4096},
                      HeightCase{"Int32Min", INT32_MIN, 100, 4096}),
    zelk_test::RowName{});

// A pass makes its fonts afresh each time, and the faces it asked for last are found first: fonts
// asked for in turns, each made, used and deleted, still get their own face every time, down to
// the quality.
TEST_F(TextFixture, FontsMadeInTurnsEachGetTheirOwnFace) {
    struct Asked {
        std::int32_t Height;
        std::uint8_t Quality;
    };
    // Sizes come back after one or two others have been used in between, and heights 12 and 20
    // also change quality, so a lookup that compared only the height, or just returned the latest
    // face, would give a wrong one.
    const Asked order[] = {{12, PROOF_QUALITY}, {20, PROOF_QUALITY}, {12, PROOF_QUALITY}, {31, PROOF_QUALITY},
                           {20, ANTIALIASED_QUALITY}, {20, PROOF_QUALITY}, {31, PROOF_QUALITY}, {12, PROOF_QUALITY},
                           {12, ANTIALIASED_QUALITY}, {20, ANTIALIASED_QUALITY}};
    for (const Asked& asked : order) {
        LOGFONT record;
        record.lfHeight = asked.Height;
        record.lfQuality = asked.Quality;
        std::strncpy(record.lfFaceName, "DejaVu Sans", LF_FACESIZE - 1);
        HFONT font = CreateFontIndirect(&record);
        // The previous object is kept so that it can be selected again before the font is deleted.
        // These fonts stay out of the fixture's list, since TearDown would delete them a second
        // time.
        HGDIOBJ previous = SelectObject(dc, font);
        // Asks for the face directly with the same record. The extent shows what the context uses,
        // while this shows what the lookup returns, including the quality, which a height cannot
        // reveal.
        const std::shared_ptr<TFontFace> face = AcquireFontFace(record);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(Extent("").cy, asked.Height) << "quality " << int{asked.Quality};
        EXPECT_EQ(face->Metrics().CellHeight(), asked.Height);
        EXPECT_EQ(face->Monochrome(), asked.Quality != ANTIALIASED_QUALITY) << "height " << asked.Height;
        SelectObject(dc, previous);
        EXPECT_TRUE(DeleteObject(font));
    }
}

TEST_F(TextFixture, DefaultHeightIsTheThirteenPixelEm) {
    // Both widths and heights are compared, so a default that matched only the cell height but
    // scaled the digits differently would fail.
    Use({.Height = 0});
    const TSize byDefault = Extent("250");
    Use({.Height = -13});
    EXPECT_EQ(Extent("250"), byDefault);
}

TEST_F(TextFixture, EightBitCharactersAreLatin1) {
    Resize(60, 30);
    Use({.Height = -15});
    SetBkMode(dc, TRANSPARENT);
    Draw(5, 5, "e");
    const InkBox plain = Ink(surface);
    Fill(surface, White);
    Draw(5, 5, "\xE9");   // e with acute accent
    const InkBox accented = Ink(surface);
    ASSERT_GT(plain.Pixels, 0u);
    // Rows count downwards, so a smaller Top is higher up. The equal Bottom in the next check
    // shows that the letter itself has not moved.
    EXPECT_LT(accented.Top, plain.Top) << "the accent stands above the letter";
    EXPECT_EQ(accented.Bottom, plain.Bottom);
}

// Texts from Qt and from files are UTF-8; the Latin-1 letters among them draw as their one code
// does, and bytes that are no such sequence keep drawing as the Latin-1 codes they are.
TEST_F(TextFixture, Utf8LettersOfLatin1DrawAsTheirCode) {
    struct Row {
        const char* name;
        std::string utf8;
        std::string latin1;
    };
    // The two-byte forms carry the code in their low bits: C3 A9 gives 3 * 64 + 0x29 = 0xE9. A hex
    // escape takes in as many hex digits as follow it, so the characters right after one here are
    // letters like s and m; an a to f or a digit would become part of the code.
    const Row rows[] = {
        {"micro sign", "\xC2\xB5m", "\xB5m"},
        {"e acute between letters", "r\xC3\xA9sum\xC3\xA9", "r\xE9sum\xE9"},
        {"degree and ASCII", "30\xC2\xB0", "30\xB0"},
        {"a lead byte at the end", "m\xC3", "m\xC3"},
        {"a lead byte before ASCII", "\xC3m", "\xC3m"},
    };
    Resize(120, 30);
    Use({.Height = -15});
    SetBkMode(dc, TRANSPARENT);
    // Returns all pixels row by row after drawing on a clean surface. The size stays the same for
    // the whole test, so two such lists are equal exactly when the pictures are.
    const auto picture = [this](const std::string& text) {
        Fill(surface, White);
        Draw(5, 5, text);
        std::vector<TColor> pixels;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) pixels.push_back(surface.Pixel(x, y));
        return pixels;
    };
    for (const Row& row : rows) {
        EXPECT_EQ(picture(row.utf8), picture(row.latin1)) << row.name;
        // Measuring has to read the bytes the same way as drawing, or text placed by its extent
        // would be out of step with what appears.
        EXPECT_EQ(Extent(row.utf8).cx, Extent(row.latin1).cx) << row.name;
    }
}

TEST_F(TextFixture, EmptyAndMissingTextDrawNothing) {
    Use({});
    SetBkMode(dc, OPAQUE);
    EXPECT_TRUE(Draw(5, 5, ""));
    // A null pointer is accepted when the length is zero, as it is then never read; the same
    // pointer with a length of 3 must be refused, both here and when measuring.
    EXPECT_TRUE(TextOut(dc, 5, 5, nullptr, 0));
    EXPECT_FALSE(TextOut(dc, 5, 5, nullptr, 3));
    TSize size;
    EXPECT_FALSE(GetTextExtentPoint32(dc, nullptr, 3, &size));
    EXPECT_FALSE(GetTextExtentPoint32(dc, "1", 1, nullptr));
    EXPECT_EQ(Ink(surface).Pixels, 0u);
}

TEST_F(TextFixture, DrawingAgainHitsTheGlyphCache) {
    // A size no other test uses, renewed on every repetition, so the first drawing must rasterise.
    static std::int32_t fresh = 0;
    // Gives -37, -38 and so on down to -86, then starts over. The counter is static so that it
    // carries on when the test is repeated within one process, where the glyphs of earlier rounds
    // may still be cached.
    const std::int32_t height = -(37 + (fresh++ % 50));
    Use({.Height = height});
    SetBkMode(dc, TRANSPARENT);
    const std::size_t before = GlyphRasterisationCount();
    Draw(2, 2, "10");
    // Everything after this point uses the digits 0 and 1 at the same height, so this count must
    // stay as it is: neither another order, nor measuring, nor the turned font may rasterise
    // again.
    const std::size_t afterFirst = GlyphRasterisationCount();
    EXPECT_GT(afterFirst, before);

    Draw(40, 2, "01");
    Extent("1010");
    // A new handle for the same font, turned, shares the glyphs already made.
    Use({.Height = height, .Escapement = 900});
    Draw(100, 20, "10");
    Extent("10");
    EXPECT_EQ(GlyphRasterisationCount(), afterFirst);
}

// A text measured at a size whose glyphs are not yet made has the extent it has once drawn, and
// measuring it makes no glyph: with synthetic bold and italic (the Math face has neither style's
// file), antialiased and turned too.
struct MeasureCase {
    std::string Name;
    FontSpec Spec;
};

class MeasuredBeforeDrawn : public TextFixture, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(MeasuredBeforeDrawn, HasTheExtentItHasOnceDrawn) {
    // The drawing may run past the edges at these sizes; only the extents and the rasterisation
    // count are compared, not the pixels.
    Resize(400, 200);
    Use(GetParam().Spec);
    SetBkMode(dc, TRANSPARENT);
    const std::string text = "0123456789 cm";
    // Taken before measuring, so that the next check can show that measuring made no glyph.
    const std::size_t before = GlyphRasterisationCount();
    const TSize measured = Extent(text);
    EXPECT_EQ(GlyphRasterisationCount(), before);
    Draw(2, 2, text);
    // Shows that the glyphs really were missing until now. If another test had drawn at this
    // height earlier, the comparison of extents would prove nothing and this check would fail.
    EXPECT_GT(GlyphRasterisationCount(), before);
    const TSize drawn = Extent(text);
    EXPECT_EQ(measured.cx, drawn.cx);
    EXPECT_EQ(measured.cy, drawn.cy);
}

// Heights no other test uses, so that the glyphs are made here.
INSTANTIATE_TEST_SUITE_P(
    Faces, MeasuredBeforeDrawn,
    ::testing::Values(MeasureCase{"Upright", {.Height = -151}},
                      MeasureCase{"Antialiased", {.Height = -152, .Quality = ANTIALIASED_QUALITY}},
                      MeasureCase{"Bold", {.Height = -153, .Weight = FW_BOLD}},
                      MeasureCase{"SyntheticBold", {.Height = -154, .Weight = FW_BOLD, .Face = "DejaVu Math TeX Gyre"}},
                      MeasureCase{"SyntheticItalic", {.Height = -155, .Face = "DejaVu Math TeX Gyre", .Italic = true}},
                      MeasureCase{"Turned", {.Height = -156, .Escapement = 900}}),
    zelk_test::RowName{});

// The sizes of one font file share the opened file; a glyph made at one size after another size
// was used is still made at its own size.
TEST_F(TextFixture, SizesOfOneFileDrawnInTurnKeepTheirOwnSize) {
    Resize(120, 60);
    SetBkMode(dc, TRANSPARENT);
    // Selects the height afresh, draws one character on a clean surface and returns the height of
    // its ink, which shows the size at which the glyph was really made.
    const auto inkHeight = [&](std::int32_t height, const char* text) {
        Fill(surface, White);
        Use({.Height = height});
        Draw(5, 5, text);
        const InkBox box = Ink(surface);
        return box.Bottom - box.Top;
    };
    // Heights no other test draws at, so their glyphs are made here, in this order.
    const std::int64_t small = inkHeight(-27, "1");
    const std::int64_t large = inkHeight(-35, "1");
    // The two sizes must lie well apart, because the checks below allow one pixel of difference: a
    // 4 made at the wrong size would then miss by more than that.
    ASSERT_GT(large, small + 4);
    // A 4 stands on the baseline and reaches the figure height, as a 1 does.
    EXPECT_NEAR(inkHeight(-27, "4"), small, 1);
    // By now the other size has been used in between, and the 4 is new at this size, so it cannot
    // come from the glyphs already made for the 1.
    EXPECT_NEAR(inkHeight(-35, "4"), large, 1);
}

// The point given to Draw is x and y; the context adds origin to it, so the place on the surface
// is the sum of the two.
struct ClipCase {
    const char* Name;
    std::int32_t x;
    std::int32_t y;
    TPoint origin;
    std::int32_t escapement;
};

class ClippedText : public TextFixture, public ::testing::WithParamInterface<ClipCase> {};

// Text cut by the surface's edges has exactly the pixels of the same text drawn whole on a larger
// surface; text that lands far away leaves every pixel alone.
TEST_P(ClippedText, MatchesTheUnclippedDrawingInsideTheSurface) {
    const ClipCase& c = GetParam();
    const std::string text = "250 cm";
    SetDCOrigin(dc, c.origin);
    Use({.Height = -12, .Escapement = c.escapement});
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, 0x00FFFF);
    SetTextColor(dc, 0xFF0000);
    EXPECT_TRUE(Draw(c.x, c.y, text));

    // Added in 64 bits because 32 would overflow: INT32_MAX plus an origin of INT32_MAX is
    // 4294967294, far to the right, and must not wrap round to -2. With opposite extremes the sum
    // is -1, which is partly visible.
    const std::int64_t sx = std::int64_t{c.x} + c.origin.X;
    const std::int64_t sy = std::int64_t{c.y} + c.origin.Y;
    // Width of the border around the reference picture on each side. It has to exceed the size of
    // the text in every direction it runs, or the reference would itself be cut.
    constexpr int Margin = 100;
    TSurface reference;
    // Only a text that starts near the surface gets a reference. For the others it stays empty,
    // which the comparison below takes to mean that each pixel must still be white.
    if (sx > -Margin && sx < surface.Width() + Margin && sy > -Margin && sy < surface.Height() + Margin) {
        reference.Resize(surface.Width() + 2 * Margin, surface.Height() + 2 * Margin);
        Fill(reference, White);
        HDC whole = CreateSurfaceDC(&reference);
        // The font that Use made last, so both pictures have the same glyphs and turn. This
        // context keeps its default background mode, which must be opaque for the two to agree.
        SelectObject(whole, fonts.back());
        SetBkColor(whole, 0x00FFFF);
        SetTextColor(whole, 0xFF0000);
        // The origin is already part of sx and sy, so this context needs none. The shift by Margin
        // keeps the start inside the larger surface: a text at -7 is drawn at 93.
        TextOut(whole, static_cast<std::int32_t>(sx + Margin), static_cast<std::int32_t>(sy + Margin), text.data(),
                text.size());
        // Has to happen before TearDown, which deletes the font that is still selected here.
        DeleteDC(whole);
    }
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            // Undoes the shift, so that surface pixel (0, 0) is compared with reference pixel
            // (100, 100).
            const TColor expected = reference.Empty() ? White : reference.Pixel(x + Margin, y + Margin);
            ASSERT_EQ(surface.Pixel(x, y), expected) << x << ", " << y;
        }
    }
}

// The edge rows cut the text on each side in turn, also when it is turned and runs up or to the
// left. ThroughOrigin lands at (-5, -2) through its origin alone. The rows with 32-bit limits
// check that coordinates are added without wrapping: ExtremesCancel comes out at (-1, -1) and
// shows its lower right part, the rest fall far outside.
INSTANTIATE_TEST_SUITE_P(
    Positions, ClippedText,
    ::testing::Values(ClipCase{"LeftEdge", -7, 3, {}, 0}, ClipCase{"RightEdge", 280, 3, {}, 0},
                      ClipCase{"TopEdge", 50, -6, {}, 0}, ClipCase{"BottomEdge", 50, 15, {}, 0},
                      ClipCase{"TurnedTopEdge", 50, 12, {}, 900}, ClipCase{"TurnedBottomEdge", 50, 30, {}, 900},
                      ClipCase{"TurnedLeftEdge", -5, 18, {}, 900}, ClipCase{"UpsideDownCorner", 3, 4, {}, 1800},
                      ClipCase{"ThroughOrigin", 10, 10, {-15, -12}, 0},
                      ClipCase{"ExtremesCancel", INT32_MAX, INT32_MIN, {INT32_MIN, INT32_MAX}, 0},
                      ClipCase{"MinMin", INT32_MIN, INT32_MIN, {}, 0}, ClipCase{"MaxMax", INT32_MAX, INT32_MAX, {}, 0},
                      ClipCase{"MaxBeyondOrigin", INT32_MAX, 3, {INT32_MAX, 0}, 0},
                      ClipCase{"MinTurned", INT32_MIN, INT32_MIN, {INT32_MIN, INT32_MIN}, 900},
                      ClipCase{"MaxTurned", INT32_MAX, INT32_MAX, {INT32_MAX, INT32_MAX}, 2700}),
    zelk_test::RowName{});

TEST_F(TextFixture, TheClipRectangleKeepsEveryPixelOutsideIt) {
    Use({.Height = -12});
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, 0x00FFFF);
    Draw(20, 2, "250 cm 250");
    // Kept as the picture without a clip, since the surface is cleared and drawn on again below.
    const TSurface whole = surface;

    Fill(surface, White);
    // Smaller than the text's cell in both directions, so that drawing is cut at the left, right,
    // top and bottom in one go.
    const TRect clip{30, 5, 60, 12};
    SetDCClip(dc, &clip);
    Draw(20, 2, "250 cm 250");
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            // Right and Bottom are exclusive: columns 30 to 59 and rows 5 to 11 are drawn. Inside,
            // the pixels must match the unclipped picture, so clipping may neither shift the text
            // nor restart it at the rectangle's edge.
            const bool inside = x >= clip.Left && x < clip.Right && y >= clip.Top && y < clip.Bottom;
            ASSERT_EQ(surface.Pixel(x, y), inside ? whole.Pixel(x, y) : White) << x << ", " << y;
        }
    }
}

}  // namespace
