// The track line and the range band, read from the control's surface after a present: which
// pixels they invert, that they never reach the Buffer, the canvas pen put back, and their
// notifications, copies and stored values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Streaming.h"
#include "tests/platform/PixelProbe.h"
#include "tests/ruler/RulerFixture.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// The same colour as 13132860, the decimal form in which the stored ruler text at the end of these
// tests carries it: 200 * 65536 + 100 * 256 + 60.
constexpr TColor kBandInk = 0xC8643C;  // the range pen's colour
// As a position or a length it makes sums with the indent or the border offset meet the end of the
// 32-bit range.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// What pmNotXor makes of pixel d under pen colour p.
TColor NotXor(TColor p, TColor d) { return ~(p ^ d) & 0xFFFFFF; }

// Pixels (left..right, top..bottom, inclusive) in row order.
std::vector<TPoint> Block(int left, int top, int right, int bottom) {
    // Row order is part of the result: Overlaid() scans the same way, so the two lists compare
    // with no sorting. A right below left, or a bottom above top, gives an empty list.
    std::vector<TPoint> points;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) points.push_back(TPoint{x, y});
    return points;
}

// Tests that use this fixture directly never call Place(); they count on the fixture's ruler being
// horizontal, 257 pixels long and 21 thick from the start.
class OverlayOnForm : public RulerOnForm {
protected:
    void Place(TRulerKind kind) {
        // The bounds are written after the kind, so the size that the rows count on holds whatever
        // the kind write does to it.
        ruler->SetKind(kind);
        if (IsVerticalKind(kind)) {
            ruler->SetBounds(0, 0, 21, 257);
        } else {
            ruler->SetBounds(0, 0, 257, 21);
        }
    }
    // Pixels where the control's surface differs from the Buffer, in row order.
    std::vector<TPoint> Overlaid() {
        // Nothing is painted here, so a test must call Refresh() first or it reads the previous
        // present. No touched pixel can hide: NotXor under black gives ~d, which always differs
        // from d, and under the band's ink a pixel could keep its colour only if that ink were
        // white. Where both apply the result is ink ^ d, which differs from d too.
        std::vector<TPoint> changed;
        for (int y = 0; y < ruler->Buffer()->Height(); ++y)
            for (int x = 0; x < ruler->Buffer()->Width(); ++x)
                if (ScreenPixel(x, y) != BufferPixel(x, y)) changed.push_back(TPoint{x, y});
        return changed;
    }
};

// ---- Track ---------------------------------------------------------------------------------------

struct TrackRow {
    const char* Name;
    TRulerKind kind;
    // The line lies at identStart + position along the ruler and runs trackLen pixels across from
    // borderOffset. With indent 21 and position -5 it lies at 16. A negative length counts back
    // from the offset, which is included: offset 10 and length -4 cover 10, 9, 8 and 7.
    std::int32_t identStart, position, borderOffset, trackLen;
    // Just the pixels that lie on the control, in row order; empty when the line is wholly outside
    // or has no length.
    std::vector<TPoint> inverted;
};

class TrackLine : public OverlayOnForm, public ::testing::WithParamInterface<TrackRow> {};

// The list comparison settles where the line is and that nothing else changed; the loop after it
// settles the colour, which the list alone would not show.
TEST_P(TrackLine, InvertsExactlyTheseScreenPixels) {
    const TrackRow& row = GetParam();
    Place(row.kind);
    ruler->SetIdentStart(row.identStart);
    ruler->Track()->SetPosition(row.position);
    ruler->Track()->SetBorderOffset(row.borderOffset);
    ruler->Track()->SetTrackLen(row.trackLen);
    ruler->Track()->SetMin(0);
    ruler->Track()->SetMax(10);  // Min and Max bound nothing
    // The property writes above do not repaint the line, so without this the surface would still
    // show the old one.
    ruler->Refresh();
    EXPECT_EQ(Overlaid(), row.inverted);
    for (const TPoint& p : row.inverted) {
        ASSERT_EQ(ScreenPixel(p.X, p.Y), NotXor(clBlack, BufferPixel(p.X, p.Y))) << p.X << "," << p.Y;
    }
}

