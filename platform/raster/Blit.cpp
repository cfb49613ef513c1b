#include "platform/raster/Blit_p.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

__extension__ typedef __int128 TInt128;

// For each destination pixel in [visibleFrom, visibleTo) of the span [lo, lo + destLength), the
// source pixel whose centre is nearest to the mapped centre, or -1 outside [0, sourceSize).
std::vector<std::int64_t> NearestMap(std::int64_t lo, std::int64_t destLength, std::int64_t visibleFrom,
                                     std::int64_t visibleTo, std::int64_t srcLo, std::int64_t srcLength,
                                     bool mirrored, std::int64_t sourceSize) {
    std::vector<std::int64_t> map;
    map.reserve(static_cast<std::size_t>(visibleTo - visibleFrom));
    for (std::int64_t d = visibleFrom; d < visibleTo; ++d) {
        std::int64_t j = d - lo;
        if (mirrored) j = destLength - 1 - j;
        const TInt128 scaled = (TInt128{2} * j + 1) * srcLength / (TInt128{2} * destLength);
        const std::int64_t s = srcLo + static_cast<std::int64_t>(scaled);
        map.push_back(s >= 0 && s < sourceSize ? s : -1);
    }
    return map;
}

}  // namespace

void StretchBlit(TSurface& target, const TRect& clip, TRect64 dest, const TSurface& source, TRect64 src,
                 const TBlitRule& rule) {
    if (target.Empty() || source.Empty()) return;
    const bool mirrorX = (dest.Right < dest.Left) != (src.Right < src.Left);
    const bool mirrorY = (dest.Bottom < dest.Top) != (src.Bottom < src.Top);
    const TRect64 d = Ordered(dest), s = Ordered(src);
    if (IsEmpty(d) || IsEmpty(s)) return;
    const std::int64_t dl = d.Left, dr = d.Right, dt = d.Top, db = d.Bottom;
    const std::int64_t sl = s.Left, sr = s.Right, st = s.Top, sb = s.Bottom;

    const TRect64 visible = Intersect(d, Widened(clip));
    if (IsEmpty(visible)) return;
    const std::int64_t x0 = visible.Left, x1 = visible.Right, y0 = visible.Top, y1 = visible.Bottom;

    // Equal lengths without mirroring map pixel to pixel, which needs no table: the common plain
    // copy of a back buffer then allocates nothing.
    const bool plainX = !mirrorX && sr - sl == dr - dl;
    const bool plainY = !mirrorY && sb - st == db - dt;
    std::vector<std::int64_t> columns, rows;
    if (!plainX) columns = NearestMap(dl, dr - dl, x0, x1, sl, sr - sl, mirrorX, source.Width());
    if (!plainY) rows = NearestMap(dt, db - dt, y0, y1, st, sb - st, mirrorY, source.Height());

    // The mapped columns rise (or fall) with x, so those inside the source form one stretch.
    std::size_t from = 0, count = 0;
    std::int64_t firstColumn = 0;
    bool straight = true;
    if (plainX) {
        // Source column sl + (x - dl) lies in [0, width) for x in [dl - sl, dl - sl + width).
        const std::int64_t xa = std::max(x0, dl - sl);
        const std::int64_t xb = std::min(x1, dl - sl + source.Width());
        if (xa >= xb) return;
        from = static_cast<std::size_t>(xa - x0);
        count = static_cast<std::size_t>(xb - xa);
        firstColumn = sl + (xa - dl);
    } else {
        const auto firstValid = std::find_if(columns.begin(), columns.end(), [](std::int64_t c) { return c >= 0; });
        if (firstValid == columns.end()) return;
        const auto lastValid = std::find_if(firstValid, columns.end(), [](std::int64_t c) { return c < 0; });
        from = static_cast<std::size_t>(firstValid - columns.begin());
        count = static_cast<std::size_t>(lastValid - firstValid);
        firstColumn = *firstValid;
        straight = count == 1 || std::adjacent_find(firstValid, lastValid, [](std::int64_t a, std::int64_t b) {
                                     return b != a + 1;
                                 }) == lastValid;
    }
    const std::size_t rowCount = static_cast<std::size_t>(y1 - y0);
    // The source row of destination row y0 + r, or -1 outside the source.
    const auto sourceRow = [&](std::size_t r) -> std::int64_t {
        if (!plainY) return rows[r];
        const std::int64_t s = st + (y0 + static_cast<std::int64_t>(r) - dt);
        return s >= 0 && s < source.Height() ? s : -1;
    };

    // Copying within one surface reads from a snapshot, so overlapping rectangles see the old pixels.
    std::optional<TSurface> snapshot;
    if (&source == &target) snapshot.emplace(source);
    const TSurface& reader = snapshot ? *snapshot : source;

    // Whole rows that follow each other in both surfaces are one stretch of memory: the rule
    // works pixel by pixel, so they go to it as one run (a narrow, tall copy is then one call, not
    // one per row).
    const std::int64_t x = x0 + static_cast<std::int64_t>(from);
    const auto width = static_cast<std::int64_t>(count);
    if (straight && plainY && firstColumn == 0 && x == 0 && width == reader.Width() && width == target.Width()) {
        const std::int64_t first = sourceRow(0);
        if (first >= 0 && sourceRow(rowCount - 1) >= 0) {
            rule(target.Row(static_cast<int>(y0)), reader.Row(static_cast<int>(first)), count * rowCount);
            return;
        }
    }

    std::vector<std::uint8_t> gathered(straight ? 0 : count * 3);
    for (std::size_t r = 0; r < rowCount; ++r) {
        const std::int64_t row = sourceRow(r);
        if (row < 0) continue;
        const std::uint8_t* srcRow = reader.Row(static_cast<int>(row));
        const std::uint8_t* run = srcRow + firstColumn * 3;
        if (!straight) {
            for (std::size_t i = 0; i < count; ++i) std::memcpy(&gathered[i * 3], srcRow + columns[from + i] * 3, 3);
            run = gathered.data();
        }
        rule(target.Row(static_cast<int>(y0 + static_cast<std::int64_t>(r))) + x * 3, run, count);
    }
}
