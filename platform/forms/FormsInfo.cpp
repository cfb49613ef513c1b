// The property table of the form and the names of its enumerations.
#include "platform/forms/FormsInfo.h"

#include <array>
#include <span>

#include "platform/controls/ControlsInfo.h"
#include "platform/core/ClassBuilder.h"
#include "platform/core/ClassRegistrars.h"
#include "platform/core/Colors.h"
#include "platform/forms/Form.h"

namespace {

// Turns a fixed-size table into a span, so tables of different lengths fit the same parameter of
// Enum. The span only points at the array, so a table passed here must outlive every use of the
// span; the constexpr tables below live as long as the program.
template <class E, std::size_t N>
std::span<const TEnumName<E>> Names(const std::array<TEnumName<E>, N>& names) {
    return std::span<const TEnumName<E>>(names);
}

constexpr std::array<TEnumName<TWindowState>, 3> kWindowStateNames{
    {{wsNormal, "wsNormal"}, {wsMinimized, "wsMinimized"}, {wsMaximized, "wsMaximized"}}};
// The array size is written by hand. Too many rows fail to compile, but too few leave
// value-initialised entries at the end, so change the 8 together with the rows.
constexpr std::array<TEnumName<TPosition>, 8> kPositionNames{{{poDesigned, "poDesigned"},
                                                               {poDefault, "poDefault"},
                                                               {poDefaultPosOnly, "poDefaultPosOnly"},
                                                               {poDefaultSizeOnly, "poDefaultSizeOnly"},
                                                               {poScreenCenter, "poScreenCenter"},
                                                               {poDesktopCenter, "poDesktopCenter"},
                                                               {poMainFormCenter, "poMainFormCenter"},
                                                               {poOwnerFormCenter, "poOwnerFormCenter"}}};

// Publish gives only a property's name, while Enum, Event and Integer are handed the TForm getter
// and setter to use.
void DeclareFormTables() {
    TClassBuilder<TForm, TCustomControl>("TForm")
        .Publish("Caption")
        .Publish("ClientHeight")
        .Publish("ClientWidth")
        .Publish("Color")
        .Default(clBtnFace)
        .Publish("Font")
        .Publish("ParentFont")
        .Default(false)
        .Enum("Position", &TForm::Position, &TForm::SetPosition, Names(kPositionNames), poDesigned)
        .Publish("Visible")
        .Default(false)
        .Enum("WindowState", &TForm::WindowState, &TForm::SetWindowState, Names(kWindowStateNames), wsNormal)
        .Publish("OnClick")
        .Event("OnCreate", &TForm::OnCreate, &TForm::SetOnCreate)
        .Publish("OnMouseDown")
        .Publish("OnMouseMove")
        .Publish("OnMouseUp")
        .Integer("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
        .Integer("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight);
}

}  // namespace

// The control tables go first because the form's table names TCustomControl as its base. That call
// is repeated each time; only the form's own table is guarded here.
void RegisterFormClasses() {
    RegisterControlClasses();
    // A local static is initialised once, even with several threads, so later calls skip the
    // declaration. The comma expression runs the function and then yields true.
    static const bool declared = (DeclareFormTables(), true);
    (void)declared;
}

namespace {
// The form's constructor links this unit in, and with it the form's table.
[[maybe_unused]] const bool kRegistrarAdded = AddClassRegistrar(&RegisterFormClasses);
}  // namespace
