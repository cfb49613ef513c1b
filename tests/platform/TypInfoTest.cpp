/*
 * Builds class tables for a small family of test components and reads them back to check how
 * properties, events, methods and fields are described and when a value is stored. The classes
 * supply accessors, builder chains tie those accessors to names, and the tests look tables up by
 * name, type or object. Registration happens during static initialization, so the tables exist
 * before the first test runs. The deliberately inconsistent tables stay quiet until their
 * properties are asked for. A second group checks the tables of TPen, TBrush and TFont, comparing
 * newly made objects with the properties expected to be stored.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/ClassBuilder.h"
#include "platform/core/Colors.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/GraphicsInfo.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

enum TInfoShape : std::uint8_t { shRound, shSquare, shStar };
// Pairs each value with its identifier for the builder's Enum call. A value added to the enum
// needs an entry here as well to have a name.
constexpr TEnumName<TInfoShape> InfoShapeNames[] = {{shRound, "shRound"}, {shSquare, "shSquare"}, {shStar, "shStar"}};
enum TInfoSide : std::uint8_t { sdLeft, sdTop, sdRight };
constexpr TEnumName<TInfoSide> InfoSideNames[] = {{sdLeft, "sdLeft"}, {sdTop, "sdTop"}, {sdRight, "sdRight"}};
using TInfoSides = TSet<TInfoSide>;

// Like a control: declares some properties available for descendants to publish.
class TInfoBase : public TComponent {
public:
    using TComponent::TComponent;
    std::int32_t Left() const { return left_; }
    void SetLeft(std::int32_t v) { left_ = v; }
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v; }
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v) { parentColor_ = v; }
    // Stored predicate for Color. While the parent's colour is in use it answers false, which
    // keeps Color out of the stored values even when it differs from the default.
    bool IsColorStored() const { return !parentColor_; }
    TInfoShape Align() const { return align_; }
    void SetAlign(TInfoShape v) { align_ = v; }
    TInfoSides Anchors() const { return anchors_; }
    void SetAnchors(TInfoSides v) { anchors_ = v; }

private:
    std::int32_t left_ = 0;
    // The initial values of color_, align_ and anchors_ repeat the defaults given in the TInfoBase
    // registration. The rows that expect an untouched Align or Anchors not to be stored depend on
    // this match, so change both places together.
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    TInfoShape align_ = shRound;
    TInfoSides anchors_{sdLeft, sdTop};
};

// Publishes what TInfoBase merely made available and adds one property of nearly every kind. Color
// is republished with clWhite as default, yet the field still starts as clBtnFace, so a new widget
// is not at its published default for Color.
class TInfoWidget : public TInfoBase {
public:
    using TInfoBase::TInfoBase;
    double Scale() const { return scale_; }
    void SetScale(double v) { scale_ = v; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v) { caption_ = v; }
    bool Flag() const { return flag_; }
    void SetFlag(bool v) { flag_ = v; }
    TStrings* Items() { return &items_; }
    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent v) { onClick_ = std::move(v); }
    // The widget keeps ownership; callers borrow the pointer for as long as the widget lives. The
    // same holds for Items, which points at a member.
    TPen* Pen() const { return pen_.get(); }

private:
    double scale_ = 0;
    std::string caption_;
    // Starts at true to agree with the default passed to Boolean in the registration.
    bool flag_ = true;
    TStrings items_;
    TNotifyEvent onClick_;
    std::unique_ptr<TPen> pen_ = std::make_unique<TPen>();
};

// Registered under no table of its own.
class TInfoUnregistered : public TInfoWidget {
public:
    using TInfoWidget::TInfoWidget;
};

// Plays the root object: its methods become event handlers and its field receives a component. The
// two vectors record calls so that tests can see who was called and with what.
class TInfoForm : public TInfoBase {
public:
    using TInfoBase::TInfoBase;
    void Clicked(TObject* sender) { clickedBy.push_back(sender); }
    // Packs both coordinates into one number so that swapped arguments show: 3 and 4 give 3004,
    // the other way round 4003.
    void Moved(TObject*, int x, int y) { moves.push_back(x * 1000 + y); }

    // Points to the widget without owning it; the test that fills it keeps the widget on its own
    // stack.
    TInfoWidget* Widget1 = nullptr;
    std::vector<TObject*> clickedBy;
    std::vector<int> moves;
};

// Persistent but no component, which makes it the case of a registered class that cannot be
// created through its table.
class TInfoPlain : public TPersistent {};
// This class and the next two are each registered with one contradiction, and they are separate
// types so that every mistake has a table to itself.
class TInfoBadPublish : public TInfoBase {
public:
    using TInfoBase::TInfoBase;
};
class TInfoBadTwice : public TInfoBase {
public:
    using TInfoBase::TInfoBase;
};
class TInfoBadDefault : public TInfoBase {
public:
    using TInfoBase::TInfoBase;
};

void RegisterInfoClasses() {
    // Available, Stored and Default act on the property declared just before them, so their
    // position in the chain matters. Here Align and Anchors become available without being
    // published, and Stored belongs to Color.
    TClassBuilder<TInfoBase, TComponent>("TInfoBase")
        .Integer("Left", &TInfoBase::Left, &TInfoBase::SetLeft)
        .Enum("Align", &TInfoBase::Align, &TInfoBase::SetAlign, InfoShapeNames, shRound)
        .Available()
        .Set("Anchors", &TInfoBase::Anchors, &TInfoBase::SetAnchors, InfoSideNames, TInfoSides{sdLeft, sdTop})
        .Available()
        .Color("Color", &TInfoBase::Color, &TInfoBase::SetColor, clBtnFace)
        .Stored(&TInfoBase::IsColorStored);
    // The order of the calls is the order in which new properties are listed, with Publish taking
    // its turn among them: Scale, Anchors, Caption, Align and so on. Color is the exception, since
    // the ancestor already published it and it keeps its inherited place. The closing Default
    // applies to Color.
    TClassBuilder<TInfoWidget, TInfoBase>("TInfoWidget")
        .Double("Scale", &TInfoWidget::Scale, &TInfoWidget::SetScale)
        .Publish("Anchors")
        .String("Caption", &TInfoWidget::Caption, &TInfoWidget::SetCaption)
        .Publish("Align")
        .Boolean("Flag", &TInfoWidget::Flag, &TInfoWidget::SetFlag, true)
        .Strings("Items", &TInfoWidget::Items)
        .Event("OnClick", &TInfoWidget::OnClick, &TInfoWidget::SetOnClick)
        .Object("Pen", &TInfoWidget::Pen)
        .Publish("Color")
        .Default(clWhite);
    // The signature of each method decides its event type: Clicked fits a TNotifyEvent, while
    // Moved with its two extra integers does not.
    TClassBuilder<TInfoForm, TInfoBase>("TInfoForm")
        .Field("Widget1", &TInfoForm::Widget1)
        .Method("Clicked", &TInfoForm::Clicked)
        .Method("Moved", &TInfoForm::Moved);
    TClassBuilder<TInfoPlain, TPersistent>("TInfoPlain");
    // No ancestor declares a Width to publish. Like the two mistakes below, this must not throw
    // here: an exception leaving static initialization would terminate the program before any test
    // ran.
    TClassBuilder<TInfoBadPublish, TInfoBase>("TInfoBadPublish").Publish("Width");
    // Differs from the inherited Left in case alone, and names are compared without regard to
    // case, so this declares the same property twice.
    TClassBuilder<TInfoBadTwice, TInfoBase>("TInfoBadTwice").Integer("left", &TInfoBase::Left, &TInfoBase::SetLeft);
    // The default is given as text where Align needs an enum value; that the text spells a known
    // identifier does not help.
    TClassBuilder<TInfoBadDefault, TInfoBase>("TInfoBadDefault").Publish("Align").Default("shStar");
}

// The comma operator runs the registration for its effect and then yields true, giving the
// variable an initializer that triggers the call at program start.
const bool registered = (RegisterInfoClasses(), true);

// Copies the names in table order, so a result stays as it was even if a table is touched later.
std::vector<std::string> PropNames(const TClassInfo& info) {
    std::vector<std::string> names;
    for (const TPropInfo& p : info.Properties()) names.push_back(p.Name);
    return names;
}

// Turns a missing table into an exception carrying the name, which lets tests dereference the
// result without a null check of their own.
const TClassInfo& InfoOf(std::string_view name) {
    const TClassInfo* info = FindClassInfo(name);
    if (info == nullptr) throw Exception("no table for " + std::string(name));
    return *info;
}

TEST(TypInfoTest, PropertiesComeInheritedFirstAndAvailableOnesWherePublished) {
    ASSERT_TRUE(registered);
    EXPECT_THAT(PropNames(InfoOf("TInfoBase")), ElementsAre("Name", "Tag", "Left", "Color"));
    EXPECT_THAT(PropNames(InfoOf("TInfoWidget")), ElementsAre("Name", "Tag", "Left", "Color", "Scale", "Anchors",
                                                              "Caption", "Align", "Flag", "Items", "OnClick", "Pen"));
    // A property that is merely available cannot be found on the class that declared it, though
    // the descendant that publishes it does find it.
    EXPECT_EQ(InfoOf("TInfoBase").FindProperty("Align"), nullptr);
    ASSERT_NE(InfoOf("TInfoWidget").FindProperty("align"), nullptr);
}

TEST(TypInfoTest, RepublishingKeepsThePlaceAndTakesTheNewDefault) {
    TInfoWidget widget(nullptr);
    TInfoBase base(nullptr);
    widget.SetColor(clWhite);
    base.SetColor(clWhite);
    // The same white gives opposite answers: it equals the widget's new default but differs from
    // the base's clBtnFace.
    EXPECT_FALSE(IsStoredProp(*InfoOf("TInfoWidget").FindProperty("Color"), &widget));
    EXPECT_TRUE(IsStoredProp(*InfoOf("TInfoBase").FindProperty("Color"), &base));
    // The stored predicate declared by the ancestor still holds.
    widget.SetColor(clRed);
    // Red is off the default and would be stored on that ground alone; the predicate turning false
    // is what prevents it.
    widget.SetParentColor(true);
    EXPECT_FALSE(IsStoredProp(*InfoOf("TInfoWidget").FindProperty("Color"), &widget));
}

struct TStoredCase {
    const char* Name;
    const char* Property;
    // Runs on a freshly constructed widget before the check. An empty lambda therefore tests the
    // state left by the constructor.
    std::function<void(TInfoWidget&)> Setup;
    bool Stored;
};

class StreamDefaultTest : public ::testing::TestWithParam<TStoredCase> {};

TEST_P(StreamDefaultTest, DecidesWhetherAValueIsStored) {
    TInfoWidget widget(nullptr);
    GetParam().Setup(widget);
    const TPropInfo* prop = InfoOf("TInfoWidget").FindProperty(GetParam().Property);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(IsStoredProp(*prop, &widget), GetParam().Stored);
}

// Rows probe the edges of each kind. Left has no default, so even 0 is stored. Scale is stored for
// -0.0, which compares equal to 0.0, and for 5e-324, the smallest positive double, so neither a
// plain comparison nor a tolerance would do. One added line is enough to store Items. For events
// the method name decides: a handler without a name is not stored although it is set. Name is not
// stored even after being given a value.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StreamDefaultTest,
    ::testing::Values(
        TStoredCase{"IntegerWithoutDefaultAtZero", "Left", [](TInfoWidget&) {}, true},
        TStoredCase{"IntegerAtItsDefault", "Tag", [](TInfoWidget&) {}, false},
        TStoredCase{"IntegerOffItsDefault", "Tag", [](TInfoWidget& w) { w.SetTag(-1); }, true},
        TStoredCase{"DoubleZero", "Scale", [](TInfoWidget& w) { w.SetScale(0.0); }, false},
        TStoredCase{"DoubleNegativeZero", "Scale", [](TInfoWidget& w) { w.SetScale(-0.0); }, true},
        TStoredCase{"DoubleTiny", "Scale", [](TInfoWidget& w) { w.SetScale(5e-324); }, true},
        TStoredCase{"TextEmpty", "Caption", [](TInfoWidget&) {}, false},
        TStoredCase{"TextSet", "Caption", [](TInfoWidget& w) { w.SetCaption(" "); }, true},
        TStoredCase{"BooleanAtDefault", "Flag", [](TInfoWidget& w) { w.SetFlag(true); }, false},
        TStoredCase{"BooleanOffDefault", "Flag", [](TInfoWidget& w) { w.SetFlag(false); }, true},
        TStoredCase{"EnumAtDefault", "Align", [](TInfoWidget&) {}, false},
        TStoredCase{"EnumOffDefault", "Align", [](TInfoWidget& w) { w.SetAlign(shStar); }, true},
        TStoredCase{"SetAtDefault", "Anchors", [](TInfoWidget&) {}, false},
        TStoredCase{"SetEmpty", "Anchors", [](TInfoWidget& w) { w.SetAnchors({}); }, true},
        TStoredCase{"SetSuperset", "Anchors",
                    [](TInfoWidget& w) {
                        // Contains the whole default plus sdRight, so a test for inclusion instead
                        // of equality would wrongly treat it as the default.
                        w.SetAnchors({sdLeft, sdTop, sdRight});
                    },
                    true},
        TStoredCase{"ColorFromParent", "Color",
                    [](TInfoWidget& w) {
                        w.SetColor(clRed);
                        // The one difference from the ColorOwn row, which sets the same red and
                        // expects it to be stored.
                        w.SetParentColor(true);
                    },
                    false},
        TStoredCase{"ColorOwn", "Color", [](TInfoWidget& w) { w.SetColor(clRed); }, true},
        TStoredCase{"StringsEmpty", "Items", [](TInfoWidget&) {}, false},
        TStoredCase{"StringsOneEmptyItem", "Items", [](TInfoWidget& w) { w.Items()->Add(""); }, true},
        TStoredCase{"EventUnset", "OnClick", [](TInfoWidget&) {}, false},
        TStoredCase{"EventWithoutName", "OnClick", [](TInfoWidget& w) { w.SetOnClick([](TObject*) {}); }, false},
        TStoredCase{"EventNamed", "OnClick",
                    [](TInfoWidget& w) { w.SetOnClick(TNotifyEvent([](TObject*) {}).Named("Clicked")); }, true},
        TStoredCase{"NameNever", "Name", [](TInfoWidget& w) { w.SetName("Widget1"); }, false}),
    zelk_test::RowName{});

TEST(TypInfoTest, OrdinalAccessorsGoThroughTheTypedWriters) {
    TInfoWidget widget(nullptr);
    const TClassInfo& info = InfoOf("TInfoWidget");
    info.FindProperty("Align")->SetOrdinal(&widget, shSquare);
    // A set travels through the ordinal interface as its bit mask, widened to 64 bits.
    info.FindProperty("Anchors")->SetOrdinal(&widget, static_cast<std::int64_t>(TInfoSides{sdRight}.Mask()));
    EXPECT_EQ(widget.Align(), shSquare);
    EXPECT_EQ(widget.Anchors(), TInfoSides{sdRight});
    EXPECT_EQ(info.FindProperty("Pen")->GetObject(&widget), widget.Pen());
    // Without a narrower range declared, the limits are those of the accessor's 32-bit type.
    EXPECT_EQ(info.FindProperty("Left")->Ordinal().MinValue, INT32_MIN);
    EXPECT_EQ(info.FindProperty("Left")->Ordinal().MaxValue, INT32_MAX);
}

TEST(TypInfoTest, RegistryFindsTablesByNameIgnoringCaseAndByObject) {
    TInfoWidget widget(nullptr);
    const TClassInfo* byName = FindClassInfo("tinfowidget");
    ASSERT_NE(byName, nullptr);
    // Compares addresses: looking up by object and by name must lead to the same table, not to an
    // equal copy.
    EXPECT_EQ(&ClassInfoOf(widget), byName);
    EXPECT_TRUE(byName->InheritsFrom(InfoOf("TComponent")));
    EXPECT_FALSE(InfoOf("TInfoBase").InheritsFrom(*byName));
    EXPECT_EQ(FindClassInfo("TInfoNothing"), nullptr);

    TInfoUnregistered unregistered(nullptr);
    // An object of an unregistered class does not fall back to the table of its registered
    // ancestor. Lookup by object throws, whereas lookup by name returns null.
    EXPECT_THROW(ClassInfoOf(unregistered), Exception);
}

TEST(TypInfoTest, ASecondDeclarationOfARegisteredClassChangesNothing) {
    const auto before = PropNames(InfoOf("TInfoForm"));
    // The chain runs without an exception, but Extra must not show up in the table already
    // registered.
    TClassBuilder<TInfoForm, TInfoBase>("TInfoForm").Integer("Extra", &TInfoForm::Left, &TInfoForm::SetLeft);
    EXPECT_EQ(PropNames(InfoOf("TInfoForm")), before);
}

TEST(TypInfoTest, AnotherClassUnderARegisteredNameIsRefused) {
    // The inner parentheses are needed because the preprocessor would otherwise split the macro
    // arguments at the comma between the template arguments.
    EXPECT_THROW((TClassBuilder<TInfoUnregistered, TInfoWidget>("TInfoWidget")), Exception);
    // The refused attempt must leave no entry under the type either; the registry test relies on
    // this class having no table.
    EXPECT_EQ(FindClassInfo(std::type_index(typeid(TInfoUnregistered))), nullptr);
}

TEST(TypInfoTest, FactoriesCreateOwnedComponentsOnly) {
    TComponent owner(nullptr);
    TComponent* made = InfoOf("TInfoWidget").Create(&owner);
    EXPECT_NE(dynamic_cast<TInfoWidget*>(made), nullptr);
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_FALSE(InfoOf("TInfoPlain").CanCreate());
    EXPECT_THROW(InfoOf("TInfoPlain").Create(&owner), Exception);
    // One component, not two: the failed creation of TInfoPlain leaves nothing behind in the
    // owner.
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(TypInfoTest, PublishedMethodsMakeNamedEventsBoundToTheRoot) {
    TInfoForm form(nullptr);
    TInfoWidget widget(nullptr);
    const TClassInfo& info = InfoOf("TInfoForm");
    const TMethodInfo* clicked = info.FindMethod("clicked");
    ASSERT_NE(clicked, nullptr);
    const TPropInfo* onClick = InfoOf("TInfoWidget").FindProperty("OnClick");
    // Event types are compared before binding, which is how a method with the wrong signature can
    // be told apart without calling it.
    EXPECT_EQ(clicked->EventType, onClick->As<TEventAccess>().Type);
    EXPECT_NE(info.FindMethod("Moved")->EventType, onClick->As<TEventAccess>().Type);
    EXPECT_EQ(info.FindMethod("Nothing"), nullptr);

    // The event is bound to the form but set on the widget, so the form records the call while the
    // sender is the widget.
    onClick->As<TEventAccess>().Set(&widget, clicked->MakeEvent(&form));
    widget.OnClick()(&widget);
    EXPECT_THAT(form.clickedBy, ElementsAre(&widget));
    // Gives the registered spelling, although the method was looked up in lower case.
    EXPECT_EQ(onClick->As<TEventAccess>().MethodName(&widget), "Clicked");

    // The cast needs the exact event type; any other would throw std::bad_any_cast.
    const auto moved = std::any_cast<TEvent<TObject*, int, int>>(info.FindMethod("Moved")->MakeEvent(&form));
    moved(&widget, 3, 4);
    EXPECT_THAT(form.moves, ElementsAre(3004));
}

TEST(TypInfoTest, FieldsAcceptOnlyTheirClass) {
    TInfoForm form(nullptr);
    TInfoWidget widget(nullptr);
    TInfoBase other(nullptr);
    const TFieldInfo* field = InfoOf("TInfoForm").FindField("WIDGET1");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->Set(&form, &widget));
    EXPECT_EQ(form.Widget1, &widget);
    // The object is of the field's ancestor class, which is not enough. Refusal is reported by the
    // return value and leaves the earlier pointer in place, while null is accepted and clears the
    // field.
    EXPECT_FALSE(field->Set(&form, &other));
    EXPECT_EQ(form.Widget1, &widget);
    EXPECT_TRUE(field->Set(&form, nullptr));
    EXPECT_EQ(form.Widget1, nullptr);
}

TEST(TypInfoTest, InconsistentDeclarationsAreReportedOnFirstUse) {
    EXPECT_THROW(InfoOf("TInfoBadPublish").Properties(), Exception);
    EXPECT_THROW(InfoOf("TInfoBadTwice").Properties(), Exception);
    EXPECT_THROW(InfoOf("TInfoBadDefault").Properties(), Exception);
}

// A default or identifiers of another kind would be silently ignored by the writer; the table
// refuses them where they are declared. (TInfoForm is registered already, so these tables are
// scratch ones that nobody sees.)
TEST(TypInfoTest, ADefaultOrIdentifiersOfAnotherKindAreRefused) {
    using TBuilder = TClassBuilder<TInfoForm, TInfoBase>;
    // The alias also keeps the comma of the template arguments out of the macro call.
    EXPECT_THROW(TBuilder("TInfoForm").Integer("Extra", &TInfoForm::Left, &TInfoForm::SetLeft).Default("text"),
                 Exception);
    // A fractional default for an integer is refused, not rounded.
    EXPECT_THROW(TBuilder("TInfoForm").Integer("Extra", &TInfoForm::Left, &TInfoForm::SetLeft).Default(2.5), Exception);
    EXPECT_THROW(TBuilder("TInfoForm").Color("Extra", &TInfoForm::Color, &TInfoForm::SetColor).Idents(CharsetToIdent,
                                                                                                     IdentToCharset),
                 Exception);
    // The counterpart: a default of the right kind is accepted and may be withdrawn again in the
    // same chain.
    EXPECT_NO_THROW(
        TBuilder("TInfoForm").Integer("Extra", &TInfoForm::Left, &TInfoForm::SetLeft).Default(7).NoDefault());
}

// ---------------------------------------------------------------------------------------------
// The drawing tools' tables

struct TGraphicsCase {
    const char* ClassName;
    // Compared element by element, so both lists must follow the order of the table.
    std::vector<std::string> Published;
    std::vector<std::string> StoredWhenNew;
};
// Found by GoogleTest through the argument's namespace; failures then show the class name instead
// of raw bytes.
void PrintTo(const TGraphicsCase& row, std::ostream* os) { *os << row.ClassName; }

class GraphicsInfoTest : public ::testing::TestWithParam<TGraphicsCase> {};

// Any name other than the first two yields a font, so a row for another tool needs a branch here
// too.
std::unique_ptr<TPersistent> MakeTool(std::string_view name) {
    if (name == "TPen") return std::make_unique<TPen>();
    if (name == "TBrush") return std::make_unique<TBrush>();
    return std::make_unique<TFont>();
}

TEST_P(GraphicsInfoTest, PublishesInOrderAndStoresOnlyWhatDiffersWhenNew) {
    const TClassInfo& info = InfoOf(GetParam().ClassName);
    EXPECT_THAT(PropNames(info), ElementsAreArray(GetParam().Published));
    const auto tool = MakeTool(GetParam().ClassName);
    std::vector<std::string> stored;
    for (const TPropInfo& p : info.Properties())
        if (IsStoredProp(p, tool.get())) stored.push_back(p.Name);
    EXPECT_THAT(stored, ElementsAreArray(GetParam().StoredWhenNew));
}

// A new font stores Height and Name while a new pen or brush stores nothing. The class name
// doubles as the test name suffix and must therefore be a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Tools, GraphicsInfoTest,
    ::testing::Values(
        TGraphicsCase{"TPen", {"Color", "Mode", "Style", "Width"}, {}}, TGraphicsCase{"TBrush", {"Color", "Style"}, {}},
        TGraphicsCase{"TFont", {"Charset", "Color", "Height", "Name", "Pitch", "Size", "Style"}, {"Height", "Name"}}),
    [](const auto& info) { return std::string(info.param.ClassName); });

TEST(GraphicsInfoTest, FontValuesOffTheirDefaultsAreStoredButSizeNever) {
    TFont font;
    font.SetCharset(0);
    font.SetColor(clRed);
    font.SetPitch(fpFixed);
    font.SetStyle({fsBold});
    // Setting Size leaves Height to carry the value: Height is in the expected list and Size is
    // not. Name appears there without having been changed.
    font.SetSize(20);
    std::vector<std::string> stored;
    for (const TPropInfo& p : InfoOf("TFont").Properties())
        if (IsStoredProp(p, &font)) stored.push_back(p.Name);
    EXPECT_THAT(stored, ElementsAre("Charset", "Color", "Height", "Name", "Pitch", "Style"));
}

TEST(GraphicsInfoTest, CharsetNamesMapBothWays) {
    std::string ident;
    // Starts outside the charset range of 0 to 255, so the value checked below can only come from
    // the lookup.
    std::int64_t value = -1;
    EXPECT_TRUE(CharsetToIdent(1, ident));
    EXPECT_EQ(ident, "DEFAULT_CHARSET");
    EXPECT_TRUE(IdentToCharset("oem_charset", value));
    EXPECT_EQ(value, 255);
    // A number without a name, like a name without a number, is reported by returning false.
    EXPECT_FALSE(CharsetToIdent(3, ident));
    EXPECT_FALSE(IdentToCharset("NO_CHARSET", value));
    const TPropInfo* charset = InfoOf("TFont").FindProperty("Charset");
    EXPECT_EQ(charset->Ordinal().MinValue, 0);
    EXPECT_EQ(charset->Ordinal().MaxValue, 255);
}

}  // namespace
