// A script of user input for the demonstration program, one action a line:
//
//   press NAME left|right|middle X Y     a mouse button goes down at (X, Y) of component NAME
//   move NAME X Y                         the pointer moves to (X, Y) of NAME
//   release NAME left|right|middle X Y   the button comes up
//   select NAME ITEM-TEXT                 the user picks that item of drop-down list NAME
//   click NAME                            the user clicks NAME (a check box)
//   resize NAME WIDTH HEIGHT              the user resizes window NAME to a client area of that size
//
// X and Y are in NAME's client coordinates. Blank lines and lines starting with '#' are skipped.
// This file only reads the text; whether the names and items exist is for whoever replays it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/ControlTypes.h"
#include "platform/core/SysUtils.h"

// A script that cannot be read or replayed; the message starts with "line N: ".
class EScriptError : public Exception {
public:
    using Exception::Exception;
};

enum class TScriptAction : std::uint8_t { Press, Move, Release, Select, Click, Resize };

struct TScriptCommand {
    int Line = 0;
    TScriptAction Action = TScriptAction::Move;
    std::string Target;           // the component's name
    TMouseButton Button = mbLeft;  // Press and Release
    std::int32_t X = 0;            // Press, Move and Release; Resize: the width
    std::int32_t Y = 0;            // Resize: the height
    std::string Item;  // Select: the item's text, the rest of the line without outer blanks
};

// Raises EScriptError for an unknown command, a wrong number of words, an unknown button or a
// coordinate that is not a 32-bit integer, or a size that is negative or wider than a window's
// surface can be (TWinControl::MaxSurfaceSide).
std::vector<TScriptCommand> ParseScript(std::string_view text);

// "line N: what" as an EScriptError.
[[noreturn]] void ThrowScriptError(int line, const std::string& what);

// A word of a script as a message quotes it: in single quotes, bytes outside printable ASCII as
// \xNN, and a word longer than 40 characters cut short with "...", so that a damaged script
// gives a message a person can read.
std::string QuoteScriptWord(std::string_view word);
