// Design-time placement: a ruler given a parent while it is being designed picks its edge from
// the rulers already there; anywhere else setting the parent changes nothing but the parent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "ruler/ZelkGraphicRuler.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

class DesignedPanel : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 800, 600);
        panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(10, 10, 600, 400);
    }
    // A ruler as a designer drops it: new, default, in the designing state.
    TZelkGraphicRuler* NewDesigned() {
        auto* ruler = new TZelkGraphicRuler(form.get());
        ruler->SetComponentStateFlag(csDesigning, true);
        return ruler;
    }
    // A ruler of that kind already on `parent`, placed by a running program.
    TZelkGraphicRuler* Existing(TRulerKind kind, TWinControl* parent) {
        auto* ruler = new TZelkGraphicRuler(form.get());
        ruler->SetKind(kind);
        ruler->SetParent(parent);
        return ruler;
    }

    std::unique_ptr<TForm> form;
    TPanel* panel = nullptr;
};

struct Placed {
    TRulerKind kind;
    TAlign align;
    bool operator==(const Placed&) const = default;
};
void PrintTo(const Placed& p, std::ostream* os) { *os << "kind " << int(p.kind) << ", align " << int(p.align); }
Placed PlacedOf(const TZelkCustomGraphicRuler* r) { return Placed{r->Kind(), r->Align()}; }

TEST_F(DesignedPanel, FourRulersDroppedOneAfterAnotherFrameThePanel) {
    const Placed expected[] = {{rkTop, alTop}, {rkLeft, alLeft}, {rkRight, alRight}, {rkBottom, alBottom},
                               {rkTop, alNone}};
    std::vector<TZelkGraphicRuler*> rulers;
    for (const Placed& e : expected) {
        rulers.push_back(NewDesigned());
        rulers.back()->SetParent(panel);
        EXPECT_EQ(PlacedOf(rulers.back()), e) << "ruler " << rulers.size();
    }
    EXPECT_EQ(rulers[1]->Width(), 21);  // turned from 257 x 21
    EXPECT_EQ(rulers[0]->IdentStart(), 21);
    for (std::size_t i = 1; i < rulers.size(); ++i) EXPECT_EQ(rulers[i]->IdentStart(), 0) << i;
}

struct SiblingsRow {
    const char* Name;
    std::vector<TRulerKind> existing;  // rulers already on the panel, in the panel's order
    bool labelFirst;                   // a child that is not a ruler, ahead of them
    Placed placed;
    int widened;  // index of the existing ruler whose IdentStart becomes 21; -1: none
};

class DropOnto : public DesignedPanel, public ::testing::WithParamInterface<SiblingsRow> {};

TEST_P(DropOnto, PicksTheFirstMissingEdgeInTopLeftRightBottomOrder) {
    const SiblingsRow& row = GetParam();
    if (row.labelFirst) (new TLabel(form.get()))->SetParent(panel);
    std::vector<TZelkGraphicRuler*> existing;
    for (TRulerKind kind : row.existing) existing.push_back(Existing(kind, panel));
    // A top ruler elsewhere never counts.
    auto* otherPanel = new TPanel(form.get());
    otherPanel->SetParent(form.get());
    Existing(rkTop, otherPanel);

    TZelkGraphicRuler* dropped = NewDesigned();
    dropped->SetParent(panel);
    EXPECT_EQ(PlacedOf(dropped), row.placed);
    EXPECT_EQ(dropped->IdentStart(), 0);
    for (std::size_t i = 0; i < existing.size(); ++i) {
        EXPECT_EQ(existing[i]->IdentStart(), static_cast<int>(i) == row.widened ? 21 : 0) << "ruler " << i;
        EXPECT_EQ(existing[i]->Kind(), row.existing[i]) << "ruler " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Siblings, DropOnto,
    ::testing::Values(SiblingsRow{"EmptyPanel", {}, false, {rkTop, alTop}, -1},
                      SiblingsRow{"OnlyANonRuler", {}, true, {rkTop, alTop}, -1},
                      SiblingsRow{"LeftAndRightOnlyStillGetATop", {rkLeft, rkRight}, false, {rkTop, alTop}, -1},
                      SiblingsRow{"TopAndRightGetALeft", {rkRight, rkTop}, false, {rkLeft, alLeft}, 1},
                      SiblingsRow{"TwoTopsTheFirstIsWidened", {rkTop, rkTop}, true, {rkLeft, alLeft}, 0},
                      SiblingsRow{"TopLeftGetARight", {rkLeft, rkTop}, false, {rkRight, alRight}, -1},
                      SiblingsRow{"TopLeftRightGetABottom", {rkTop, rkRight, rkLeft}, false, {rkBottom, alBottom}, -1},
                      SiblingsRow{"AllFourLeaveItAlone", {rkBottom, rkTop, rkRight, rkLeft}, false, {rkTop, alNone},
                                  -1}),
    zelk_test::RowName{});

// A ruler already on the panel does not count itself: given the same parent again it stays the top.
TEST_F(DesignedPanel, NeverFindsItself) {
    TZelkGraphicRuler* ruler = NewDesigned();
    ruler->SetParent(panel);
    ruler->SetParent(panel);
    EXPECT_EQ(PlacedOf(ruler), (Placed{rkTop, alTop}));
    EXPECT_EQ(ruler->FindSiblingRuler(rkTop), nullptr);
}

struct QuietRow {
    const char* Name;
    bool designing;
    bool loading;
    bool clearParent;
};

class QuietParent : public DesignedPanel, public ::testing::WithParamInterface<QuietRow> {};

// Outside the designer, while loading, or when the parent is taken away, only the parent changes.
TEST_P(QuietParent, ChangesNothingButTheParent) {
    const QuietRow& row = GetParam();
    TZelkGraphicRuler* top = Existing(rkTop, panel);
    auto* ruler = new TZelkGraphicRuler(form.get());
    ruler->SetKind(rkRight);
    ruler->SetAlign(alNone);
    if (row.clearParent) ruler->SetParent(panel);
    ruler->SetComponentStateFlag(csDesigning, row.designing);
    ruler->SetComponentStateFlag(csLoading, row.loading);
    ruler->SetParent(row.clearParent ? nullptr : panel);
    EXPECT_EQ(ruler->Parent(), row.clearParent ? nullptr : panel);
    EXPECT_EQ(PlacedOf(ruler), (Placed{rkRight, alNone}));
    EXPECT_EQ(top->IdentStart(), 0);
}

INSTANTIATE_TEST_SUITE_P(States, QuietParent,
                         ::testing::Values(QuietRow{"RunningProgram", false, false, false},
                                           QuietRow{"LoadingInTheDesigner", true, true, false},
                                           QuietRow{"ParentCleared", true, false, true}),
                         zelk_test::RowName{});

}  // namespace
