// The demonstration program's command line: the automation options that size the window, replay
// a script of input, save a screenshot and save the window's state. Without any of them the
// program simply shows its window.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/core/Types.h"

// A command line the program cannot follow; what() says why.
class EDemoUsage : public Exception {
public:
    using Exception::Exception;
};

struct TDemoOptions {
    std::optional<TSize> ClientSize;  // --size WxH, instead of opening maximised
    std::string ScriptFile;           // --script FILE
    std::string ScreenshotFile;       // --screenshot FILE.png
    std::string SaveFormFile;         // --save-form FILE
    std::string LoadFormFile;         // --load-form FILE
    std::string ReportFile;           // --report FILE
    int RepeatSeconds = 0;            // --repeat-for SECONDS; 0: the script plays once
    bool Help = false;                // --help or -h: print the usage and do nothing else
    bool Version = false;             // --version: print the version and do nothing else
    // Arguments that are not ours, in order, for the GUI toolkit to take (-platform, -style ...).
    std::vector<std::string> Rest;

    bool Automated() const {
        return ClientSize.has_value() || !ScriptFile.empty() || !ScreenshotFile.empty() || !SaveFormFile.empty() ||
               !LoadFormFile.empty() || !ReportFile.empty();
    }
};

// The largest client area --size accepts along either side.
constexpr int MaxClientSide = 16384;
// The longest --repeat-for: a day.
constexpr int MaxRepeatSeconds = 86400;

// args without the program name. Each option takes its value as the next argument or after '='
// (--size=800x600). A missing or malformed value, a repeated option or --repeat-for without
// --script raises EDemoUsage.
TDemoOptions ParseDemoOptions(std::span<const std::string_view> args);

// "WxH" with W and H decimal integers from 1 to MaxClientSide; anything else raises EDemoUsage.
TSize ParseClientSize(std::string_view text);

// The usage line alone, printed after a command line the program cannot follow.
std::string DemoUsage();

// What --help prints: the usage line and what each option does.
std::string DemoHelp();

// What the program says when there is no display to show the window on and no automation option.
std::string NoDisplayAdvice();
