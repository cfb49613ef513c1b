/*
 * Turns the program's argument list into a TDemoOptions and holds the texts the program prints
 * about its command line. Parsing is one pass from left to right: an argument is a flag, one of
 * the options that take a value, or something kept in order in Rest for the GUI toolkit. Values
 * that are numbers go through one strict reader, while file names are stored as given without
 * being opened. The first problem found ends the parse with EDemoUsage, so a caller gets either a
 * complete set of options or none.
 */
#include "Demo/DemoOptions.h"

#include <charconv>

namespace {

// A plain decimal number from low to high, with no sign and nothing after it.
std::optional<int> WholeNumber(std::string_view digits, int low, int high) {
    int value = 0;
    // from_chars works on a pointer range and needs no terminator, which matters because the view
    // may be a slice of a longer argument, such as the "800" of "800x600".
    const auto* end = digits.data() + digits.size();
    const auto r = std::from_chars(digits.data(), end, value);
    // The r.ptr test refuses trailing text: "80a" converts to 80 but stops before the "a". A
    // number too large for int comes back as an error in r.ec. The empty test has to stand before
    // front(), which must not be called on an empty view. Leading zeros pass, so "007" gives 7.
    if (digits.empty() || digits.front() == '-' || digits.front() == '+' || r.ec != std::errc() || r.ptr != end ||
        value < low || value > high)
        return std::nullopt;
    return value;
}

// digits is the one side to convert and whole is the complete value, passed along only so that the
// message can quote what the user typed. For "800x0" the message shows '800x0' and not just '0'.
int ParseSide(std::string_view digits, std::string_view whole) {
    const std::optional<int> side = WholeNumber(digits, 1, MaxClientSide);
    if (!side)
        throw EDemoUsage("--size wants WxH with each side from 1 to " + std::to_string(MaxClientSide) + ", not '" +
                         std::string(whole) + "'");
    return *side;
}

int ParseSeconds(std::string_view digits) {
    const std::optional<int> seconds = WholeNumber(digits, 1, MaxRepeatSeconds);
    if (!seconds)
        throw EDemoUsage("--repeat-for wants whole seconds from 1 to " + std::to_string(MaxRepeatSeconds) + ", not '" +
                         std::string(digits) + "'");
    return *seconds;
}

// Tracks one option that takes a value during a single parse. Given is what makes a second use of
// the same option an error instead of a silent override.
struct TOptionSlot {
    std::string_view Name;
    bool Given = false;
};

}  // namespace

// Splits at the first x of either case, so "800X600" works too. Further separators end up in the
// height and fail there: "800x600x2" leaves "600x2", which is not a plain number. A missing side,
// as in "x600", reaches ParseSide as an empty text and is refused as well.
TSize ParseClientSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        throw EDemoUsage("--size wants WxH, e.g. 963x606, not '" + std::string(text) + "'");
    return TSize{ParseSide(text.substr(0, x), text), ParseSide(text.substr(x + 1), text)};
}