// Two rows test the number range. With indent 21 and position kMax the sum is more than 32 bits
// hold, and no pixel may appear. With offset -3 and length kMax the line starts before the control
// and ends far past it, so it is cut to columns 0 to 20.
INSTANTIATE_TEST_SUITE_P(
    Lines, TrackLine,
    ::testing::Values(
        // Rows 1 to 21, of which the control shows 1 to 20.
        TrackRow{"TopPastTheIndent", rkTop, 21, 0, 1, 21, Block(21, 1, 21, 20)},
        TrackRow{"LeftAtFifty", rkLeft, 0, 50, 1, 21, Block(1, 50, 20, 50)},
        // The far-edge kinds count across from the same edges: nothing is mirrored.
        TrackRow{"BottomLikeTop", rkBottom, 0, 30, 1, 21, Block(30, 1, 30, 20)},
        TrackRow{"RightLikeLeft", rkRight, 0, 30, 1, 21, Block(1, 30, 20, 30)},
        TrackRow{"BorderOffsetAndLength", rkTop, 0, 40, 5, 3, Block(40, 5, 40, 7)},
        TrackRow{"NegativeLengthRunsBack", rkTop, 0, 40, 10, -4, Block(40, 7, 40, 10)},
        TrackRow{"ZeroLength", rkTop, 0, 40, 5, 0, {}},
        TrackRow{"OutsideMinAndMax", rkTop, 0, 100, 1, 21, Block(100, 1, 100, 20)},
        TrackRow{"NegativePositionInsideTheIndent", rkTop, 21, -5, 1, 21, Block(16, 1, 16, 20)},
        TrackRow{"PastTheControl", rkTop, 0, 257, 1, 21, {}},
        TrackRow{"PositionMaxPastTheIndent", rkTop, 21, kMax, 1, 21, {}},
        TrackRow{"LengthMax", rkLeft, 0, 9, -3, kMax, Block(0, 9, 20, 9)}),
    zelk_test::RowName{});

// The position is one where a visible line would show, so an empty result can come only from the
// Visible flag.
TEST_F(OverlayOnForm, InvisibleTrackDrawsNothing) {
    ruler->Track()->SetPosition(30);
    ruler->Track()->SetVisible(false);
    ruler->Refresh();
    EXPECT_EQ(Overlaid(), std::vector<TPoint>{});
}

// The overlays live on the screen copy only: the Buffer never holds them.
TEST_F(OverlayOnForm, BufferNeverHoldsTheOverlays) {
    // The reference picture is built with the line off and copied into a bitmap of its own,
    // because the second rebuild draws the ruler's Buffer again.
    ruler->Track()->SetVisible(false);
    ruler->RebuildBuffer();
    TBitmap plain;
    plain.Assign(ruler->Buffer());
    ruler->Track()->SetVisible(true);
    ruler->Track()->SetPosition(40);
    ruler->Range()->SetEnabled(true);
    ruler->RebuildBuffer();
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 257; ++x) ASSERT_EQ(BufferPixel(x, y), plain.Canvas()->Pixels(x, y)) << x << "," << y;
    // Guards the loop above, which would pass just as well if neither overlay had been drawn
    // anywhere.
    EXPECT_FALSE(Overlaid().empty());
}

// Moving the track is a property write and a repaint: no rebuild, and the line shows at its new
// place only once the control is painted.
TEST_F(OverlayOnForm, MovingTheTrackRebuildsNothing) {
    ruler->Track()->SetPosition(30);
    ruler->Refresh();
    // Cleared after the first paint, so that just the move from 30 to 60 is counted.
    rebuilds.count = 0;
    ruler->Track()->SetPosition(60);
    EXPECT_EQ(Overlaid(), Block(30, 1, 30, 20));  // not repainted by the write
    ruler->Refresh();
    // Equality with the new line alone also proves that the old one at 30 is gone; an inversion
    // left behind would appear in the list.
    EXPECT_EQ(Overlaid(), Block(60, 1, 60, 20));
    EXPECT_EQ(rebuilds.count, 0);
}

// ---- Range ---------------------------------------------------------------------------------------

