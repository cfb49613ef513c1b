// Where a ruler dropped on a parent in a form designer goes, decided from the rulers already there.
// The ruler control and its Qt widget both place themselves by this one rule; each moves itself
// to the edge the way its own parent lays children out.
#pragma once

#include <optional>
#include <utility>

#include "platform/core/Classes.h"
#include "ruler/RulerKind.h"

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

// What a ruler dropped on a parent does there: the edge it takes, and whether it widens the top
// ruler's start indent.
struct TDesignerPlacement {
    TRulerKind Edge;
    bool WidensTopIndent;
};

// The placement of a ruler that has just been given a parent: none while it loads (the form says
// where it goes), in a running program, without a parent, or with all four edges served.
template <class Served>
std::optional<TDesignerPlacement> DesignerPlacement(TComponentState state, bool hasParent, Served&& served) {
    if (state.Contains(csLoading) || !state.Contains(csDesigning) || !hasParent) return std::nullopt;
    const std::optional<TRulerKind> edge = FirstFreeEdge(std::forward<Served>(served));
    if (!edge) return std::nullopt;
    return TDesignerPlacement{*edge, WidensTopIndent(*edge)};
}
