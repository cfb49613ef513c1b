/*
 * Draws the same ruler picture with cairo and Pango, as a second yardstick beside the QPainter
 * one. Each size has one TCairoPeer, kept by CairoPeers with its surfaces and fonts. Its Draw
 * paints the whole strip into buffer_, copies it to window_ and inverts the track line there, so
 * repeated calls start from a fresh picture and give the same result.
 */
#include "CairoPeer.h"

#include "PeerRulerPainter.h"
#include "PeerSizes.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

constexpr int kIdentStart = 21;
constexpr int kTrack = kIdentStart + 100;

// Cairo takes channels from 0 to 1, so 0xDE (222) becomes about 0.87.
void SetSource(cairo_t* cr, const TPeerColor& c) {
    cairo_set_source_rgb(cr, c.Red / 255.0, c.Green / 255.0, c.Blue / 255.0);
}

void SetStop(cairo_pattern_t* pattern, double offset, const TPeerColor& c) {
    cairo_pattern_add_color_stop_rgb(pattern, offset, c.Red / 255.0, c.Green / 255.0, c.Blue / 255.0);
}

// The gradient's direction and the filled rectangle are given separately: the strip blends across
// its thickness only, while the corner blends along its diagonal.
void FillGradient(cairo_t* cr, double x1, double y1, double x2, double y2, int width, int height) {
    cairo_pattern_t* blend = cairo_pattern_create_linear(0, 0, x2 - x1, y2 - y1);
    SetStop(blend, 0, kPeerFrom);
    SetStop(blend, 1, kPeerTo);
    cairo_set_source(cr, blend);
    cairo_rectangle(cr, x1, y1, width, height);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern; this drops only the one from the
    // create call.
    cairo_pattern_destroy(blend);
}

// The release function is part of the type, so the deleter carries no state and each C object is
// released by its matching call.
template <class T, void (*Free)(T*)>
struct TFree {
    void operator()(T* p) const { Free(p); }
};
using TSurfacePtr = std::unique_ptr<cairo_surface_t, TFree<cairo_surface_t, cairo_surface_destroy>>;
using TCairoPtr = std::unique_ptr<cairo_t, TFree<cairo_t, cairo_destroy>>;
using TFontPtr = std::unique_ptr<PangoFontDescription, TFree<PangoFontDescription, pango_font_description_free>>;
// g_object_unref takes an untyped pointer, which does not fit TFree's Free(T*), hence this typed
// wrapper.
void UnrefLayout(PangoLayout* layout) { g_object_unref(layout); }
using TLayoutPtr = std::unique_ptr<PangoLayout, TFree<PangoLayout, UnrefLayout>>;

TFontPtr SansOf(int pixels) {
    TFontPtr font(pango_font_description_from_string("Sans"));
    // An absolute size is in device units times PANGO_SCALE and so does not depend on the
    // resolution: 9 pixels are 9 * 1024 = 9216.
    pango_font_description_set_absolute_size(font.get(), pixels * PANGO_SCALE);
    return font;
}