struct RangeRow {
    const char* Name;
    TRulerKind kind;
    // posStart and posEnd count from the control's first pixel and ignore the indent, unlike the
    // track's position. With indent 21, start 10 and the track at 100, the band starts at 10 but
    // its end is 100 + 21 = 121, so its last pixel is 120.
    std::int32_t identStart, posStart, posEnd;
    bool toTrack;
    // Matters just when toTrack is set; ToPosEnd gives 100 here and still expects the band to stop
    // at 59.
    std::int32_t trackPosition;
    int first, last;  // the band along the ruler, inclusive; first > last: no band
};

class RangeBand : public OverlayOnForm, public ::testing::WithParamInterface<RangeRow> {};

// The start pixel belongs to the band and the end pixel does not, in either direction: 10 to 60
// covers 10 to 59, while 50 to 20 covers 50 down to 21.
TEST_P(RangeBand, InvertsTwoLinesAtThirteenAndFourteen) {
    const RangeRow& row = GetParam();
    Place(row.kind);
    ruler->SetIdentStart(row.identStart);
    ruler->Track()->SetVisible(false);  // the band alone; it does not depend on the line
    ruler->Track()->SetPosition(row.trackPosition);
    ruler->Range()->SetPosStart(row.posStart);
    ruler->Range()->SetPosEnd(row.posEnd);
    ruler->Range()->SetToTrack(row.toTrack);
    ruler->Range()->SetEnabled(true);
    ruler->Refresh();
    std::vector<TPoint> band;
    if (row.first <= row.last) {
        // Along and across swap for the vertical kinds: the band takes columns 13 and 14 there,
        // rows 13 and 14 otherwise.
        band = IsVerticalKind(row.kind) ? Block(13, row.first, 14, row.last) : Block(row.first, 13, row.last, 14);
    }
    EXPECT_EQ(Overlaid(), band);
    for (const TPoint& p : band) {
        ASSERT_EQ(ScreenPixel(p.X, p.Y), NotXor(kBandInk, BufferPixel(p.X, p.Y))) << p.X << "," << p.Y;
    }
}

// ReversedToTheTrack joins both rules: the track at 9 past an indent of 21 lies at 30, so the band
// from 50 runs back to 31. Positions outside the control are cut to it, so -50 to 400 becomes 0 to
// 256.
INSTANTIATE_TEST_SUITE_P(
    Bands, RangeBand,
    ::testing::Values(RangeRow{"ToTheTrack", rkTop, 0, 10, 0, true, 100, 10, 99},
                      // The band ends on the track line's pixel, past the indent.
                      RangeRow{"ToTheTrackPastTheIndent", rkTop, 21, 10, 0, true, 100, 10, 120},
                      RangeRow{"ToPosEnd", rkTop, 21, 10, 60, false, 100, 10, 59},
                      RangeRow{"ReversedStopsOnePixelAfterTheEnd", rkTop, 0, 50, 20, false, 0, 21, 50},
                      RangeRow{"ReversedToTheTrack", rkTop, 21, 50, 0, true, 9, 31, 50},
                      RangeRow{"EmptyWhenStartIsEnd", rkTop, 0, 40, 40, false, 0, 1, 0},
                      RangeRow{"BottomLikeTop", rkBottom, 0, 10, 60, false, 0, 10, 59},
                      RangeRow{"LeftColumns", rkLeft, 0, 10, 0, true, 100, 10, 99},
                      RangeRow{"RightLikeLeft", rkRight, 21, 10, 0, true, 100, 10, 120},
                      RangeRow{"ClippedAtBothEnds", rkTop, 0, -50, 400, false, 0, 0, 256}),
    zelk_test::RowName{});

