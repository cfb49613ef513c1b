/*
 * Reads a script's text into a list of commands without touching a window. The text is cut into
 * lines, each line into words, and a table gives the action and the number of words for each
 * command. Until a command is filled in, the pieces are views into the caller's text; the command
 * then keeps its own strings, so it can outlive that text. Errors of every stage go through one
 * function that puts the line number in front.
 */
#include "Demo/DemoScript.h"

#include <array>
#include <optional>

#include "platform/controls/WinControl.h"

namespace {

// The carriage return counts as a blank so that lines ending in CR LF read the same as lines
// ending in LF.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    // Without this, a text of blanks alone would pass npos to substr as the start, which throws
    // std::out_of_range.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Splits off the first word of rest.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    const auto end = rest.find_first_of(kBlanks);
    const std::string_view word = rest.substr(0, end);
    // Returns an empty word once nothing is left, which is how Words knows when to stop. The blank
    // after the word stays in rest until the next call trims it.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

std::vector<std::string_view> Words(std::string_view rest) {
    std::vector<std::string_view> words;
    for (std::string_view w = NextWord(rest); !w.empty(); w = NextWord(rest)) words.push_back(w);
    return words;
}

// One row of the command table. Words includes the component's name, so press has 4: the name, the
// button, X and Y. Form is the text quoted when the words do not fit.
struct TCommandName {
    std::string_view Name;
    TScriptAction Action;
    std::size_t Words;  // after the command word; 0 for select, whose item takes the rest
    std::string_view Form;
};

constexpr std::array<TCommandName, 6> kCommands{{
    {"press", TScriptAction::Press, 4, "press NAME left|right|middle X Y"},
    {"move", TScriptAction::Move, 3, "move NAME X Y"},
    {"release", TScriptAction::Release, 4, "release NAME left|right|middle X Y"},
    {"select", TScriptAction::Select, 0, "select NAME ITEM-TEXT"},
    {"click", TScriptAction::Click, 1, "click NAME"},
    {"resize", TScriptAction::Resize, 3, "resize NAME WIDTH HEIGHT"},
}};

TMouseButton ParseButton(int line, std::string_view word) {
    if (word == "left") return mbLeft;
    if (word == "right") return mbRight;
    if (word == "middle") return mbMiddle;
    ThrowScriptError(line, "unknown mouse button " + QuoteScriptWord(word) + " (left, right or middle)");
}

std::int32_t ParseCoordinate(int line, std::string_view word) {
    try {
        // StrToInt reports bad text without knowing where it stood, so its error is turned into an
        // EScriptError that carries the line.
        return StrToInt(word);
    } catch (const EConvertError&) {
        ThrowScriptError(line, QuoteScriptWord(word) + " is not a 32-bit integer coordinate");
    }
}

// A window side as the user can drag it: from nothing up to the largest surface a window gets.
std::int32_t ParseSide(int line, std::string_view word) {
    const std::int32_t side = ParseCoordinate(line, word);
    if (side < 0 || side > TWinControl::MaxSurfaceSide)
        ThrowScriptError(line, QuoteScriptWord(word) + " is no window side (0 to " +
                                   std::to_string(TWinControl::MaxSurfaceSide) + ")");
    return side;
}

// text must be trimmed and not empty, as ParseScript passes it. Command words are compared
// exactly, so "Press" is unknown.
TScriptCommand ParseLine(int line, std::string_view text) {
    std::string_view rest = text;
    const std::string_view word = NextWord(rest);
    const TCommandName* command = nullptr;
    for (const auto& c : kCommands)
        if (c.Name == word) command = &c;
    if (command == nullptr) ThrowScriptError(line, "unknown command " + QuoteScriptWord(word));

    TScriptCommand out;
    out.Line = line;
    out.Action = command->Action;
    // An item's text may hold blanks, so it cannot be cut into words. "select ComboBox2 two
    // words" gives the target "ComboBox2" and the item "two  words" with its inner blanks kept.
    if (command->Action == TScriptAction::Select) {
        out.Target = NextWord(rest);
        out.Item = Trim(rest);
        if (out.Target.empty() || out.Item.empty())
            ThrowScriptError(line, "expected '" + std::string(command->Form) + "'");
        return out;
    }

    const std::vector<std::string_view> args = Words(rest);
    // The count must match exactly, which also makes the fixed indexes into args below valid. A
    // '#' after a command is not a comment but one more word, so "click CheckBox1 # on" is
    // refused.
    if (args.size() != command->Words) ThrowScriptError(line, "expected '" + std::string(command->Form) + "'");
    out.Target = args[0];
    switch (command->Action) {
        case TScriptAction::Press:
        case TScriptAction::Release:
            out.Button = ParseButton(line, args[1]);
            out.X = ParseCoordinate(line, args[2]);
            out.Y = ParseCoordinate(line, args[3]);
            break;
        case TScriptAction::Move:
            out.X = ParseCoordinate(line, args[1]);
            out.Y = ParseCoordinate(line, args[2]);
            break;
        case TScriptAction::Resize:
            out.X = ParseSide(line, args[1]);
            out.Y = ParseSide(line, args[2]);
            break;
        // Click needs only its target. Select has already returned above and stands here to keep
        // the switch complete.
        case TScriptAction::Select:
        case TScriptAction::Click: break;
    }
    return out;
}

}  // namespace

std::string QuoteScriptWord(std::string_view word) {
    constexpr std::size_t kLongest = 40;
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "'";
    // The limit counts bytes of the word, not characters written: 40 unprintable bytes become 160
    // characters.
    for (std::size_t i = 0; i < word.size() && i < kLongest; ++i) {
        // Where char is signed, a byte from 0x80 up would be negative and c >> 4 would index
        // before kHex. As an unsigned value, 0xE9 gives 14 and 9, written as \xE9.
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7F) {
            quoted += static_cast<char>(c);
        } else {
            quoted += "\\x";
            quoted += kHex[c >> 4];
            quoted += kHex[c & 0xF];
        }
    }
    if (word.size() > kLongest) quoted += "...";
    return quoted + "'";
}

void ThrowScriptError(int line, const std::string& what) {
    throw EScriptError("line " + std::to_string(line) + ": " + what);
}

// The first bad line raises, so a script is returned whole or not at all.
std::vector<TScriptCommand> ParseScript(std::string_view text) {
    std::vector<TScriptCommand> commands;
    int line = 0;
    while (!text.empty()) {
        // Counted before blank lines and comments are skipped, so the numbers in messages match
        // those of a text editor.
        ++line;
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // The last line may lack its newline. If it has one, text is empty afterwards and no extra
        // line is counted.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::string_view content = Trim(raw);
        if (content.empty() || content.front() == '#') continue;
        commands.push_back(ParseLine(line, content));
    }
    return commands;
}
