/*
 * Builds small trees of TComponent objects and checks who deletes whom, how names are validated
 * and looked up, how state flags spread and which children a root lists; a second group checks the
 * edits, range checks and change events of TStrings. Components made with an owner are left for it
 * to delete, apart from one deleted by hand to watch it leave the list. TTracked writes its name
 * to a log as it dies, which turns deletion order into a list to compare, and TChild stores the
 * parent link that decides what a root lists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

using ::testing::ElementsAre;

// Records its destruction, so tests can see who deleted what and in which order.
class TTracked : public TComponent {
public:
    TTracked(TComponent* owner, std::string name, std::vector<std::string>* log) : TComponent(owner), log_(log) {
        SetName(name);
    }
    // Name() can still be read here because the base part is destroyed after this body. The log is
    // borrowed, so it has to outlive the component.
    ~TTracked() override { log_->push_back(Name()); }

private:
    std::vector<std::string>* log_;
};

// A component with a parent hook, the way controls have one.
class TChild : public TComponent {
public:
    using TComponent::TComponent;
    void SetParentComponent(TComponent* parent) override { parent_ = parent; }
    TComponent* GetParentComponent() const override { return parent_; }

private:
    TComponent* parent_ = nullptr;
};

// Lists direct components in list order; what those own in turn is not included.
std::vector<std::string> Names(TComponent* owner) {
    std::vector<std::string> names;
    for (int i = 0; i < owner->ComponentCount(); ++i) names.push_back(owner->Components(i)->Name());
    return names;
}

TEST(ComponentTest, DeletingAnOwnerDeletesItsComponentsLastCreatedFirst) {
    std::vector<std::string> log;
    auto* owner = new TTracked(nullptr, "Owner", &log);
    new TTracked(owner, "A", &log);
    auto* b = new TTracked(owner, "B", &log);
    new TTracked(b, "BChild", &log);
    new TTracked(owner, "C", &log);
    // BChild belongs to b, so the owner counts A, B and C.
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(b->Owner(), owner);

    delete owner;

    // Each destructor body logs before the base part deletes what that component owns.
    EXPECT_THAT(log, ElementsAre("Owner", "C", "B", "BChild", "A"));
}

TEST(ComponentTest, AComponentDeletedFirstLeavesItsOwnersList) {
    std::vector<std::string> log;
    // Declared after the log, so it is destroyed before it and a component it still owned could
    // log safely.
    TComponent owner(nullptr);
    new TTracked(&owner, "A", &log);
    auto* b = new TTracked(&owner, "B", &log);
    new TTracked(&owner, "C", &log);

    delete b;

    EXPECT_THAT(Names(&owner), ElementsAre("A", "C"));
    EXPECT_EQ(owner.FindComponent("B"), nullptr);
    // Empties the list while the owner itself lives on. The log already holds "B" from the delete
    // above, and the two that stayed follow in reverse order of creation.
    owner.DestroyComponents();
    EXPECT_THAT(log, ElementsAre("B", "C", "A"));
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(ComponentTest, ComponentsOutsideTheListRaise) {
    TComponent owner(nullptr);
    new TComponent(&owner);
    EXPECT_THROW(owner.Components(1), EComponentError);
    EXPECT_THROW(owner.Components(-1), EComponentError);
}

TEST(ComponentTest, FindComponentIgnoresCaseAndEmptyNames) {
    TComponent owner(nullptr);
    auto* panel = new TComponent(&owner);
    panel->SetName("Panel2");
    new TComponent(&owner);  // unnamed
    EXPECT_EQ(owner.FindComponent("panel2"), panel);
    EXPECT_EQ(owner.FindComponent("PANEL2"), panel);
    // The unnamed component does have an empty name, yet an empty search must not find it.
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    // The whole name has to match; a leading part of "Panel2" is not enough.
    EXPECT_EQ(owner.FindComponent("Panel"), nullptr);
}

struct TNameCase {
    const char* Name;
    const char* ComponentName;
    bool Valid;
};

class ComponentNameTest : public ::testing::TestWithParam<TNameCase> {};

TEST_P(ComponentNameTest, NamesAreIdentifiersUniqueWithinTheOwner) {
    TComponent owner(nullptr);
    (new TComponent(&owner))->SetName("Taken");
    auto* c = new TComponent(&owner);
    // Gives the component a valid name first, so a refused name can be seen to leave the old one
    // in place.
    c->SetName("Before");
    if (GetParam().Valid) {
        c->SetName(GetParam().ComponentName);
        EXPECT_EQ(c->Name(), GetParam().ComponentName);
    } else {
        EXPECT_THROW(c->SetName(GetParam().ComponentName), EComponentError);
        EXPECT_EQ(c->Name(), "Before");
    }
}

// An empty name is valid, so a component can go back to being unnamed. "TAKEN" collides with
// "Taken" because uniqueness ignores case. The non-ASCII literal is split before its last "e"
// because a hex escape takes in every hex digit that follows, and "e" is one.
INSTANTIATE_TEST_SUITE_P(Names, ComponentNameTest,
                         ::testing::Values(TNameCase{"Plain", "Label1", true}, TNameCase{"Underscore", "_x_2", true},
                                           TNameCase{"Empty", "", true}, TNameCase{"LeadingDigit", "1Label", false},
                                           TNameCase{"Space", "My Label", false}, TNameCase{"Dot", "a.b", false},
                                           TNameCase{"NonAscii",
                                                     "Gr\xc3\xb6\xc3\x9f"
                                                     "e",
                                                     false},
                                           TNameCase{"DuplicateOtherCase", "TAKEN", false}),
                         zelk_test::RowName{});

TEST(ComponentTest, NamesNeedNotBeUniqueWithoutAnOwner) {
    TComponent a(nullptr);
    TComponent b(nullptr);
    a.SetName("Same");
    b.SetName("Same");
    EXPECT_EQ(b.Name(), "Same");
}

TEST(ComponentTest, SetDesigningReachesOwnedComponentsOnlyWhenRecursive) {
    // Two levels of ownership, form to panel to label, so a recursion that stopped at direct
    // components would show at the label.
    TComponent form(nullptr);
    auto* panel = new TComponent(&form);
    auto* label = new TComponent(panel);

    form.SetDesigning(true, false);
    EXPECT_TRUE(form.ComponentState().Contains(csDesigning));
    EXPECT_FALSE(panel->ComponentState().Contains(csDesigning));

    // The second argument is left out here, which means recursive; clearing the flag below travels
    // down the same way.
    form.SetDesigning(true);
    EXPECT_TRUE(panel->ComponentState().Contains(csDesigning));
    EXPECT_TRUE(label->ComponentState().Contains(csDesigning));

    form.SetDesigning(false);
    EXPECT_FALSE(label->ComponentState().Contains(csDesigning));
}

TEST(ComponentTest, ComponentsPutIntoADesigningOwnerAreDesigning) {
    TComponent form(nullptr);
    form.SetDesigning(true);
    // The flag was set while the form owned nothing, so the new component must pick it up when it
    // joins its owner.
    auto* added = new TComponent(&form);
    EXPECT_TRUE(added->ComponentState().Contains(csDesigning));
    EXPECT_FALSE(added->ComponentState().Contains(csLoading));
}

TEST(ComponentTest, LoadedClearsOnlyTheLoadingState) {
    TComponent c(nullptr);
    c.SetDesigning(true);
    c.SetComponentStateFlag(csLoading, true);
    c.Loaded();
    EXPECT_FALSE(c.ComponentState().Contains(csLoading));
    EXPECT_TRUE(c.ComponentState().Contains(csDesigning));
}

TEST(ComponentTest, RootListsItsOwnedComponentsWithoutParentInCreationOrder) {
    TComponent root(nullptr);
    auto* a = new TChild(&root);
    auto* b = new TChild(&root);
    auto* c = new TChild(&root);
    auto* d = new TChild(&root);
    // Root still owns b, but b now has a parent, and that alone takes it out of root's list.
    b->SetParentComponent(a);
    (void)c;
    (void)d;

    std::vector<TComponent*> listed;
    root.GetChildren([&](TComponent* child) { listed.push_back(child); }, &root);
    EXPECT_THAT(listed, ElementsAre(a, c, d));

    // Another component lists nothing of its own, even for the same root.
    listed.clear();
    // b names a as its parent, but the base GetChildren does not go by that link from the parent's
    // side, so the list stays empty.
    a->GetChildren([&](TComponent* child) { listed.push_back(child); }, &root);
    EXPECT_TRUE(listed.empty());
}

TEST(ComponentTest, InsertComponentMovesOwnership) {
    TComponent first(nullptr);
    TComponent second(nullptr);
    auto* c = new TComponent(&first);
    // The component must leave the first list as it enters the second; if it stayed in both, both
    // owners would delete it at the end of the test.
    second.InsertComponent(c);
    EXPECT_EQ(c->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(second.ComponentCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// TStrings

TEST(StringsTest, EditsKeepOrderAndFireOnChangeOncePerEdit) {
    TStrings list;
    int changes = 0;
    list.SetOnChange([&](TObject* sender) {
        EXPECT_EQ(sender, &list);
        ++changes;
    });
    EXPECT_EQ(list.Add("b"), 0);
    EXPECT_EQ(list.Add("d"), 1);
    list.Insert(0, "a");
    list.Insert(2, "c");
    // An index equal to the count is allowed and appends: the list holds four items here.
    list.Insert(4, "e");
    EXPECT_THAT(list.Items(), ElementsAre("a", "b", "c", "d", "e"));
    list.Delete(1);
    list.SetStrings(0, "A");
    EXPECT_THAT(list.Items(), ElementsAre("A", "c", "d", "e"));
    EXPECT_EQ(list.IndexOf("d"), 2);
    // Unlike FindComponent, this search is case-sensitive.
    EXPECT_EQ(list.IndexOf("D"), -1);
    // Two adds, three inserts, one delete and one replacement make seven.
    EXPECT_EQ(changes, 7);
    list.Clear();
    // Clearing an empty list changes nothing, so two calls to Clear add just one to the count.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(changes, 8);
}

TEST(StringsTest, IndexesOutsideTheListRaise) {
    TStrings list;
    list.Add("only");
    EXPECT_THROW(list[1], EStringListError);
    EXPECT_THROW(list[-1], EStringListError);
    EXPECT_THROW(list.Delete(1), EStringListError);
    // With one item, 1 would still be a valid place to insert; 2 would leave a gap.
    EXPECT_THROW(list.Insert(2, "x"), EStringListError);
    EXPECT_THROW(list.SetStrings(-1, "x"), EStringListError);
    EXPECT_THAT(list.Items(), ElementsAre("only"));
}

TEST(StringsTest, AssignCopiesItemsAndRefusesOtherClasses) {
    TStrings source;
    source.Add("1");
    source.Add("10");
    TStrings target;
    target.Add("old");
    // Assign replaces the contents, so "old" is gone afterwards.
    target.Assign(&source);
    EXPECT_EQ(target, source);

    TPersistent other;
    // The refusal has to come before the target is emptied, since its items are compared again
    // below.
    EXPECT_THROW(target.Assign(&other), EConvertError);
    EXPECT_EQ(target, source);
}

}  // namespace
