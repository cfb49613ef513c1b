/*
 * Checks that a TLabel with AutoSize on takes the measured extent of its caption as its size, and
 * that one with it off keeps the box it was given. Expected sizes come from CaptionExtent, which
 * measures in the label's own font, so they follow whatever font is in use. The parameterized
 * fixture starts each row from the same small box; the later tests cover a font change and a form
 * read from text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/graphics/Canvas.h"
#include "platform/Forms.h"
#include "platform/controls/StdCtrls.h"
#include "platform/core/Streaming.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

// What the caption measures in the label's font.
TSize CaptionExtent(TLabel& label, const std::string& caption) {
    TCanvas canvas;
    canvas.SetFont(label.Font());
    return canvas.TextExtent(caption);
}

struct TAutoSizeCase {
    const char* Name;
    bool AutoSize;
    TAlignment Alignment;
    const char* Caption;
};

class LabelAutoSize : public ::testing::TestWithParam<TAutoSizeCase> {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        label = new TLabel(form.get());
        label->SetParent(form.get());
        label->SetAutoSize(false);
        label->SetAlignment(GetParam().Alignment);
        // AutoSize is already off, so this box stays 30 by 5 until the test body decides. Its
        // right edge is 100 + 30 = 130, the edge a right-justified label has to keep.
        label->SetBounds(100, 40, 30, 5);
    }
    std::unique_ptr<TForm> form;
    TLabel* label = nullptr;
};

TEST_P(LabelAutoSize, FollowsTheCaptionFromTheAlignedEdge) {
    const TAutoSizeCase& c = GetParam();
    label->SetAutoSize(c.AutoSize);
    label->SetCaption(c.Caption);
    if (!c.AutoSize) {
        EXPECT_EQ(label->BoundsRect(), Rect(100, 40, 130, 45));
        return;
    }
    const std::string caption = c.Caption;
    // An empty caption still needs a line height, so a single space is measured for it; the
    // expected width is 0, not that of the space.
    const TSize extent = CaptionExtent(*label, caption.empty() ? " " : caption);
    const std::int32_t width = caption.empty() ? 0 : extent.cx;
    ASSERT_GT(extent.cy, 0);
    EXPECT_EQ(label->Height(), extent.cy);
    EXPECT_EQ(label->Width(), width);
    if (c.Alignment == taRightJustify) {
        // The label grows to the left here: Left moves while the right edge stays at 130. The
        // centred row takes the other branch and keeps Left at 100.
        EXPECT_EQ(label->Left() + label->Width(), 130);
    } else {
        EXPECT_EQ(label->Left(), 100);
    }
    EXPECT_EQ(label->Top(), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, LabelAutoSize,
    ::testing::Values(TAutoSizeCase{"Off", false, taLeftJustify, "Scale (%)"},
                      TAutoSizeCase{"LeftJustified", true, taLeftJustify, "Scale (%)"},
                      TAutoSizeCase{"RightJustified", true, taRightJustify, "A much longer caption"},
                      TAutoSizeCase{"Centred", true, taCenter, "Measure"},
                      TAutoSizeCase{"Empty", true, taLeftJustify, ""}),
    zelk_test::RowName{});

TEST(LabelAutoSizeFont, ABolderFontWidensTheLabel) {
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetCaption("Measure Text");
    const std::int32_t plain = label->Width();
    label->Font()->SetStyle({fsBold});
    label->Font()->SetHeight(-20);
    EXPECT_GT(label->Width(), plain);
    EXPECT_EQ(label->Width(), CaptionExtent(*label, "Measure Text").cx);
}

TEST(LabelAutoSizeForm, StoredSizeGivesWayToTheCaptionOnceLoaded) {
    TForm form(nullptr);
    ReadComponent(R"(object Form: TForm
  object Label1: TLabel
    Left = 248
    Top = 52
    Width = 5
    Height = 13
    Caption = 'Scale (%)'
  end
  object Label2: TLabel
    Left = 10
    Width = 5
    AutoSize = False
    Caption = 'Scale (%)'
  end
end
)",
                  &form);
    auto* sized = static_cast<TLabel*>(form.FindComponent("Label1"));
    auto* fixed = static_cast<TLabel*>(form.FindComponent("Label2"));
    EXPECT_EQ(sized->Left(), 248);
    // Label1 leaves AutoSize at its default, so the stored width of 5 gives way; Label2 stores
    // False and keeps its 5.
    EXPECT_EQ(sized->Width(), CaptionExtent(*sized, "Scale (%)").cx);
    EXPECT_EQ(fixed->Width(), 5);
    // True is the default and must not be written out.
    EXPECT_EQ(WriteComponent(&form).find("AutoSize = True"), std::string::npos);
    EXPECT_NE(WriteComponent(&form).find("AutoSize = False"), std::string::npos);
}

}  // namespace
