// Where a ruler dropped on a parent in a form designer goes, decided from the rulers already there.
// The ruler control and its Qt widget both place themselves by these rules.
#pragma once

#include <optional>

#include "ruler/RulerKind.h"

#pragma GCC visibility push(default)

// The first edge in the order top, left, right, bottom that no other ruler on the parent serves;
// none when all four are served. served(kind) is asked in that order and only until an edge is
// free, so a search that costs something runs no more often than it must.
template <class Served>
std::optional<TRulerKind> FirstFreeEdge(Served&& served) {
    for (const TRulerKind kind : {rkTop, rkLeft, rkRight, rkBottom}) {
        if (!served(kind)) return kind;
    }
    return std::nullopt;
}

// A ruler that takes the left edge widens the top ruler's start indent to its own width, so that
// the top scale begins where the left ruler ends.
inline bool WidensTopIndent(TRulerKind edge) { return edge == rkLeft; }

#pragma GCC visibility pop