TDemoOptions ParseDemoOptions(std::span<const std::string_view> args) {
    TDemoOptions options;
    TOptionSlot size{"--size"}, script{"--script"}, screenshot{"--screenshot"}, saveForm{"--save-form"},
        loadForm{"--load-form"}, report{"--report"}, repeat{"--repeat-for"};
    // The loop finds a slot through this table, and the chain of comparisons further down tells by
    // address which option it was. A new option needs an entry here and a branch there, because
    // the final else takes whatever is left as --repeat-for.
    TOptionSlot* const slots[] = {&size, &script, &screenshot, &saveForm, &loadForm, &report, &repeat};

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The flags do not end the parse, so a faulty option after --help still raises EDemoUsage.
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
            continue;
        }
        if (arg == "--version") {
            options.Version = true;
            continue;
        }
        TOptionSlot* slot = nullptr;
        std::optional<std::string_view> value;
        for (TOptionSlot* s : slots) {
            // Either the whole argument is the name, or the name is followed directly by '='. With
            // "--size=800x600" the character at index 6 is '=', and the value starts at index 7.
            // An argument such as "--sizes" matches neither form and goes to Rest.
            if (arg == s->Name) {
                slot = s;
            } else if (arg.size() > s->Name.size() && arg.starts_with(s->Name) && arg[s->Name.size()] == '=') {
                slot = s;
                value = arg.substr(s->Name.size() + 1);
            }
        }
        if (slot == nullptr) {
            options.Rest.emplace_back(arg);
            continue;
        }
        // Checked before the value is fetched, so a repeated option is reported as such even when
        // its second value is missing.
        if (slot->Given) throw EDemoUsage(std::string(slot->Name) + " is given twice");
        slot->Given = true;
        if (!value) {
            // The next argument is taken whatever it looks like: "--script --help" names a script
            // file "--help" and does not ask for help. The increment makes the loop skip the
            // argument used here.
            if (i + 1 >= args.size()) throw EDemoUsage(std::string(slot->Name) + " needs a value");
            value = args[++i];
        }
        // Catches both "--size=" and a separate empty argument. File options rely on this, since
        // an empty name in TDemoOptions means the option was not given.
        if (value->empty()) throw EDemoUsage(std::string(slot->Name) + " needs a value");

        if (slot == &size) {
            options.ClientSize = ParseClientSize(*value);
        } else if (slot == &script) {
            options.ScriptFile = *value;
        } else if (slot == &screenshot) {
            options.ScreenshotFile = *value;
        } else if (slot == &saveForm) {
            options.SaveFormFile = *value;
        } else if (slot == &loadForm) {
            options.LoadFormFile = *value;
        } else if (slot == &report) {
            options.ReportFile = *value;
        } else {
            options.RepeatSeconds = ParseSeconds(*value);
        }
    }
    // Tested after the loop so that the two options may come in either order. RepeatSeconds is at
    // least 1 once the option was read, so 0 reliably means it was absent.
    if (options.RepeatSeconds > 0 && options.ScriptFile.empty()) throw EDemoUsage("--repeat-for needs --script");
    return options;
}

std::string DemoUsage() {
    return "usage: zelk-demo [--size WxH] [--load-form FILE] [--script FILE [--repeat-for SECONDS]]\n"
           "                 [--screenshot FILE.png] [--save-form FILE] [--report FILE] [--help] [--version]";
}

std::string DemoHelp() {
    // Starts with the usage text itself, so the line shown after an error and the one in the help
    // cannot drift apart.
    return DemoUsage() +
           "\n\n"
           "Shows four rulers around a dark panel; dragging on the panel scrolls them.\n"
           "Without options the window opens maximised until it is closed. The automation options\n"
           "run the window, do their work and exit; without a display they use Qt's offscreen platform.\n"
           "\n"
           "  --size WxH            open with a client area of W x H pixels instead of maximised\n"
           "  --script FILE         replay input once the window shows, one action a line:\n"
           "                          press NAME left|right|middle X Y, move NAME X Y,\n"
           "                          release NAME left|right|middle X Y, select NAME ITEM-TEXT,\n"
           "                          click NAME, resize NAME WIDTH HEIGHT  (coordinates in that\n"
           "                          component's client area; # starts a comment)\n"
           "  --repeat-for SECONDS  replay the script again and again until SECONDS have passed\n"
           "  --load-form FILE      before the script, replace the window's state with a form\n"
           "                        saved by --save-form\n"
           "  --screenshot FILE.png save the window's client area as a PNG picture\n"
           "  --save-form FILE      save the window's state in the stored-form format\n"
           "  --report FILE         write the live GDI objects before the script and after it,\n"
           "                        and the resident memory after each pass of the script\n"
           "  -h, --help            print this help and exit\n"
           "  --version             print the version and exit\n"
           "\n"
           "Options of Qt (-platform NAME, -style NAME, ...) are passed on to Qt.\n";
}

std::string NoDisplayAdvice() {
    return "zelk-demo: no display found to show the window on.\n"
           "To get a picture of the window instead, run for example:\n"
           "  zelk-demo --size 963x606 --screenshot zelk-demo.png";
}