class TCairoPeer {
public:
    // strip_ must stay declared before the surfaces, whose sizes are computed from it during
    // initialisation.
    TCairoPeer(int length, bool vertical)
        : strip_{length, vertical, false, kIdentStart},
          buffer_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, strip_.Width(), strip_.Height())),
          window_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, strip_.Width(), strip_.Height())),
          numbers_(SansOf(9)),
          caption_(SansOf(11)) {}

    void Draw() {
        const int width = strip_.Width();
        const int height = strip_.Height();
        {
            // The inner block ends this context before buffer_ becomes a source below.
            TCairoPtr cr(cairo_create(buffer_.get()));
            FillGradient(cr.get(), 0, 0, strip_.Vertical ? width : 0, strip_.Vertical ? 0 : height, width, height);
            DrawTicks(cr.get());
            DrawNumbers(cr.get());
            DrawCaption(cr.get());
            const int corner = strip_.IdentStart;
            FillGradient(cr.get(), 0, 0, corner, corner, strip_.Vertical ? width : corner,
                         strip_.Vertical ? corner : height);
        }
        TCairoPtr w(cairo_create(window_.get()));
        cairo_set_source_surface(w.get(), buffer_.get(), 0, 0);
        // SOURCE replaces the destination instead of blending over it, which also removes the line
        // the previous Draw inverted.
        cairo_set_operator(w.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(w.get());
        // Difference with white gives 1 minus the destination, an inversion: 0xDE becomes 0x21, as
        // in the QPainter peer.
        cairo_set_operator(w.get(), CAIRO_OPERATOR_DIFFERENCE);
        cairo_set_source_rgb(w.get(), 1, 1, 1);
        if (strip_.Vertical) {
            cairo_rectangle(w.get(), 0, kTrack, width, 1);
        } else {
            cairo_rectangle(w.get(), kTrack, 0, 1, height);
        }
        cairo_fill(w.get());
        // Drawing still pending must reach the pixels before they are accessed directly.
        cairo_surface_flush(window_.get());
        benchmark::DoNotOptimize(cairo_image_surface_get_data(window_.get()));
    }

private:
    // Every tick a one-pixel rectangle of one path, filled once.
    void DrawTicks(cairo_t* cr) const {
        // Rectangles on whole coordinates cover whole pixels, so the ticks come out sharp without
        // antialiased edges.
        WalkPeerScale(
            strip_,
            [&](int at, int from, int to) {
                // On an opposite strip the depths arrive reversed: 12 to 19 turns into 8 to 1,
                // giving low 1 and span 8. The + 1 is there because both end pixels are drawn.
                const int low = std::min(from, to);
                const int span = std::max(from, to) - low + 1;
                if (strip_.Vertical) {
                    cairo_rectangle(cr, low, at, span, 1);
                } else {
                    cairo_rectangle(cr, at, low, 1, span);
                }
            },
            [](int, int) {});
        // cairo_fill also clears the path, so no tick is left over to mix with the text drawn
        // next.
        SetSource(cr, kPeerInk);
        cairo_fill(cr);
    }

    // Text drawn with its baseline at (x, y), as the QPainter peer places it; turned a quarter
    // counter-clockwise on vertical rulers.
    void ShowText(cairo_t* cr, PangoLayout* layout, double x, double y) const {
        // Pango places a layout by its top edge, so the baseline's distance from the top,
        // converted from Pango units, is taken off to put the baseline itself at y.
        const double baseline = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
        cairo_save(cr);
        if (strip_.Vertical) {
            // After the turn the text's own downward direction points right on the strip, so
            // moving by -baseline puts the top of the text left of column x + 9 and its baseline
            // on it.
            cairo_translate(cr, x + 9, y);
            cairo_rotate(cr, -G_PI / 2);
            cairo_move_to(cr, 0, -baseline);
        } else {
            cairo_move_to(cr, x, y - baseline);
        }
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
    }

    void DrawNumbers(cairo_t* cr) const {
        // One layout serves all the numbers; only its text changes from one to the next.
        TLayoutPtr layout(pango_cairo_create_layout(cr));
        pango_layout_set_font_description(layout.get(), numbers_.get());
        SetSource(cr, kPeerInk);
        const int depth = PeerTextDepth(strip_);
        WalkPeerScale(
            strip_, [](int, int, int) {},
            [&](int at, int value) {
                // Sixteen bytes hold any 32-bit int with sign and terminator (12 at most), so the
                // returned length is the full text.
                char text[16];
                const int length = std::snprintf(text, sizeof text, "%d", value);
                pango_layout_set_text(layout.get(), text, length);
                if (strip_.Vertical) {
                    ShowText(cr, layout.get(), 1 + depth, at + 5);
                } else {
                    // Value 10 without scroll lies at 21 + 75 = 96, so its text starts at 91 with
                    // the baseline on row 10.
                    ShowText(cr, layout.get(), at - 5, 10 + depth);
                }
            });
    }

    void DrawCaption(cairo_t* cr) const {
        TLayoutPtr layout(pango_cairo_create_layout(cr));
        pango_layout_set_font_description(layout.get(), caption_.get());
        pango_layout_set_text(layout.get(), "cm", -1);
        cairo_set_source_rgb(cr, 0, 0, 0);
        const int depth = PeerTextDepth(strip_);
        if (strip_.Vertical) {
            ShowText(cr, layout.get(), 1 + depth, strip_.Height() - 3);
        } else {
            int advance = 0;
            // The width is known only once font and text are set; it places the caption's right
            // end 3 pixels before the strip's end.
            pango_layout_get_pixel_size(layout.get(), &advance, nullptr);
            ShowText(cr, layout.get(), strip_.Width() - advance - 3, 10 + depth);
        }
    }

    TPeerStrip strip_;
    TSurfacePtr buffer_;
    TSurfacePtr window_;
    TFontPtr numbers_;
    TFontPtr caption_;
};

TPeerSizes<TCairoPeer>& CairoPeers() {
    static TPeerSizes<TCairoPeer> peers;
    return peers;
}

}  // namespace

void DrawCairoRuler(std::int32_t length, bool vertical) { CairoPeers().Of(length, vertical).Draw(); }

// Measures on the first call for a size, drawing many times; later calls return the remembered
// figure.
double CairoPeerSeconds(std::int32_t length, bool vertical) { return CairoPeers().Seconds(length, vertical); }