// Line and band together: where they cross, both inversions apply.
TEST_F(OverlayOnForm, TrackAndBandCross) {
    ruler->Track()->SetPosition(30);
    ruler->Range()->SetToTrack(false);
    ruler->Range()->SetPosStart(20);
    ruler->Range()->SetPosEnd(40);
    ruler->Range()->SetEnabled(true);
    ruler->Refresh();
    std::vector<TPoint> expected = Block(30, 1, 30, 20);
    const std::vector<TPoint> band = Block(20, 13, 39, 14);
    expected.insert(expected.end(), band.begin(), band.end());
    // The joined list has to be in row order again to match Overlaid(), and the erase below
    // removes only neighbours that are equal. The line gives 20 pixels and the band 40; (30, 13)
    // and (30, 14) are in both, which leaves 58.
    std::sort(expected.begin(), expected.end(), [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    expected.erase(std::unique(expected.begin(), expected.end(), [](TPoint a, TPoint b) { return a.X == b.X && a.Y == b.Y; }),
                   expected.end());
    EXPECT_EQ(Overlaid(), expected);
    // The order of the two drawings does not matter, as both ways give ink ^ d. A white pixel
    // becomes black under the line and then 0x379BC3 under the band.
    EXPECT_EQ(ScreenPixel(30, 13), NotXor(kBandInk, NotXor(clBlack, BufferPixel(30, 13))));
}

TEST_F(OverlayOnForm, DisabledRangeDrawsNothingEvenWhenAsked) {
    ruler->Track()->SetVisible(false);
    // With the range following the track, as it does on a new ruler, these values would give a
    // band from 10 to 99 if it were enabled.
    ruler->Range()->SetPosStart(10);
    ruler->Track()->SetPosition(100);
    ruler->Refresh();
    ruler->Range()->DrawRange(ruler->Canvas());
    EXPECT_EQ(Overlaid(), std::vector<TPoint>{});
}

// Owner-less overlays: ToTrack stays false and nothing is drawn.
TEST(OverlayWithoutOwner, DrawsNothingAndNeverFollowsATrack) {
    TRulerRange range(nullptr);
    int changes = 0;
    range.SetOnChange([&](TObject*) { ++changes; });
    // Without an owner there is no track to follow, so the write is refused: the value stays false
    // and, since nothing changed, no notification goes out.
    range.SetToTrack(true);
    EXPECT_FALSE(range.ToTrack());
    EXPECT_EQ(changes, 0);
    // Enabled and 50 pixels long, the band would fit into the 60 by 21 bitmap, so only the missing
    // owner keeps it from being drawn.
    range.SetEnabled(true);
    range.SetPosEnd(50);
    TRulerTrack track(nullptr);

    TBitmap bitmap;
    bitmap.SetSize(60, 21);
    track.DrawTrack(bitmap.Canvas());
    range.DrawRange(bitmap.Canvas());
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(bitmap.Canvas()->Pixels(x, y), clBlack) << x << "," << y;
}

// Whatever the overlays draw with, the canvas pen has its own settings again afterwards.
TEST_F(OverlayOnForm, CanvasPenIsPutBack) {
    TPen* pen = ruler->Canvas()->Pen();
    // Four settings, each given a value that the overlays' own pens do not share, so one that is
    // not put back shows in the checks below.
    pen->SetColor(0x123456);
    pen->SetWidth(3);
    pen->SetStyle(psDot);
    pen->SetMode(pmMerge);
    ruler->Track()->Pen()->SetWidth(2);
    ruler->Range()->SetEnabled(true);
    ruler->Range()->Pen()->SetStyle(psDash);
    ruler->Refresh();
    // Refresh() has already presented the overlays; these direct calls check that each draw
    // restores the pen by itself, not just the present as a whole.
    ruler->Track()->DrawTrack(ruler->Canvas());
    ruler->Range()->DrawRange(ruler->Canvas());
    EXPECT_EQ(pen->Color(), 0x123456);
    EXPECT_EQ(pen->Width(), 3);
    EXPECT_EQ(pen->Style(), psDot);
    EXPECT_EQ(pen->Mode(), pmMerge);
}

// ---- Notifications -------------------------------------------------------------------------------

// Counts the hooks that the track and the range reach.
class THookedRuler : public TZelkGraphicRuler {
public:
    using TZelkGraphicRuler::TZelkGraphicRuler;
    int trackChanges = 0, rangeChanges = 0;
    TObject* lastSender = nullptr;
    // Neither override calls the inherited hook, so a change is counted here and has no further
    // effect through it.
    void TrackChanged(TObject* sender) override {
        ++trackChanges;
        lastSender = sender;
    }
    void RangeChanged(TObject* sender) override {
        ++rangeChanges;
        lastSender = sender;
    }
};

struct WriteRow {
    const char* Name;
    bool onTrack;
    // same writes the value a new ruler already holds, different writes another one. The rows
    // therefore spell out the defaults, and changing a default in the constructor means changing
    // its row.
    std::function<void(THookedRuler*)> same;
    std::function<void(THookedRuler*)> different;
};

class OverlayWrite : public RulerOnForm, public ::testing::WithParamInterface<WriteRow> {};

TEST_P(OverlayWrite, NotifiesOncePerChangeAndNeverForAnEqualValue) {
    const WriteRow& row = GetParam();
    // A second ruler beside the fixture's, since the hooks can be counted only by overriding them.
    // The form is its owner, and the test does not delete it.
    auto* hooked = new THookedRuler(form.get());
    hooked->SetParent(form.get());
    int hookedRebuilds = 0;
    hooked->SetOnPaintLogical([&](TObject*) { ++hookedRebuilds; });
    row.same(hooked);
    // The sum covers both hooks, so an equal value may not reach the wrong one either.
    EXPECT_EQ(hooked->trackChanges + hooked->rangeChanges, 0);
    row.different(hooked);
    EXPECT_EQ(hooked->trackChanges, row.onTrack ? 1 : 0);
    EXPECT_EQ(hooked->rangeChanges, row.onTrack ? 0 : 1);
    // The sender is the track or the range itself, also when it was its pen that changed. The
    // casts give both branches one pointer type, without which the conditional would not compile.
    EXPECT_EQ(hooked->lastSender,
              row.onTrack ? static_cast<TObject*>(hooked->Track()) : static_cast<TObject*>(hooked->Range()));
    EXPECT_EQ(hookedRebuilds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, OverlayWrite,
    ::testing::Values(
        WriteRow{"TrackVisible", true, [](auto* r) { r->Track()->SetVisible(true); },
                 [](auto* r) { r->Track()->SetVisible(false); }},
        WriteRow{"TrackPosition", true, [](auto* r) { r->Track()->SetPosition(0); },
                 [](auto* r) { r->Track()->SetPosition(5); }},
        WriteRow{"TrackMin", true, [](auto* r) { r->Track()->SetMin(0); }, [](auto* r) { r->Track()->SetMin(-5); }},
        WriteRow{"TrackMax", true, [](auto* r) { r->Track()->SetMax(0); }, [](auto* r) { r->Track()->SetMax(5); }},
        WriteRow{"TrackBorderOffset", true, [](auto* r) { r->Track()->SetBorderOffset(1); },
                 [](auto* r) { r->Track()->SetBorderOffset(2); }},
        WriteRow{"TrackLen", true, [](auto* r) { r->Track()->SetTrackLen(21); },
                 [](auto* r) { r->Track()->SetTrackLen(3); }},
        WriteRow{"TrackPenColor", true, [](auto* r) { r->Track()->Pen()->SetColor(clBlack); },
                 [](auto* r) { r->Track()->Pen()->SetColor(clRed); }},
        WriteRow{"TrackPenWhole", true,
                 [](auto* r) {
                     // Another pen object with equal settings: the comparison has to be by value,
                     // as the two addresses differ.
                     TPen same;
                     same.Assign(r->Track()->Pen());
                     r->Track()->SetPen(&same);
                 },
                 [](auto* r) {
                     TPen other;
                     other.SetWidth(4);
                     other.SetColor(clBlue);
                     r->Track()->SetPen(&other);  // two settings differ: still one notification
                 }},
        WriteRow{"RangeEnabled", false, [](auto* r) { r->Range()->SetEnabled(false); },
                 [](auto* r) { r->Range()->SetEnabled(true); }},
        WriteRow{"RangePosStart", false, [](auto* r) { r->Range()->SetPosStart(0); },
                 [](auto* r) { r->Range()->SetPosStart(7); }},
        WriteRow{"RangePosEnd", false, [](auto* r) { r->Range()->SetPosEnd(0); },
                 [](auto* r) { r->Range()->SetPosEnd(7); }},
        WriteRow{"RangeToTrack", false, [](auto* r) { r->Range()->SetToTrack(true); },
                 [](auto* r) { r->Range()->SetToTrack(false); }},
        WriteRow{"RangePenMode", false, [](auto* r) { r->Range()->Pen()->SetMode(pmNotXor); },
                 [](auto* r) { r->Range()->Pen()->SetMode(pmCopy); }}),
    zelk_test::RowName{});

// ---- Copies and stored forms ---------------------------------------------------------------------

void SetOddValues(TRulerTrack* track) {
    // Each value differs from what a new track holds, so a property that a copy or a stored form
    // drops shows up as its default. ExpectOddValues() repeats these literals, and the two must
    // change together.
    track->SetVisible(false);
    track->SetPosition(7);
    track->SetMin(-3);
    track->SetMax(99);
    track->SetBorderOffset(4);
    track->SetTrackLen(12);
    track->Pen()->SetColor(clRed);
    track->Pen()->SetWidth(2);
    track->Pen()->SetMode(pmXor);
}

void ExpectOddValues(const TRulerTrack* track) {
    EXPECT_FALSE(track->Visible());
    EXPECT_EQ(track->Position(), 7);
    EXPECT_EQ(track->Min(), -3);
    EXPECT_EQ(track->Max(), 99);
    EXPECT_EQ(track->BorderOffset(), 4);
    EXPECT_EQ(track->TrackLen(), 12);
    EXPECT_EQ(track->Pen()->Color(), clRed);
    EXPECT_EQ(track->Pen()->Width(), 2);
    EXPECT_EQ(track->Pen()->Mode(), pmXor);
}

// Values that differ from the stream defaults too, so a stored form holds every one of them.
void SetOddValues(TRulerRange* range) {
    // ToTrack is left out on purpose of the shared values: the copy test tries both of its states
    // itself, and the stored form keeps the default true.
    range->SetEnabled(true);
    range->SetPosStart(5);
    range->SetPosEnd(77);
    range->Pen()->SetColor(0x00FF00);
    range->Pen()->SetStyle(psDash);
    range->Pen()->SetMode(pmMaskPenNot);
}

void ExpectOddValues(const TRulerRange* range) {
    EXPECT_TRUE(range->Enabled());
    EXPECT_EQ(range->PosStart(), 5);
    EXPECT_EQ(range->PosEnd(), 77);
    EXPECT_EQ(range->Pen()->Color(), 0x00FF00);
    EXPECT_EQ(range->Pen()->Style(), psDash);
    EXPECT_EQ(range->Pen()->Mode(), pmMaskPenNot);
}

TEST_F(RulerOnForm, AssignCopiesEveryValueAndThePen) {
    TRulerTrack track(nullptr);
    SetOddValues(&track);
    ruler->SetTrack(&track);
    ExpectOddValues(ruler->Track());

    // A whole ruler is needed as the source here, because a range without an owner cannot take
    // ToTrack = true; for the track an owner-less object is enough.
    TZelkGraphicRuler other(nullptr);
    SetOddValues(other.Range());
    other.Range()->SetToTrack(false);
    ruler->SetRange(other.Range());
    ExpectOddValues(ruler->Range());
    EXPECT_FALSE(ruler->Range()->ToTrack());
    // The target holds false from the first copy, so the true below can come only from the second.
    other.Range()->SetToTrack(true);
    ruler->SetRange(other.Range());
    EXPECT_TRUE(ruler->Range()->ToTrack());
    EXPECT_EQ(rebuilds.count, 0);  // copies rebuild nothing
}

TEST_F(RulerOnForm, TrackAndRangeSurviveAStoredForm) {
    ruler->SetName("Ruler1");
    SetOddValues(ruler->Track());
    SetOddValues(ruler->Range());
    const std::string text = WriteComponent(ruler);
    // Starts from the defaults, so the odd values can reach it only through the text.
    TZelkGraphicRuler loaded(nullptr);
    ReadComponent(text, &loaded);
    ExpectOddValues(loaded.Track());
    ExpectOddValues(loaded.Range());
    EXPECT_TRUE(loaded.Range()->ToTrack());

    // A default ruler stores what its constructor sets apart from the stream defaults.
    TZelkGraphicRuler fresh(nullptr);
    fresh.SetName("Fresh");
    const std::string stored = WriteComponent(&fresh);
    for (const char* line : {"Track.Pen.Mode = pmNotXor", "Range.Pen.Color = 13132860", "Range.Pen.Mode = pmNotXor",
                             "Range.ToTrack = True"}) {
        EXPECT_NE(stored.find(line), std::string::npos) << line;
    }
    // A new track is visible, which is also the stream default, so the property is left out of the
    // text.
    EXPECT_EQ(stored.find("Track.Visible"), std::string::npos);
}

}  // namespace
