// The placement rules a parent applies to its children: edge-aligned stacking and anchoring.
// Pure functions over 64-bit rectangles, so that extreme bounds cannot overflow.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/controls/ControlTypes.h"
#include "platform/core/Types.h"

#pragma GCC visibility push(default)

struct TLayoutRect {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    friend bool operator==(const TLayoutRect&, const TLayoutRect&) = default;
};

struct TAlignItem {
    TAlign Align = alNone;
    TLayoutRect Bounds;
};

// Places the aligned items (in their parent's list order) inside client: alTop ones by Top, then
// alBottom ones by bottom edge descending, then alLeft by Left, alRight by right edge descending,
// each taking its edge of what is left, and alClient ones fill the rest. Ties keep list order.
// An edge item keeps its own thickness; sizes never go below 0. alNone items are left alone.
void ArrangeAligned(std::vector<TAlignItem>& items, const TLayoutRect& client);

// Bounds of an unaligned child whose bounds were base while the parent's client size was
// baseParent, now that it is parent: an edge in anchors keeps its distance; anchored on both
// sides the child stretches; on neither, its centre keeps its relative place.
TLayoutRect AnchoredBounds(TAnchors anchors, const TLayoutRect& base, TSize baseParent, TSize parent);

#pragma GCC visibility pop
