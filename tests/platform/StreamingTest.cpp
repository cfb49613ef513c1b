/*
 * Checks that component trees survive the trip to form text and back, and that broken text raises
 * a read error without side effects. The test classes carry one property of each kind and are
 * registered once, before the tests run, so the streaming code can find them by name. Their
 * setters append to a shared log, and constructors and destructors keep a shared count of live
 * items; tests read both to judge call order and clean-up. MakeForm supplies the tree that the
 * writing, round-trip and damage tests share, while the parameterized suites feed small texts or
 * single values through the same calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/ClassBuilder.h"
#include "platform/core/Colors.h"
#include "platform/core/Streaming.h"
#include "platform/graphics/GraphicsInfo.h"
#include "tests/TestSupport.h"

namespace {

using zelk_test::PrintTo;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

enum TStreamShape : std::uint8_t { ssRound, ssSquare, ssStar };
// Ties each enumerator to the word used in form text. A value without a row, such as 9, has no
// spelling, and writing it raises EWriteError.
constexpr TEnumName<TStreamShape> StreamShapeNames[] = {
    {ssRound, "ssRound"}, {ssSquare, "ssSquare"}, {ssStar, "ssStar"}};
enum TStreamFlag : std::uint8_t { sfBold, sfWide, sfHidden };
constexpr TEnumName<TStreamFlag> StreamFlagNames[] = {{sfBold, "sfBold"}, {sfWide, "sfWide"}, {sfHidden, "sfHidden"}};
using TStreamFlags = TSet<TStreamFlag>;
using TMoveEvent = TEvent<TObject*, int, int>;

// What the writers saw: "Item1.Count", "Name=Item1", "Item1.Parent=Form1", "Item1.Loaded", and
// whether the component was loading at that moment.
struct TCall {
    std::string Text;
    bool Loading;
};
// Log appends here from every item, so one list shows the order of calls across objects. It
// outlives a single test, and the fixture clears it in SetUp.
std::vector<TCall> calls;
// Counts boxes and forms too, since they derive from TStreamItem. Nothing resets it, so a test
// must compare against a value taken at its start.
int liveItems = 0;

// Drops the Loading flags so that call order can be compared with a plain list of strings.
std::vector<std::string> CallTexts() {
    std::vector<std::string> texts;
    for (const TCall& c : calls) texts.push_back(c.Text);
    return texts;
}

class TStreamItem;

// A nested object that is not a component. Form text reaches it through dotted names such as
// Style.Width, and its pen gives a second level, Style.Pen.Mode.
class TStreamStyle : public TPersistent {
public:
    explicit TStreamStyle(TStreamItem* owner) : owner_(owner) {}
    std::int32_t Width() const { return width_; }
    void SetWidth(std::int32_t v);
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v; }
    const std::string& Label() const { return label_; }
    void SetLabel(const std::string& v) { label_ = v; }
    TPen* Pen() const { return pen_.get(); }

private:
    // Not owned. The item holds this style in a unique_ptr and passes itself in, so the pointer is
    // valid as long as the style exists.
    TStreamItem* owner_;
    // Must equal the default given at registration, 1, or an untouched style would show up in the
    // written text.
    std::int32_t width_ = 1;
    TColor color_ = clBlack;
    std::string label_;
    std::unique_ptr<TPen> pen_ = std::make_unique<TPen>();
};

// A component with a value of every kind and a parent hook, the way controls have one.
class TStreamItem : public TComponent {
public:
    explicit TStreamItem(TComponent* owner) : TComponent(owner) { ++liveItems; }
    // Breaks the parent links in both directions, because parent and child may be destroyed in
    // either order. Children lose their pointer to this item, so their own destructors do not
    // reach into a list that is gone, and a surviving parent drops its entry for this item.
    ~TStreamItem() override {
        for (TStreamItem* child : children_) child->parent_ = nullptr;
        if (parent_ != nullptr) std::erase(parent_->children_, this);
        --liveItems;
    }

    // Samples csLoading at the moment of the call, so what a test sees depends on where in a
    // setter the call stands.
    void Log(const std::string& what) { calls.push_back({what, ComponentState().Contains(csLoading)}); }

    // Logs the argument rather than Name(), which still holds the old name here. A name that the
    // base class then refuses is therefore in the log already.
    void SetName(const std::string& value) override {
        Log("Name=" + value);
        TComponent::SetName(value);
    }
    // The parent must not be null, as its name goes into the log. The item leaves its old parent's
    // list before joining the new one, so it is listed under one parent at a time. A parent that
    // is not a TStreamItem leaves parent_ null.
    void SetParentComponent(TComponent* parent) override {
        Log(Name() + ".Parent=" + parent->Name());
        if (parent_ != nullptr) std::erase(parent_->children_, this);
        parent_ = dynamic_cast<TStreamItem*>(parent);
        if (parent_ != nullptr) parent_->children_.push_back(this);
    }
    TComponent* GetParentComponent() const override { return parent_; }
    // Adds children by parent, not by owner, in the order they were parented. In MakeForm the form
    // owns Item1, Box and Item2, but this list gives Item1 and Item2 for the form and Box for
    // Item1, which is the nesting of the written text.
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override {
        TComponent::GetChildren(proc, root);
        for (TStreamItem* child : children_) proc(child);
    }
    // Logs before the base call, so the entry shows the state in which Loaded was entered. The
    // order test expects csLoading to be still set at that point.
    void Loaded() override {
        Log(Name() + ".Loaded");
        TComponent::Loaded();
    }

    std::int32_t Count() const { return count_; }
    // Raises on -1 before anything is stored or logged. This gives the malformed-text table a
    // setter that fails by itself, to check that its exception comes out as an EReadError with a
    // line number.
    void SetCount(std::int32_t v) {
        if (v == -1) throw EConvertError("Count -1 is reserved");
        count_ = v, Log(Name() + ".Count");
    }
    double Ratio() const { return ratio_; }
    void SetRatio(double v) { ratio_ = v, Log(Name() + ".Ratio"); }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v, Log(Name() + ".Visible"); }
    TStreamShape Shape() const { return shape_; }
    void SetShape(TStreamShape v) { shape_ = v, Log(Name() + ".Shape"); }
    TStreamFlags Flags() const { return flags_; }
    void SetFlags(TStreamFlags v) { flags_ = v, Log(Name() + ".Flags"); }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& v) { caption_ = v, Log(Name() + ".Caption"); }
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v, Log(Name() + ".Color"); }
    // Has no setter: the reader fills the existing object through its sub-properties, and a plain
    // "Style = 1" is an error.
    TStreamStyle* Style() const { return style_.get(); }
    TStrings* Lines() const { return lines_.get(); }
    // Copies the strings into the item's own list, so the caller keeps its list.
    void SetLines(TStrings* v) { lines_->Assign(v), Log(Name() + ".Lines"); }
    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent v) { onClick_ = std::move(v), Log(Name() + ".OnClick"); }
    const TMoveEvent& OnMove() const { return onMove_; }
    void SetOnMove(TMoveEvent v) { onMove_ = std::move(v), Log(Name() + ".OnMove"); }

    TStreamItem* Parent() const { return parent_; }

private:
    // Neither parent_ nor children_ owns anything; lifetime follows the component owner.
    // SetParentComponent and the destructor keep the two sides in step.
    TStreamItem* parent_ = nullptr;
    std::vector<TStreamItem*> children_;
    std::int32_t count_ = 0;
    double ratio_ = 0;
    bool visible_ = true;
    TStreamShape shape_ = ssRound;
    TStreamFlags flags_;
    std::string caption_;
    TColor color_ = clWhite;
    std::unique_ptr<TStreamStyle> style_ = std::make_unique<TStreamStyle>(this);
    std::unique_ptr<TStrings> lines_ = std::make_unique<TStrings>();
    TNotifyEvent onClick_;
    TMoveEvent onMove_;
};

// Defined down here because it calls into TStreamItem, which is only declared where the style
// class stands. Logging under the owner's name gives entries such as "Item1.Style.Width". The
// other style setters do not log.
void TStreamStyle::SetWidth(std::int32_t v) {
    width_ = v;
    owner_->Log(owner_->Name() + ".Style.Width");
}

// Covers a derived class: its text has the inherited properties first, then those of the font.
class TStreamBox : public TStreamItem {
public:
    using TStreamItem::TStreamItem;
    TFont* Font() const { return font_.get(); }

private:
    std::unique_ptr<TFont> font_ = std::make_unique<TFont>();
};

class TStreamForm : public TStreamItem {
public:
    using TStreamItem::TStreamItem;
    // The two handlers record their arguments, so a test can tell which form instance an event was
    // bound to.
    void ItemClick(TObject* sender) { clicks.push_back(sender); }
    void ItemMove(TObject*, int x, int y) { moves.push_back({x, y}); }

    // Registered as fields, so a read points them at the components with these names. They do not
    // own them, and the tests expect both to be null after a failed read.
    TStreamItem* Item1 = nullptr;
    TStreamBox* Box = nullptr;
    std::vector<TObject*> clicks;
    std::vector<std::pair<int, int>> moves;
};

// The order of the calls is the order of the lines in the written text, so moving a property
// breaks the exact comparison in the format test. A trailing argument is the default, and a
// property equal to it is left out. Count has none and is written even when 0, as Item2 shows.
void RegisterStreamClasses() {
    TClassBuilder<TStreamStyle, TPersistent>("TStreamStyle")
        .Integer("Width", &TStreamStyle::Width, &TStreamStyle::SetWidth, 1)
        .Color("Color", &TStreamStyle::Color, &TStreamStyle::SetColor, clBlack)
        .String("Label", &TStreamStyle::Label, &TStreamStyle::SetLabel)
        .Object("Pen", &TStreamStyle::Pen);
    TClassBuilder<TStreamItem, TComponent>("TStreamItem")
        .Integer("Count", &TStreamItem::Count, &TStreamItem::SetCount)
        .Double("Ratio", &TStreamItem::Ratio, &TStreamItem::SetRatio)
        .Boolean("Visible", &TStreamItem::Visible, &TStreamItem::SetVisible, true)
        .Enum("Shape", &TStreamItem::Shape, &TStreamItem::SetShape, StreamShapeNames, ssRound)
        .Set("Flags", &TStreamItem::Flags, &TStreamItem::SetFlags, StreamFlagNames, TStreamFlags{})
        .String("Caption", &TStreamItem::Caption, &TStreamItem::SetCaption)
        .Color("Color", &TStreamItem::Color, &TStreamItem::SetColor, clWhite)
        .Object("Style", &TStreamItem::Style)
        .Strings("Lines", &TStreamItem::Lines, &TStreamItem::SetLines)
        .Event("OnClick", &TStreamItem::OnClick, &TStreamItem::SetOnClick)
        .Event("OnMove", &TStreamItem::OnMove, &TStreamItem::SetOnMove);
    TClassBuilder<TStreamBox, TStreamItem>("TStreamBox").Object("Font", &TStreamBox::Font);
    // Method names are what events look like in text: "OnClick = ItemClick" is resolved against
    // this table. ItemMove takes two more arguments than a notify event, so naming it for OnClick
    // is refused.
    TClassBuilder<TStreamForm, TStreamItem>("TStreamForm")
        .Field("Item1", &TStreamForm::Item1)
        .Field("Box", &TStreamForm::Box)
        .Method("ItemClick", &TStreamForm::ItemClick)
        .Method("ItemMove", &TStreamForm::ItemMove);
}

// The comma expression runs the registration during static initialization and yields true, so it
// happens once and before any test body.
const bool registered = (RegisterStreamClasses(), true);

class StreamingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registered);
        calls.clear();
    }
};

// Form1 > (Item1 > Box), Item2, with a value of every kind off its default.
std::unique_ptr<TStreamForm> MakeForm() {
    auto form = std::make_unique<TStreamForm>(nullptr);
    form->SetName("Form1");
    form->SetCaption("Main");
    form->SetRatio(2.5);
    // Named attaches the method name to the bound event, which the writer puts down as the value
    // of OnClick.
    form->SetOnClick(TNotifyEvent(form.get(), &TStreamForm::ItemClick).Named("ItemClick"));
    // A raw new is right here: the owner passed in takes charge of the item, and the form is
    // released to the caller with everything in it.
    auto* item = new TStreamItem(form.get());
    item->SetName("Item1");
    item->SetParentComponent(form.get());
    item->SetCount(7);
    item->SetRatio(0.1);
    item->SetVisible(false);
    item->SetShape(ssStar);
    item->SetFlags({sfBold, sfHidden});
    // Holds a quote and a line feed to force both kinds of escape: the quote is doubled and the
    // line feed becomes #10, giving 'it''s'#10'2'.
    item->SetCaption("it's\n2");
    item->SetColor(clBtnFace);
    item->Style()->SetWidth(3);
    // A colour without a name, so it is written in decimal: 0x123456 is 1193046.
    item->Style()->SetColor(0x123456);
    item->Style()->SetLabel("x");
    item->Style()->Pen()->SetMode(pmNotXor);
    item->Lines()->Add("1");
    item->Lines()->Add("10");
    item->Lines()->Add("");
    item->SetOnClick(TNotifyEvent(form.get(), &TStreamForm::ItemClick).Named("ItemClick"));
    item->SetOnMove(TMoveEvent(form.get(), &TStreamForm::ItemMove).Named("ItemMove"));
    auto* box = new TStreamBox(form.get());
    box->SetName("Box");
    // Owned by the form but parented to Item1, so it is written inside Item1 while its owner stays
    // the root.
    box->SetParentComponent(item);
    box->SetCount(-5);
    // Left at its defaults, which shows how little an untouched item writes: Count and nothing
    // else.
    auto* second = new TStreamItem(form.get());
    second->SetName("Item2");
    second->SetParentComponent(form.get());
    return form;
}

TEST_F(StreamingTest, WritesTheFormatItPromises) {
    const auto form = MakeForm();
    EXPECT_EQ(WriteComponent(form.get()),
              "object Form1: TStreamForm\n"
              "  Count = 0\n"
              "  Ratio = 2.5\n"
              "  Caption = 'Main'\n"
              "  OnClick = ItemClick\n"
              "  object Item1: TStreamItem\n"
              "    Count = 7\n"
              "    Ratio = 0.1\n"
              "    Visible = False\n"
              "    Shape = ssStar\n"
              "    Flags = [sfBold, sfHidden]\n"
              "    Caption = 'it''s'#10'2'\n"
              "    Color = clBtnFace\n"
              "    Style.Width = 3\n"
              "    Style.Color = 1193046\n"
              "    Style.Label = 'x'\n"
              "    Style.Pen.Mode = pmNotXor\n"
              "    Lines.Strings = (\n"
              "      '1'\n"
              "      '10'\n"
              "      '')\n"
              "    OnClick = ItemClick\n"
              "    OnMove = ItemMove\n"
              "    object Box: TStreamBox\n"
              "      Count = -5\n"
              "      Font.Height = -11\n"
              "      Font.Name = 'MS Sans Serif'\n"
              "    end\n"
              "  end\n"
              "  object Item2: TStreamItem\n"
              "    Count = 0\n"
              "  end\n"
              "end\n");
}

TEST_F(StreamingTest, ReadingWhatWasWrittenGivesAnEqualTree) {
    const auto original = MakeForm();
    const std::string text = WriteComponent(original.get());

    TComponent owner(nullptr);
    // Unlike ReadComponent, which fills an object the caller made, this call creates the root from
    // the class named in the text and gives it to the owner, which also frees it.
    auto* copy = dynamic_cast<TStreamForm*>(CreateComponentFromText(text, &owner));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Owner(), &owner);
    // Comparing texts covers all written properties at once. The checks below add what text cannot
    // show, such as owners, fields and the targets of handlers.
    EXPECT_EQ(WriteComponent(copy), text);

    ASSERT_NE(copy->Item1, nullptr);
    ASSERT_NE(copy->Box, nullptr);
    EXPECT_EQ(copy->Item1->Parent(), copy);
    EXPECT_EQ(copy->Box->Parent(), copy->Item1);
    EXPECT_EQ(copy->Box->Owner(), copy);
    EXPECT_EQ(copy->Item1->Caption(), "it's\n2");
    EXPECT_EQ(copy->Item1->Flags(), (TStreamFlags{sfBold, sfHidden}));
    EXPECT_THAT(copy->Item1->Lines()->Items(), ElementsAre("1", "10", ""));
    EXPECT_EQ(copy->Item1->Style()->Pen()->Mode(), pmNotXor);
    EXPECT_EQ(copy->Item1->Style()->Color(), 0x123456);

    // Handlers are bound to the new root, not to the one that was written.
    copy->Item1->OnClick()(copy->Item1);
    copy->Item1->OnMove()(copy->Item1, 3, -4);
    EXPECT_THAT(copy->clicks, ElementsAre(copy->Item1));
    EXPECT_THAT(copy->moves, ElementsAre(std::pair(3, -4)));
    EXPECT_TRUE(original->clicks.empty());
}

TEST_F(StreamingTest, SetsValuesInDocumentOrderWhileLoadingThenCallsLoadedOnce) {
    TStreamForm form(nullptr);
    ReadComponent(
        "object Form1: TStreamForm\n"
        "  Ratio = 1.5\n"
        "  Count = 2\n"
        "  object Item1: TStreamItem\n"
        "    Style.Width = 4\n"
        "    Caption = 'a'\n"
        "    Count = 1\n"
        "    object Box: TStreamBox\n"
        "    end\n"
        "  end\n"
        "end\n",
        &form);

    // An object gets its name first, then its parent, then its properties as they stand in the
    // text, even where that differs from registration order, as with Ratio before Count. The root
    // has no parent entry. Loaded comes after the whole tree is read, starting with the root.
    EXPECT_THAT(CallTexts(), ElementsAre("Name=Form1", "Form1.Ratio", "Form1.Count", "Name=Item1", "Item1.Parent=Form1",
                                         "Item1.Style.Width", "Item1.Caption", "Item1.Count", "Name=Box",
                                         "Box.Parent=Item1", "Form1.Loaded", "Item1.Loaded", "Box.Loaded"));
    for (const TCall& call : calls) EXPECT_TRUE(call.Loading) << call.Text;
    // Once the read returns, no state flag may remain on any of the three components.
    for (TComponent* c : {static_cast<TComponent*>(&form), form.FindComponent("Item1"), form.FindComponent("Box")})
        EXPECT_TRUE(c->ComponentState().Empty()) << c->Name();
}

struct TMalformedCase {
    const char* Name;
    // A std::string and not a char pointer, because one case contains a zero byte.
    std::string Text;
    const char* Message;
};

class MalformedFormTest : public StreamingTest, public ::testing::WithParamInterface<TMalformedCase> {};

// A text that is fine up to one bad line, so each case also proves the clean-up.
std::string FormWith(const std::string& badLine) {
    return "object Form1: TStreamForm\n"
           "  object Item1: TStreamItem\n"
           "    Count = 1\n"
           "  end\n" +
           badLine +
           "\n"
           "end\n";
}

// The root counts as level 1 and each object takes one line, so the line number equals the depth.
// Nested(3) opens Form1, I2 and I3 and then closes all three.
std::string Nested(int depth) {
    std::string text = "object Form1: TStreamForm\n";
    for (int i = 2; i <= depth; ++i) text += "object I" + std::to_string(i) + ": TStreamItem\n";
    for (int i = 1; i <= depth; ++i) text += "end\n";
    return text;
}

TEST_P(MalformedFormTest, RaisesAReadErrorNamingTheLineAndLeavesNothingBehind) {
    const int before = liveItems;
    TStreamForm form(nullptr);
    // Belongs to the form before the read, so it checks that clean-up removes what the read
    // created and nothing else.
    auto* kept = new TStreamItem(&form);
    kept->SetName("Kept");
    try {
        ReadComponent(GetParam().Text, &form);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_THAT(e.what(), HasSubstr(GetParam().Message));
    }
    EXPECT_EQ(form.ComponentCount(), 1);
    EXPECT_EQ(form.Components(0), kept);
    EXPECT_EQ(form.Item1, nullptr);
    EXPECT_EQ(form.Box, nullptr);
    // The two are the form and Kept; any more would be an item left over from the failed read.
    EXPECT_EQ(liveItems, before + 2);
    EXPECT_FALSE(form.ComponentState().Contains(csLoading));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MalformedFormTest,
    ::testing::Values(
        TMalformedCase{"Empty", "", "line 1: expected 'object', found the end of the text"},
        TMalformedCase{"OnlyBlanks", "\n\n  \n", "line 4: expected 'object'"},
        TMalformedCase{"WrongRootClass", "object Form1: TStreamItem\nend\n",
                       "line 1: expected an object of class TStreamForm, found 'TStreamItem'"},
        TMalformedCase{"UnknownClass", FormWith("  object X: TNoSuchClass\n  end"),
                       "line 5: unknown class 'TNoSuchClass'"},
        TMalformedCase{"NotAComponentClass", FormWith("  object X: TStreamStyle\n  end"),
                       "line 5: class TStreamStyle is not a component class"},
        TMalformedCase{"UnknownProperty", FormWith("  Foo = 1"), "line 5: unknown property 'Foo' of TStreamForm"},
        TMalformedCase{"UnknownSubProperty", FormWith("  Style.Pen.Foo = 1"),
                       "line 5: unknown property 'Style.Pen.Foo' of TStreamForm"},
        TMalformedCase{"SubPropertyOfANumber", FormWith("  Count.Low = 1"),
                       "line 5: property 'Count' of TStreamForm has no sub-properties"},
        TMalformedCase{"ObjectGivenAValue", FormWith("  Style = 1"), "line 5: Style of TStreamForm is an object"},
        TMalformedCase{"BadEnumName", FormWith("  Shape = ssHexagon"),
                       "line 5: invalid value 'ssHexagon' for Shape of TStreamForm"},
        TMalformedCase{"BadSetElement", FormWith("  Flags = [sfBold, sfNarrow]"), "line 5: invalid value 'sfNarrow'"},
        TMalformedCase{"UnclosedSet", FormWith("  Flags = [sfBold\nend"), "line 6: expected ',' or ']'"},
        TMalformedCase{"BadBoolean", FormWith("  Visible = Yes"), "line 5: expected True or False"},
        TMalformedCase{"UnknownColour", FormWith("  Color = clSunset"), "line 5: unknown colour 'clSunset'"},
        TMalformedCase{"UnknownHandler", FormWith("  OnClick = NoSuchMethod"),
                       "line 5: unknown method 'NoSuchMethod' of TStreamForm"},
        TMalformedCase{"HandlerOfAnotherType", FormWith("  OnClick = ItemMove"),
                       "line 5: method ItemMove of TStreamForm does not fit OnClick"},
        TMalformedCase{"UnterminatedString", FormWith("  Caption = 'abc"), "line 5: unterminated string"},
        TMalformedCase{"CharacterCodeTooLarge", FormWith("  Caption = #256"), "line 5: character code out of range"},
        TMalformedCase{"StringForNumber", FormWith("  Count = '1'"), "line 5: expected an integer for Count"},
        TMalformedCase{"ListItemNotString", FormWith("  Lines.Strings = (\n'a'\n1)"),
                       "line 7: expected a string or ')'"},
        TMalformedCase{"WriterRaises", FormWith("  Count = -1"),
                       "line 5: cannot set Count of TStreamForm: Count -1 is reserved"},
        TMalformedCase{"MissingEquals", FormWith("  Count 5"), "line 5: expected '=' after 'Count'"},
        TMalformedCase{"MalformedNumber", FormWith("  Ratio = 1.5e"), "line 5: malformed number '1.5e'"},
        TMalformedCase{"IntegerOverflow", FormWith("  Count = 2147483648"),
                       "line 5: integer 2147483648 out of range for Count"},
        TMalformedCase{"IntegerUnderflow", FormWith("  Count = -2147483649"),
                       "line 5: integer -2147483649 out of range"},
        TMalformedCase{"IntegerBeyond64Bits", FormWith("  Count = 99999999999999999999999"), "line 5: integer"},
        TMalformedCase{"DoubleOverflow", FormWith("  Ratio = 1e999"), "line 5: number 1e999 out of range"},
        TMalformedCase{"NulByte", FormWith(std::string("  Count = \0", 11)), "line 5: unexpected character #0"},
        TMalformedCase{"DuplicateName", FormWith("  object item1: TStreamItem\n  end"),
                       "line 5: cannot set the name of a TStreamItem: A component named item1 already exists"},
        TMalformedCase{"FieldOfAnotherClass", FormWith("  object Box: TStreamItem\n  end"),
                       "line 5: field Box of TStreamForm cannot hold a TStreamItem"},
        TMalformedCase{"MissingEnd", "object Form1: TStreamForm\n  object Item1: TStreamItem\n  end\n",
                       "line 4: expected 'end' of TStreamForm Form1, found the end of the text"},
        TMalformedCase{"GarbageAfterEnd", "object Form1: TStreamForm\nend\nend\n",
                       "line 3: unexpected 'end' after the final 'end'"},
        TMalformedCase{"DeepNesting", Nested(65), "line 65: objects nested deeper than 64"}),
    zelk_test::RowName{});

// The accepted side of the depth limit; the DeepNesting row holds the refused side, 65.
TEST_F(StreamingTest, SixtyFourNestedObjectsAreRead) {
    TStreamForm form(nullptr);
    ReadComponent(Nested(64), &form);
    // The 64 levels less the root. All of them belong to the root, however deep they are nested.
    EXPECT_EQ(form.ComponentCount(), 63);
    EXPECT_EQ(dynamic_cast<TStreamItem*>(form.FindComponent("I64"))->Parent(), form.FindComponent("I63"));
}

TEST_F(StreamingTest, AFailedNewRootLeavesNothingWithItsOwner) {
    const int before = liveItems;
    TComponent owner(nullptr);
    // The value x is no integer, and by then the new root and Item1 exist. Both must go, as the
    // root was also created by this call.
    EXPECT_THROW(CreateComponentFromText(FormWith("  Count = x"), &owner), EReadError);
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_EQ(liveItems, before);
    EXPECT_THROW(CreateComponentFromText("object Form1: TNoSuchClass\nend\n", &owner), EReadError);
}

struct TDoubleCase {
    const char* Name;
    double Value;
    const char* Text;
};

class DoubleRoundTripTest : public StreamingTest, public ::testing::WithParamInterface<TDoubleCase> {};

// Compares bits because == would accept 0.0 for -0.0. NaN is only tested for being NaN, since it
// never equals itself and its text carries no payload. The line break in the expected text makes
// the match cover the whole number.
TEST_P(DoubleRoundTripTest, ReadsBackTheSameBits) {
    TStreamItem item(nullptr);
    item.SetName("Item");
    item.SetRatio(GetParam().Value);
    const std::string text = WriteComponent(&item);
    EXPECT_THAT(text, HasSubstr(std::string("  Ratio = ") + GetParam().Text + "\n"));

    TStreamItem copy(nullptr);
    ReadComponent(text, &copy);
    if (std::isnan(GetParam().Value)) {
        EXPECT_TRUE(std::isnan(copy.Ratio()));
    } else {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(copy.Ratio()), std::bit_cast<std::uint64_t>(GetParam().Value));
    }
}

// The texts are the shortest that read back to the same value, so 0.1 stays 0.1 while the largest
// double needs 17 digits. Five keeps its ".0", and negative zero is written although a plain zero
// Ratio is left out.
INSTANTIATE_TEST_SUITE_P(
    Values, DoubleRoundTripTest,
    ::testing::Values(TDoubleCase{"PointOne", 0.1, "0.1"}, TDoubleCase{"Tiny", 1e-300, "1e-300"},
                      TDoubleCase{"Five", 5.0, "5.0"}, TDoubleCase{"Inch", 2.54, "2.54"},
                      TDoubleCase{"NegativeZero", -0.0, "-0.0"}, TDoubleCase{"Third", 1.0 / 3.0, "0.3333333333333333"},
                      TDoubleCase{"Largest", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
                      TDoubleCase{"Subnormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
                      TDoubleCase{"Big", 1e21, "1e+21"}, TDoubleCase{"NegativeInfinity", -HUGE_VAL, "-Inf"},
                      TDoubleCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "NaN"}),
    zelk_test::RowName{});

struct TStringCase {
    const char* Name;
    std::string Written;  // as a form holds it
    std::string Value;
};

class StringValueTest : public StreamingTest, public ::testing::WithParamInterface<TStringCase> {};

// The second half compares values, not texts, because the writer may spell a string differently
// from the input, as with one joined from two pieces.
TEST_P(StringValueTest, ReadsQuotedTextAndWritesItBack) {
    TStreamItem item(nullptr);
    ReadComponent("object Item: TStreamItem\n  Caption = " + GetParam().Written + "\nend\n", &item);
    EXPECT_EQ(item.Caption(), GetParam().Value);

    TStreamItem copy(nullptr);
    ReadComponent(WriteComponent(&item), &copy);
    EXPECT_EQ(copy.Caption(), GetParam().Value);
}

// In OnlyQuote the outer quotes delimit and the inner pair stands for one quote. The Utf8 literals
// are split before the "e" because C++ would take it as a further digit of the hex escape. Nul
// gives an explicit length to keep what follows the zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringValueTest,
    ::testing::Values(TStringCase{"Plain", "'ZelkGraphicRuler Demo'", "ZelkGraphicRuler Demo"},
                      TStringCase{"DoubledQuote", "'it''s'", "it's"}, TStringCase{"OnlyQuote", "''''", "'"},
                      TStringCase{"Codes", "'a'#13#10'b'", "a\r\nb"}, TStringCase{"CodeOnly", "#39", "'"},
                      TStringCase{"Nul", "'a'#0'b'", std::string("a\0b", 3)},
                      TStringCase{"Utf8",
                                  "'Gr\xc3\xb6\xc3\x9f"
                                  "e'",
                                  "Gr\xc3\xb6\xc3\x9f"
                                  "e"},
                      TStringCase{"Joined", "'ab' +\n    'cd'", "abcd"}, TStringCase{"Delete", "#127", "\x7f"}),
    zelk_test::RowName{});

TEST_F(StreamingTest, NamesAndKeywordsIgnoreCase) {
    TStreamForm form(nullptr);
    ReadComponent(
        "OBJECT Form1: tstreamform\n"
        "  visible = false\n"
        "  shape = SSSTAR\n"
        "  color = CLBTNFACE\n"
        "  onclick = itemclick\n"
        "END\n",
        &form);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.Shape(), ssStar);
    EXPECT_EQ(form.Color(), clBtnFace);
    // The method name comes back in its registered spelling, not as typed in the text.
    EXPECT_EQ(form.OnClick().MethodName(), "ItemClick");
}

TEST_F(StreamingTest, ColoursAndCharsetsReadAsNamesOrNumbers) {
    TStreamBox box(nullptr);
    ReadComponent(
        "object Box: TStreamBox\n"
        "  Color = $00FF00\n"
        "  Style.Color = -2147483633\n"
        "  Font.Charset = oem_charset\n"
        "  Font.Color = 4210752\n"
        "end\n",
        &box);
    // The $ prefix marks hexadecimal. The negative number below is 0x8000000F seen as a signed
    // 32-bit value, which is clBtnFace.
    EXPECT_EQ(box.Color(), clLime);
    EXPECT_EQ(box.Style()->Color(), clBtnFace);
    EXPECT_EQ(box.Font()->Charset(), 255);
    // A value with a name is written as the name, one without as a number.
    const std::string text = WriteComponent(&box);
    EXPECT_THAT(text, HasSubstr("  Color = clLime\n  Style.Color = clBtnFace\n"));
    EXPECT_THAT(text, HasSubstr("  Font.Charset = OEM_CHARSET\n  Font.Color = 4210752\n"));

    box.Font()->SetCharset(3);
    EXPECT_THAT(WriteComponent(&box), HasSubstr("  Font.Charset = 3\n"));
    // One above the 255 accepted earlier, so it is refused and not wrapped to 0.
    EXPECT_THROW(ReadComponent("object Box: TStreamBox\n  Font.Charset = 256\nend\n", &box), EReadError);
}

TEST_F(StreamingTest, AnEnumerationValueWithoutNameCannotBeWritten) {
    TStreamItem item(nullptr);
    // The enumeration has a fixed underlying type, so 9 is a valid value to hold even though no
    // enumerator has it.
    item.SetShape(static_cast<TStreamShape>(9));
    EXPECT_THROW(WriteComponent(&item), EWriteError);
    // The exception must not leave the component marked as being written.
    EXPECT_FALSE(item.ComponentState().Contains(csWriting));
}

// Every prefix and many small corruptions of a real form: the reader either reads them or
// raises EReadError; the sanitizer build checks that nothing else happens.
TEST_F(StreamingTest, DamagedTextsGiveReadErrorsOnly) {
    const auto original = MakeForm();
    const std::string text = WriteComponent(original.get());
    // Starts from a fresh form each time, so one damaged text cannot affect the next. Only
    // EReadError is caught; any other exception escapes and fails the test.
    auto attempt = [](const std::string& damaged) {
        TStreamForm form(nullptr);
        try {
            ReadComponent(damaged, &form);
            return true;
        } catch (const EReadError&) {
            return false;
        }
    };
    // A prefix is complete once it includes the final "end"; the line break after it is optional.
    // So exactly two lengths succeed: the full text and the text without its last character.
    const std::size_t lastEnd = text.rfind("end");
    for (std::size_t length = 0; length <= text.size(); ++length)
        EXPECT_EQ(attempt(text.substr(0, length)), length >= lastEnd + 3) << length;

    // A fixed seed makes each run try the same damage, so a failure can be repeated.
    std::uint32_t seed = 12345;
    // The unsigned arithmetic wraps by design. The low bits of such a generator repeat quickly,
    // the lowest simply alternating, so they are shifted out before the small remainders are
    // taken.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    const std::string bytes = "=:.[]()'#$+-\0\n 0zE9";
    for (int i = 0; i < 3000; ++i) {
        std::string damaged = text;
        for (int edits = 1 + static_cast<int>(next() % 3); edits > 0; --edits) {
            // The text is far longer than the three characters a round can erase, so the size is
            // never zero here.
            const std::size_t at = next() % damaged.size();
            const char c = (next() % 2) ? bytes[next() % bytes.size()] : static_cast<char>(next() % 256);
            switch (next() % 3) {
                case 0:
                    damaged[at] = c;
                    break;
                case 1:
                    damaged.insert(at, 1, c);
                    break;
                default:
                    damaged.erase(at, 1);
                    break;
            }
        }
        // The result is ignored because some edits, such as a changed digit, leave a valid text.
        attempt(damaged);
    }
}

}  // namespace
