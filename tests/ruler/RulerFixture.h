// A form with one ruler on it, as a program would have it, on the null host.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Forms.h"
#include "platform/graphics/Gdi.h"
#include "ruler/ZelkGraphicRuler.h"

// Counts the rebuilds of a ruler (OnPaintLogical fires once at the end of each).
struct TRebuildCounter {
    int count = 0;
    void Attach(TZelkCustomGraphicRuler* ruler) {
        ruler->SetOnPaintLogical([this](TObject*) { ++count; });
    }
};

class RulerOnForm : public ::testing::Test {
protected:
    void SetUp() override {
        Screen->SetPixelsPerInch(96);
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 1000, 700);
        ruler = new TZelkGraphicRuler(form.get());
        ruler->SetParent(form.get());
        rebuilds.Attach(ruler);
    }
    void TearDown() override {
        form.reset();
        EXPECT_EQ(GdiObjectCount(), gdiAtStart);
    }

    // The colour the control shows on screen at (x, y).
    TColor ScreenPixel(int x, int y) { return ruler->Canvas()->Pixels(x, y); }
    TColor BufferPixel(int x, int y) { return ruler->Buffer()->Canvas()->Pixels(x, y); }

    std::size_t gdiAtStart = GdiObjectCount();
    std::unique_ptr<TForm> form;
    TZelkGraphicRuler* ruler = nullptr;
    TRebuildCounter rebuilds;
};
