// Reading a ruler's ticks back from its Buffer: a plain background and one colour per tick style,
// so every pixel says which style painted it. Results are short strings ("S7 M37 L75") that a
// failing expectation prints readably.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/core/Colors.h"
#include "ruler/RulerKind.h"
#include "platform/core/SysUtils.h"
#include "ruler/ZelkCustomGraphicRuler.h"
#include "tests/ruler/RulerFixture.h"

constexpr TColor kPaper = clWhite;
constexpr TColor kLargeInk = 0x0000C0;
constexpr TColor kMiddleInk = 0x00A000;
constexpr TColor kSmallInk = 0xB00000;

// One background colour, one colour per tick style and no caption; the numbers keep NumFont's colour.
inline void MakeTicksReadable(TZelkCustomGraphicRuler* ruler) {
    ruler->Steps()->LargeStep()->SetColor(kLargeInk);
    ruler->Steps()->MiddleStep()->SetColor(kMiddleInk);
    ruler->Steps()->SmallStep()->SetColor(kSmallInk);
    ruler->SetColorTo(kPaper);
    ruler->SetColor(kPaper);
    ruler->SetMeasureVisible(false);
}

inline char InkLetter(TColor c) {
    switch (c) {
        case kLargeInk: return 'L';
        case kMiddleInk: return 'M';
        case kSmallInk: return 'S';
        case kPaper: return '.';
        default: return '?';
    }
}

// The Buffer's pixel at `along` pixels along the ruler and `across` pixels across it.
inline TColor RulerPixel(TZelkCustomGraphicRuler* ruler, int along, int across) {
    TCanvas* canvas = ruler->Buffer()->Canvas();
    return IsVerticalKind(ruler->Kind()) ? canvas->Pixels(across, along) : canvas->Pixels(along, across);
}

inline int RulerLength(TZelkCustomGraphicRuler* ruler) {
    return IsVerticalKind(ruler->Kind()) ? ruler->Buffer()->Height() : ruler->Buffer()->Width();
}
inline int RulerThickness(TZelkCustomGraphicRuler* ruler) {
    return IsVerticalKind(ruler->Kind()) ? ruler->Buffer()->Width() : ruler->Buffer()->Height();
}

// Every pixel along the line `across` that is not background, as its letter and position.
inline std::string TicksAlong(TZelkCustomGraphicRuler* ruler, int across) {
    std::string found;
    for (int p = 0; p < RulerLength(ruler); ++p) {
        const char letter = InkLetter(RulerPixel(ruler, p, across));
        if (letter == '.') continue;
        if (!found.empty()) found += ' ';
        found += letter + std::to_string(p);
    }
    return found;
}

// The runs of tick colours across the ruler at `along`, as "L12-18"; other colours are skipped.
inline std::string TicksAcross(TZelkCustomGraphicRuler* ruler, int along) {
    std::string runs;
    const int thickness = RulerThickness(ruler);
    for (int q = 0; q < thickness;) {
        const char letter = InkLetter(RulerPixel(ruler, along, q));
        if (letter == '.' || letter == '?') {
            ++q;
            continue;
        }
        int end = q;
        while (end + 1 < thickness && InkLetter(RulerPixel(ruler, along, end + 1)) == letter) ++end;
        if (!runs.empty()) runs += ' ';
        runs += letter + std::to_string(q) + "-" + std::to_string(end);
        q = end + 1;
    }
    return runs;
}

// How many pixels of the whole Buffer are not background.
inline int InkedPixels(TZelkCustomGraphicRuler* ruler) {
    int count = 0;
    for (int y = 0; y < ruler->Buffer()->Height(); ++y)
        for (int x = 0; x < ruler->Buffer()->Width(); ++x)
            if (ruler->Buffer()->Canvas()->Pixels(x, y) != kPaper) ++count;
    return count;
}

// A ruler on a form whose ticks can be read back; numbers use a decimal point.
class ScaleOnForm : public RulerOnForm {
protected:
    void SetUp() override {
        RulerOnForm::SetUp();
        SetDecimalSeparator('.');
    }
    void TearDown() override {
        SetDecimalSeparator(savedSeparator);
        RulerOnForm::TearDown();
    }
    // A ruler of that kind, `length` along and 21 across, with readable tick colours.
    void Place(TRulerKind kind, int length) {
        ruler->SetKind(kind);
        if (IsVerticalKind(kind)) {
            ruler->SetBounds(0, 0, 21, length);
        } else {
            ruler->SetBounds(0, 0, length, 21);
        }
        MakeTicksReadable(ruler);
    }

    const char savedSeparator = DecimalSeparator();
};
