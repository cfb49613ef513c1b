// The demonstration program's command line: the automation options that size the window, replay
// a script of input, save a screenshot and save the window's state. Without any of them the
// program simply shows its window.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SysUtils.h"
#include "platform/Types.h"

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
    // Arguments that are not ours, in order, for the GUI toolkit to take (-platform, -style ...).
    std::vector<std::string> Rest;

    bool Automated() const {
        return ClientSize.has_value() || !ScriptFile.empty() || !ScreenshotFile.empty() || !SaveFormFile.empty();
    }
};

// The largest client area --size accepts along either side.
constexpr int MaxClientSide = 16384;

// args without the program name. Each option takes its value as the next argument or after '='
// (--size=800x600). A missing or malformed value or a repeated option raises EDemoUsage.
TDemoOptions ParseDemoOptions(std::span<const std::string_view> args);

// "WxH" with W and H decimal integers from 1 to MaxClientSide; anything else raises EDemoUsage.
TSize ParseClientSize(std::string_view text);

// One line a person reads to learn the options.
std::string DemoUsage();
