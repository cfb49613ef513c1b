/*
 * Places child rectangles by two separate rules. ArrangeAligned keeps four edges of a shrinking
 * free area: one pass per alignment collects its items, sorts them by SortKey and cuts a band off
 * the matching edge, so earlier bands decide what later ones get. AnchoredBounds needs no such
 * state and applies AnchorAxis once horizontally and once vertically.
 */
#include "platform/controls/AlignLayout.h"

#include <algorithm>
#include <array>

namespace {

std::int64_t Right(const TLayoutRect& r) { return r.Left + r.Width; }
std::int64_t Bottom(const TLayoutRect& r) { return r.Top + r.Height; }

// Ordering key of an item among the items of the same alignment (smaller goes first).
std::int64_t SortKey(const TAlignItem& item) {
    switch (item.Align) {
        case alTop: return item.Bounds.Top;
        // The sort is ascending, so negating the edge puts the lowest item first: bottoms at 100
        // and 80 give -100 and -80.
        case alBottom: return -Bottom(item.Bounds);
        case alLeft: return item.Bounds.Left;
        case alRight: return -Right(item.Bounds);
        default: return 0;
    }
}

// One axis of the anchoring rule: start and length along it.
void AnchorAxis(bool nearEdge, bool farEdge, std::int64_t& start, std::int64_t& length, std::int64_t baseParent,
                std::int64_t parent) {
    // With the near edge alone anchored, no branch below applies and start and length stay as they
    // were.
    const std::int64_t delta = parent - baseParent;
    if (nearEdge && farEdge) {
        length = std::max<std::int64_t>(length + delta, 0);
    } else if (farEdge) {
        start += delta;
    } else if (!nearEdge) {
        const std::int64_t centre = start + length / 2;
        // A start of 40 and length of 20 in a parent grown from 100 to 200 moves the centre from
        // 50 to 100, so the new start is 90. A base size of 0 gives no ratio, and the centre
        // stays.
        const std::int64_t moved = baseParent > 0 ? centre * parent / baseParent : centre;
        start = moved - length / 2;
    }
}

}  // namespace

void ArrangeAligned(std::vector<TAlignItem>& items, const TLayoutRect& client) {
    std::int64_t left = client.Left;
    std::int64_t top = client.Top;
    std::int64_t right = Right(client);
    std::int64_t bottom = Bottom(client);
    const auto span = [](std::int64_t from, std::int64_t to) { return std::max<std::int64_t>(to - from, 0); };

    constexpr std::array<TAlign, 5> kOrder{alTop, alBottom, alLeft, alRight, alClient};
    for (const TAlign align : kOrder) {
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].Align == align) order.push_back(i);
        // Indices are sorted instead of items, so the caller's list keeps its order.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return SortKey(items[a]) < SortKey(items[b]); });

        for (const std::size_t i : order) {
            TLayoutRect& r = items[i].Bounds;
            // A negative thickness would push the free edge outwards again, so it counts as 0.
            const std::int64_t w = std::max<std::int64_t>(r.Width, 0);
            const std::int64_t h = std::max<std::int64_t>(r.Height, 0);
            switch (align) {
                case alTop:
                    r = TLayoutRect{left, top, span(left, right), h};
                    top += h;
                    break;
                case alBottom:
                    r = TLayoutRect{left, bottom - h, span(left, right), h};
                    bottom -= h;
                    break;
                case alLeft:
                    r = TLayoutRect{left, top, w, span(top, bottom)};
                    left += w;
                    break;
                case alRight:
                    r = TLayoutRect{right - w, top, w, span(top, bottom)};
                    right -= w;
                    break;
                default:
                    // Nothing is taken from the free area here, so several alClient items get the
                    // same rectangle.
                    r = TLayoutRect{left, top, span(left, right), span(top, bottom)};
                    break;
            }
        }
    }
}

TLayoutRect AnchoredBounds(TAnchors anchors, const TLayoutRect& base, TSize baseParent, TSize parent) {
    TLayoutRect r = base;
    AnchorAxis(anchors.Contains(akLeft), anchors.Contains(akRight), r.Left, r.Width, baseParent.cx, parent.cx);
    AnchorAxis(anchors.Contains(akTop), anchors.Contains(akBottom), r.Top, r.Height, baseParent.cy, parent.cy);
    return r;
}
