// Property tables of the controls and the standard controls. TControl declares most of its
// properties available only: each class publishes the ones its stored forms carry.
#include "platform/controls/ControlsInfo.h"

#include <array>
#include <span>

#include "platform/controls/Control.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/GraphicControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/WinControl.h"
#include "platform/core/ClassBuilder.h"
#include "platform/core/ClassRegistrars.h"
#include "platform/core/Colors.h"
#include "platform/graphics/GraphicsInfo.h"

namespace {

// Deduces the enum type and count from the array, so the property calls below can pass a table by
// name. The span does not own the entries: the array must outlive the property tables, which holds
// for the namespace-level constants here.
template <class E, std::size_t N>
std::span<const TEnumName<E>> Names(const std::array<TEnumName<E>, N>& names) {
    return std::span<const TEnumName<E>>(names);
}

// The strings are the identifiers that stand for the values in property text, so renaming one
// changes what is read and written. An enumerator added to TAlign needs an entry here and a larger
// count in the array type.
constexpr std::array<TEnumName<TAlign>, 6> kAlignNames{{{alNone, "alNone"},
                                                         {alTop, "alTop"},
                                                         {alBottom, "alBottom"},
                                                         {alLeft, "alLeft"},
                                                         {alRight, "alRight"},
                                                         {alClient, "alClient"}}};
// Used for a set property, where a value can combine several of these names, such as the default
// of akLeft and akTop.
constexpr std::array<TEnumName<TAnchorKind>, 4> kAnchorNames{
    {{akLeft, "akLeft"}, {akTop, "akTop"}, {akRight, "akRight"}, {akBottom, "akBottom"}}};
constexpr std::array<TEnumName<THelpType>, 2> kHelpTypeNames{{{htKeyword, "htKeyword"}, {htContext, "htContext"}}};
// Shared by TPanel, TLabel and TCheckBox, which differ in their defaults.
constexpr std::array<TEnumName<TAlignment>, 3> kAlignmentNames{
    {{taLeftJustify, "taLeftJustify"}, {taRightJustify, "taRightJustify"}, {taCenter, "taCenter"}}};
constexpr std::array<TEnumName<TBevelCut>, 4> kBevelNames{
    {{bvNone, "bvNone"}, {bvLowered, "bvLowered"}, {bvRaised, "bvRaised"}, {bvSpace, "bvSpace"}}};
constexpr std::array<TEnumName<TComboBoxStyle>, 5> kComboStyleNames{{{csDropDown, "csDropDown"},
                                                                      {csSimple, "csSimple"},
                                                                      {csDropDownList, "csDropDownList"},
                                                                      {csOwnerDrawFixed, "csOwnerDrawFixed"},
                                                                      {csOwnerDrawVariable, "csOwnerDrawVariable"}}};
constexpr std::array<TEnumName<TCheckBoxState>, 3> kCheckStateNames{
    {{cbUnchecked, "cbUnchecked"}, {cbChecked, "cbChecked"}, {cbGrayed, "cbGrayed"}}};

// TCursor is a plain 16-bit number and not an enum, so a control can hold a cursor that has no
// entry here. That is why Cursor is declared as an integer with a pair of conversion functions.
constexpr std::array<TEnumName<TCursor>, 7> kCursorNames{{{crDefault, "crDefault"},
                                                    {crNone, "crNone"},
                                                    {crArrow, "crArrow"},
                                                    {crCross, "crCross"},
                                                    {crIBeam, "crIBeam"},
                                                    {crHandPoint, "crHandPoint"},
                                                    {crSizeAll, "crSizeAll"}}};

// Turns -21 into crHandPoint. A number without a name, such as -5, returns false and leaves ident
// untouched, which tells the caller that there is no identifier for it.
bool CursorToIdent(std::int64_t value, std::string& ident) {
    const std::string_view name = EnumName(kCursorNames, value);
    if (name.empty()) return false;
    ident = name;
    return true;
}

// The reverse of CursorToIdent: crHandPoint gives -21. An unknown identifier returns false and
// leaves value as it was.
bool IdentToCursor(std::string_view ident, std::int64_t& value) {
    const auto cursor = EnumValue(kCursorNames, ident);
    if (!cursor) return false;
    value = *cursor;
    return true;
}

// Declares each class after its base, because Publish refers by name to a property that an
// ancestor has declared. Stored, Default, Available and Idents qualify the property written just
// before them, so a new property must not be put between a property and its qualifiers.
void DeclareControlTables() {
    // The defaults repeat the initial values that TControl gives its fields, so a change to one
    // needs the same change to the other. Color and Font are stored only when they are the
    // control's own: reading a stored colour calls SetColor, which would clear ParentColor on a
    // control meant to follow its parent. ClientWidth and ClientHeight are not stored because
    // their setters merely resize the control, whose Width and Height are declared already.
    TClassBuilder<TControl, TComponent>("TControl")
        .Integer("Left", &TControl::Left, &TControl::SetLeft)
        .Integer("Top", &TControl::Top, &TControl::SetTop)
        .Integer("Width", &TControl::Width, &TControl::SetWidth)
        .Integer("Height", &TControl::Height, &TControl::SetHeight)
        .Integer("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
        .Idents(CursorToIdent, IdentToCursor)
        .String("Hint", &TControl::Hint, &TControl::SetHint)
        .Enum("HelpType", &TControl::HelpType, &TControl::SetHelpType, Names(kHelpTypeNames), htContext)
        .String("HelpKeyword", &TControl::HelpKeyword, &TControl::SetHelpKeyword)
        .Integer("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext, 0)
        // Available to descendants:
        .Enum("Align", &TControl::Align, &TControl::SetAlign, Names(kAlignNames), alNone)
        .Available()
        .Set("Anchors", &TControl::Anchors, &TControl::SetAnchors, Names(kAnchorNames), TAnchors{akLeft, akTop})
        .Available()
        .String("Caption", &TControl::Caption, &TControl::SetCaption)
        .Available()
        .Integer("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight)
        .Stored(false)
        .Available()
        .Integer("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth)
        .Stored(false)
        .Available()
        .Color("Color", &TControl::Color, &TControl::SetColor, clWindow)
        .Stored([](TControl* c) { return !c->ParentColor(); })
        .Available()
        .Boolean("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
        .Available()
        .Object("Font", &TControl::Font, &TControl::SetFont)
        .Stored([](TControl* c) { return !c->ParentFont(); })
        .Available()
        .Boolean("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
        .Available()
        .Boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
        .Available()
        .Boolean("Visible", &TControl::Visible, &TControl::SetVisible, true)
        .Available()
        .Event("OnClick", &TControl::OnClick, &TControl::SetOnClick)
        .Available()
        .Event("OnMouseDown", &TControl::OnMouseDown, &TControl::SetOnMouseDown)
        .Available()
        .Event("OnMouseMove", &TControl::OnMouseMove, &TControl::SetOnMouseMove)
        .Available()
        .Event("OnMouseUp", &TControl::OnMouseUp, &TControl::SetOnMouseUp)
        .Available();

    // TabOrder starts at this level, so TLabel, which descends from TControl through
    // TGraphicControl, has none to publish.
    TClassBuilder<TWinControl, TControl>("TWinControl")
        .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Available();
    // Adds no properties but gives TPanel its base in the table chain; TGraphicControl below does
    // the same for TLabel.
    TClassBuilder<TCustomControl, TWinControl>("TCustomControl");
    TClassBuilder<TGraphicControl, TControl>("TGraphicControl");

    // Default after Publish replaces the inherited default for this class alone: a panel's Color
    // is compared with clBtnFace instead of clWindow, and its ParentColor with false instead of
    // true. The condition on storing Color is not restated here.
    TClassBuilder<TPanel, TCustomControl>("TPanel")
        .Publish("Align")
        .Enum("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, Names(kAlignmentNames), taCenter)
        .Publish("Anchors")
        .Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, Names(kBevelNames), bvNone)
        .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, Names(kBevelNames), bvRaised)
        .Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1)
        .Publish("Caption")
        .Publish("Color")
        .Default(clBtnFace)
        .Publish("Enabled")
        .Publish("Font")
        .Publish("ParentColor")
        .Default(false)
        .Publish("ParentFont")
        .Publish("TabOrder")
        .Publish("Visible")
        .Publish("OnClick")
        .Publish("OnMouseDown")
        .Publish("OnMouseMove")
        .Publish("OnMouseUp");

    // Color and ParentColor are published without a new default, so clWindow and true from
    // TControl stay in force, unlike in TPanel. Alignment is declared here with its own default of
    // taLeftJustify, as TControl has no such property.
    TClassBuilder<TLabel, TGraphicControl>("TLabel")
        .Publish("Align")
        .Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, Names(kAlignmentNames), taLeftJustify)
        .Publish("Anchors")
        .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
        .Publish("Caption")
        .Publish("Color")
        .Publish("Enabled")
        .Publish("Font")
        .Publish("ParentColor")
        .Publish("ParentFont")
        .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false)
        .Publish("Visible")
        .Publish("OnClick")
        .Publish("OnMouseDown")
        .Publish("OnMouseMove")
        .Publish("OnMouseUp");

    // Items is declared ahead of ItemIndex, whose value is a position in that list; the default of
    // -1 means that nothing is selected. ParentColor defaults to false, while Color keeps the
    // inherited clWindow. Caption and the mouse events are not published, so they stay merely
    // available.
    TClassBuilder<TComboBox, TWinControl>("TComboBox")
        .Enum("Style", &TComboBox::Style, &TComboBox::SetStyle, Names(kComboStyleNames), csDropDown)
        .Publish("Align")
        .Publish("Anchors")
        .Publish("Color")
        .Publish("Enabled")
        .Publish("Font")
        .Integer("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight)
        .Strings("Items", &TComboBox::Items, &TComboBox::SetItems)
        .Integer("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex, -1)
        .Publish("ParentColor")
        .Default(false)
        .Publish("ParentFont")
        .Publish("TabOrder")
        .Publish("Visible")
        .Event("OnChange", &TComboBox::OnChange, &TComboBox::SetOnChange);

    // Checked is not stored because State already carries the same information and more: a Boolean
    // could not tell cbGrayed from the other two states. Alignment uses the shared table with
    // three names, although a check box has a use for the first two. Align is left unpublished,
    // while Anchors is published.
    TClassBuilder<TCheckBox, TWinControl>("TCheckBox")
        .Enum("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment, Names(kAlignmentNames), taRightJustify)
        .Boolean("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false)
        .Publish("Anchors")
        .Publish("Caption")
        .Boolean("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
        .Stored(false)
        .Publish("Color")
        .Publish("Enabled")
        .Publish("Font")
        .Publish("ParentColor")
        .Publish("ParentFont")
        .Enum("State", &TCheckBox::State, &TCheckBox::SetState, Names(kCheckStateNames), cbUnchecked)
        .Publish("TabOrder")
        .Publish("Visible")
        .Publish("OnClick");
}

}  // namespace

void RegisterControlClasses() {
    // Runs before the control tables because the Font property declared there refers to a graphics
    // class.
    RegisterGraphicsClasses();
    // A local static is initialised once, even with several threads calling, so repeated calls do
    // not declare the tables twice. The comma expression runs the declarations and yields true. If
    // they throw, the static stays uninitialised and the next call tries again.
    static const bool declared = (DeclareControlTables(), true);
    (void)declared;
}

namespace {
// Every control's constructor links this unit in, and with it the controls' tables.
[[maybe_unused]] const bool kRegistrarAdded = AddClassRegistrar(&RegisterControlClasses);
}  // namespace
