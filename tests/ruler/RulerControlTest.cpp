/*
 * Drives a ruler control through its defaults, setters, window messages and stored text, and
 * judges most of them by how often the ruler rebuilds. A handler on OnPaintLogical counts the
 * rebuilds, so a test does its setup, sets the count to zero, makes one call and reads the count.
 * Comparing the Buffer with the screen tells a rebuild, which redraws the Buffer, from a paint,
 * which only copies it. Fixture tests use a ruler with a parent form, while the plain tests build
 * their own to cover a ruler with no parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/controls/Messages.h"
#include "platform/core/Colors.h"
#include "platform/core/Streaming.h"
#include "ruler/RulerKindState.h"
#include "ruler/ZelkGraphicRuler.h"
#include "tests/ruler/RulerFixture.h"

namespace {

TEST(RulerConstruction, DefaultsAndOwnedObjects) {
    // Taken before the ruler exists. The inner block destroys the ruler before the second count,
    // so a pen, font or bitmap it fails to release shows up as a difference.
    const std::size_t gdi = GdiObjectCount();
    {
        TZelkGraphicRuler ruler(nullptr);
        int rebuilds = 0;
        ruler.SetOnPaintLogical([&](TObject*) { ++rebuilds; });
        EXPECT_EQ(ruler.Kind(), rkTop);
        EXPECT_EQ(ruler.Width(), 257);
        EXPECT_EQ(ruler.Height(), 21);
        EXPECT_EQ(ruler.Color(), 16768734);
        EXPECT_FALSE(ruler.ParentColor());
        EXPECT_EQ(ruler.ColorTo(), 16103305);
        EXPECT_EQ(ruler.StartPos(), 0.0);
        EXPECT_EQ(ruler.ScaleFactor(), 5.0);
        EXPECT_EQ(ruler.MinPixelsPerBigStep(), 50);
        EXPECT_EQ(ruler.Measure(), rmCm);
        EXPECT_EQ(ruler.MeasureFactor(), 2.54);
        EXPECT_EQ(ruler.MeasureText(), "cm");
        EXPECT_TRUE(ruler.MeasureVisible());
        EXPECT_FALSE(ruler.Opposite());
        EXPECT_EQ(ruler.IdentStart(), 0);
        EXPECT_EQ(ruler.IdentEnd(), 0);
        EXPECT_NE(dynamic_cast<THorizontalKind*>(ruler.KindPainter()), nullptr);
        EXPECT_EQ(ruler.KindPainter()->Ruler, &ruler);
        // The control already measures 257 by 21, yet its buffer is empty: the buffer gets its
        // size from the size message, not from the constructor.
        EXPECT_EQ(ruler.Buffer()->Width(), 0);
        EXPECT_EQ(ruler.Buffer()->Height(), 0);
        EXPECT_EQ(ruler.NumFont()->Height(), -9);
        EXPECT_EQ(ruler.NumFont()->Color(), 13132860);
        EXPECT_TRUE(ruler.Range()->ToTrack());
        EXPECT_FALSE(ruler.Range()->Enabled());
        // In this mode, drawing the same line twice puts the pixels beneath it back.
        EXPECT_EQ(ruler.Track()->Pen()->Mode(), pmNotXor);
        EXPECT_EQ(ruler.Range()->Pen()->Color(), 13132860);
        EXPECT_EQ(ruler.Steps()->LargeStep()->Length(), 7);
        // The handler was attached after construction, so this shows that reading the properties
        // rebuilds nothing; it says nothing about the constructor.
        EXPECT_EQ(rebuilds, 0);
    }
    EXPECT_EQ(GdiObjectCount(), gdi);
}

TEST_F(RulerOnForm, SizeMessageSizesTheBufferAndRebuildsOnce) {
    rebuilds.count = 0;
    ruler->SetBounds(0, 0, 300, 21);
    EXPECT_EQ(ruler->Buffer()->Width(), 300);
    EXPECT_EQ(ruler->Buffer()->Height(), 21);
    EXPECT_EQ(rebuilds.count, 1);
    rebuilds.count = 0;
    // The message packs the width in the low word and the height in the high word. It is sent
    // without SetBounds, so 40 by 30 can only come from the message.
    ruler->Perform(WM_SIZE, 0, 40 | (30 << 16));
    EXPECT_EQ(ruler->Buffer()->Width(), 40);
    EXPECT_EQ(ruler->Buffer()->Height(), 30);
    EXPECT_EQ(rebuilds.count, 1);
}

// Records the end pixel that each rebuild hands to DrawScale.
class TEndPixelSpy : public TZelkGraphicRuler {
public:
    using TZelkGraphicRuler::TZelkGraphicRuler;
    std::vector<std::int32_t> endPixels;
    void DrawScale(TCanvas* canvas, std::int32_t endPixel) override {
        endPixels.push_back(endPixel);
        // The base method must still run, or the scale would be missing from the rebuilt buffer.
        TZelkGraphicRuler::DrawScale(canvas, endPixel);
    }
};

TEST_F(RulerOnForm, EndPixelIsTheClientLengthLessTen) {
    // The form owns the spy and deletes it, so the test must not.
    auto* spy = new TEndPixelSpy(form.get());
    spy->SetParent(form.get());
    spy->SetBounds(0, 0, 300, 21);
    // Calling back() on an empty vector is undefined, so the test stops here if no rebuild was
    // recorded.
    ASSERT_FALSE(spy->endPixels.empty());
    EXPECT_EQ(spy->endPixels.back(), 290);
    spy->SetKind(rkLeft);
    // A vertical ruler measures along its height: 400 - 10 = 390. The list is not cleared, so
    // back() picks the latest rebuild.
    spy->SetBounds(0, 0, 21, 400);
    EXPECT_EQ(spy->endPixels.back(), 390);
}

TEST_F(RulerOnForm, EveryStoreAndRebuildWriteRebuildsAlsoForAnEqualValue) {
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"StartPos", [&] { ruler->SetStartPos(ruler->StartPos()); }},
        {"ScaleFactor", [&] { ruler->SetScaleFactor(ruler->ScaleFactor()); }},
        {"MinPixelsPerBigStep", [&] { ruler->SetMinPixelsPerBigStep(50); }},
        {"IdentStart", [&] { ruler->SetIdentStart(0); }},
        {"IdentEnd", [&] { ruler->SetIdentEnd(0); }},
        {"Opposite", [&] { ruler->SetOpposite(false); }},
        {"MeasureText", [&] { ruler->SetMeasureText("cm"); }},
        {"MeasureFactor", [&] { ruler->SetMeasureFactor(2.54); }},
        {"MeasureVisible", [&] { ruler->SetMeasureVisible(true); }},
        {"Measure", [&] { ruler->SetMeasure(rmCm); }},
        {"ColorTo", [&] { ruler->SetColorTo(ruler->ColorTo()); }},
        {"NumFont", [&] { TFont f; f.Assign(ruler->NumFont()); ruler->SetNumFont(&f); }},
    };
    // The writes repeat the value already stored, so a setter that began to skip equal values
    // would give 0 here. Measure also stores a factor and must still rebuild only once.
    for (const auto& [name, write] : writes) {
        rebuilds.count = 0;
        write();
        EXPECT_EQ(rebuilds.count, 1) << name;
    }
}

TEST_F(RulerOnForm, StyleChangesRebuildOncePerChangedValue) {
    rebuilds.count = 0;
    ruler->Steps()->LargeStep()->SetColor(0x0000FF);
    EXPECT_EQ(rebuilds.count, 1);
    ruler->Steps()->LargeStep()->SetColor(0x0000FF);
    EXPECT_EQ(rebuilds.count, 1);
    TRulerSteps other;
    other.SmallStep()->SetLength(3);
    other.MiddleStep()->SetOffset(1);
    ruler->SetSteps(&other);  // copies: large colour back to default, two more changes
    // The count still holds 1 from the colour change. The copy adds one for each of the three
    // values that differ, so 1 + 3 = 4, and equal values add nothing.
    EXPECT_EQ(rebuilds.count, 4);
    EXPECT_EQ(ruler->Steps()->SmallStep()->Length(), 3);
}

TEST_F(RulerOnForm, KindWriterComparesReplacesThePainterAndSwapsTheBounds) {
    // Left and Top differ from each other and from zero, so a swap that wrongly moved the ruler
    // would show below.
    ruler->SetBounds(5, 7, 257, 21);
    rebuilds.count = 0;
    ruler->SetKind(rkTop);
    EXPECT_EQ(rebuilds.count, 0);

    const TRulerKindState* before = ruler->KindPainter();
    ruler->SetKind(rkBottom);
    EXPECT_NE(ruler->KindPainter(), nullptr);
    EXPECT_NE(dynamic_cast<THorizontalKind*>(ruler->KindPainter()), nullptr);
    (void)before;
    EXPECT_EQ(ruler->Width(), 257);
    EXPECT_EQ(ruler->Height(), 21);

    ruler->SetKind(rkLeft);
    EXPECT_NE(dynamic_cast<TVerticalKind*>(ruler->KindPainter()), nullptr);
    EXPECT_EQ(ruler->KindPainter()->Ruler, ruler);
    EXPECT_EQ(ruler->Left(), 5);
    EXPECT_EQ(ruler->Top(), 7);
    EXPECT_EQ(ruler->Width(), 21);
    EXPECT_EQ(ruler->Height(), 257);

    // A form being loaded supplies width and height already stored for its kind, so SetKind must
    // not swap them again.
    ruler->SetComponentStateFlag(csLoading, true);
    ruler->SetKind(rkTop);
    ruler->SetComponentStateFlag(csLoading, false);
    EXPECT_EQ(ruler->Width(), 21);  // loading keeps the stored bounds
    EXPECT_EQ(ruler->Height(), 257);
}

TEST_F(RulerOnForm, MeasureSetsTheFactorAndLeavesTheCaption) {
    struct Row { TRulerMeasure measure; double factor; };
    // The order matters: rmCustom leaves the factor alone, so it expects the 25.4 that rmMm has
    // just set.
    const Row rows[] = {{rmMm, 25.4}, {rmCustom, 25.4}, {rmCm, 2.54}, {rmDm, 0.254}, {rmM, 0.0254},
                        {rmInch, 1.0}, {rmPixel, 0.0}, {static_cast<TRulerMeasure>(42), 0.0}};
    for (const Row& r : rows) {
        ruler->SetMeasure(r.measure);
        EXPECT_EQ(ruler->MeasureFactor(), r.factor) << int(r.measure);
        EXPECT_EQ(ruler->MeasureText(), "cm");
    }
    ruler->SetMeasure(rmInch);
    ruler->SetMeasureFactor(3.0);
    // Writing a factor by hand does not turn the measure into rmCustom.
    EXPECT_EQ(ruler->Measure(), rmInch);
}

TEST(RulerColor, RebuildsOnlyWithAParentAndVisible) {
    TForm form(nullptr);
    auto* ruler = new TZelkGraphicRuler(&form);
    TRebuildCounter rebuilds;
    rebuilds.Attach(ruler);
    ruler->SetColor(clRed);
    EXPECT_EQ(rebuilds.count, 0);  // no parent
    ruler->SetParent(&form);
    // Cleared because gaining a parent may itself rebuild, and only the colour write is to be
    // counted.
    rebuilds.count = 0;
    ruler->SetVisible(false);
    ruler->SetColor(clBlue);
    EXPECT_EQ(rebuilds.count, 0);  // not visible
    ruler->SetVisible(true);
    rebuilds.count = 0;
    ruler->SetColor(clGreen);
    EXPECT_EQ(rebuilds.count, 1);
    ruler->SetColor(clGreen);
    EXPECT_EQ(rebuilds.count, 1);  // no change, no notification
}

TEST_F(RulerOnForm, PaintPresentsWithoutRebuildingAndEraseAnswersOne) {
    ruler->SetBounds(0, 0, 300, 21);
    rebuilds.count = 0;
    // Spoil the screen copy, then ask for a paint: the buffer comes back, nothing is rebuilt.
    ruler->Canvas()->Pen()->SetColor(clBlack);
    ruler->Canvas()->MoveTo(0, 5);
    ruler->Canvas()->LineTo(300, 5);
    // The track line is drawn on the screen and not in the buffer, so it would make the two
    // differ.
    ruler->Track()->SetVisible(false);
    ruler->Refresh();
    EXPECT_EQ(rebuilds.count, 0);
    for (int x = 0; x < 300; x += 7) EXPECT_EQ(ScreenPixel(x, 5), BufferPixel(x, 5)) << x;

    const TColor before = ScreenPixel(3, 3);
    // Answering 1 tells Windows that the background is dealt with, so it does not erase it and
    // cause flicker. The unchanged pixel shows that the handler painted nothing.
    EXPECT_EQ(ruler->Perform(WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(ScreenPixel(3, 3), before);
}

TEST(RulerWithoutWindow, WritersRebuildIntoTheBufferAndPresentNothing) {
    TZelkGraphicRuler ruler(nullptr);
    TRebuildCounter rebuilds;
    rebuilds.Attach(&ruler);
    ruler.SetStartPos(12.5);
    ruler.SetKind(rkRight);
    // One rebuild per writer, even without a parent, which a colour change would need.
    EXPECT_EQ(rebuilds.count, 2);
    EXPECT_EQ(ruler.Buffer()->Width(), 0);
}

TEST_F(RulerOnForm, StoredFormRoundTripAndMeasureFactorLoadsBeforeMeasure) {
    ruler->SetName("Ruler1");
    // -12.25 has an exact binary form, so the later equality check is not blurred by rounding.
    ruler->SetStartPos(-12.25);
    ruler->SetIdentStart(21);
    ruler->SetOpposite(true);
    ruler->SetMeasureText("mm");
    ruler->SetKind(rkBottom);
    ruler->Track()->SetTrackLen(9);
    ruler->Range()->SetPosEnd(40);
    ruler->Steps()->MiddleStep()->SetLength(5);
    const std::string text = WriteComponent(ruler);
    EXPECT_NE(text.find("MeasureFactor = "), std::string::npos);
    // Properties load in text order and writing Measure sets the factor. If the factor came last,
    // it would override the one that belongs to a named measure.
    EXPECT_LT(text.find("MeasureFactor"), text.find("Measure = rmCm"));

    TZelkGraphicRuler copy(nullptr);
    ReadComponent(text, &copy);
    EXPECT_EQ(copy.StartPos(), -12.25);
    EXPECT_EQ(copy.IdentStart(), 21);
    EXPECT_TRUE(copy.Opposite());
    EXPECT_EQ(copy.MeasureText(), "mm");
    EXPECT_EQ(copy.Kind(), rkBottom);
    EXPECT_EQ(copy.Track()->TrackLen(), 9);
    EXPECT_EQ(copy.Range()->PosEnd(), 40);
    EXPECT_EQ(copy.Steps()->MiddleStep()->Length(), 5);
    // Comparing the whole text also catches a property that has no check of its own above.
    EXPECT_EQ(WriteComponent(&copy), text);

    struct Row { const char* measure; double expected; };
    // Both texts store 3.0. rmCm then replaces it with 2.54, while rmCustom keeps it.
    const Row rows[] = {{"rmCm", 2.54}, {"rmCustom", 3.0}};
    for (const Row& r : rows) {
        TZelkGraphicRuler loaded(nullptr);
        ReadComponent(std::string("object R: TZelkGraphicRuler\n  MeasureFactor = 3.0\n  Measure = ") + r.measure +
                          "\nend\n",
                      &loaded);
        EXPECT_EQ(loaded.MeasureFactor(), r.expected) << r.measure;
    }
}

TEST_F(RulerOnForm, RangeHandlerFromAFormReplacesTheHook) {
    int calls = 0;
    ruler->Range()->SetOnChange([&](TObject*) { ++calls; });
    ruler->Range()->SetPosStart(3);
    // Counts the form's handler only; whether the ruler still hears of the change is not tested.
    EXPECT_EQ(calls, 1);
}

}  // namespace
