// The stored-form text format: reading a tree of components from text and writing one back.
//
//   object Form1: TForm1
//     Caption = 'Demo'
//     Font.Style = [fsBold]
//     Items.Strings = (
//       '1'
//       '10')
//     OnCreate = FormCreate
//     object Panel2: TPanel
//     end
//   end
//
// One `Prop.Sub = value` a line; strings in single quotes ('' for a quote, #nnn for a byte),
// sets in [..], string lists in (..), numbers as integers or doubles (C locale), True/False, and
// identifiers for enumerations, colours and handlers. Only the property tables of TypInfo.h are
// used.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Classes.h"
#include "platform/core/SysUtils.h"

#pragma GCC visibility push(default)

// A malformed form; the message starts with "line N: ".
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// A value that the format cannot express (an enumeration value without a name).
class EWriteError : public Exception {
public:
    using Exception::Exception;
};

// Reads text into root, whose class must be the one the text names. csLoading is set on root and
// on every component the text creates; components are created by class name, owned by root,
// given their enclosing object as parent before their values are set; values are set through the
// property writers in the order written; events are bound to root's published methods and root's
// published component fields to the new components. Loaded then runs on root first and on the new
// components in document order, and csLoading is cleared on all of them. On EReadError the
// components this read created are deleted and the fields it set cleared; values already written
// into root stay.
void ReadComponent(std::string_view text, TComponent* root);

// Creates the root named by text, owned by owner, and reads text into it as ReadComponent does.
// On error nothing created survives.
TComponent* CreateComponentFromText(std::string_view text, TComponent* owner);

// The stored form of root: every published value that differs from its stream default, in
// published order, and the children that GetChildren lists, nested in their parents.
std::string WriteComponent(TComponent* root);

#pragma GCC visibility pop
