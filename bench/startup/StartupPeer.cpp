// zelk-startup-peer: the demonstration window as a plain Qt Widgets program would build it (a dark
// panel with two lists, two check boxes and four labels, four ruler strips painted with QPainter),
// taking the demo's --size and --screenshot options. bench/startup.sh compares the demo's start-up
// with this one's.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "PeerWindow.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kOutputError = 1;

// Without a Size the window opens maximized; an empty Screenshot means an ordinary interactive
// run.
struct TOptions {
    std::optional<QSize> Size;
    std::string Screenshot;
};

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text such as "12a", and the error check covers empty and
    // overflowing input. A negative number parses but fails the range.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 32767) return std::nullopt;
    return value;
}

std::optional<QSize> ParseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = ParseSide(text.substr(0, x));
    // Everything after the first x has to be one number, so "1x2x3" fails on "2x3".
    const std::optional<int> height = ParseSide(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return QSize(*width, *height);
}

std::optional<TOptions> ParseOptions(int argc, char** argv) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Each option needs a value, so a lone last argument fails before its name is even looked
        // at. When an option is repeated, the last value wins.
        if (i + 1 >= argc) return std::nullopt;
        const std::string_view value = argv[++i];
        if (arg == "--size") {
            options.Size = ParseSize(value);
            if (!options.Size) return std::nullopt;
        } else if (arg == "--screenshot") {
            options.Screenshot = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as no display.
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<TOptions> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: zelk-startup-peer [--size WxH] [--screenshot FILE.png]\n";
        return kUsageError;
    }
    const bool automated = !options->Screenshot.empty();
    // This has to come before QApplication, which picks its platform plugin when constructed. The
    // final 0 keeps a platform the user has already set.
    if (automated && !HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 0);

    // Qt sees just the program name, so it never interprets this program's own options.
    // QApplication keeps a reference to the count, which therefore has to outlive it.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    TPeerWindow window;
    if (options->Size) {
        window.resize(*options->Size);
        window.show();
    } else {
        window.showMaximized();
    }
    if (!automated) return QApplication::exec();

    // The wait is bounded, so a window that never becomes visible cannot hang the run; the
    // screenshot is then attempted anyway. The extra pass below handles events still queued once
    // the window is visible.
    for (int i = 0; i < 100 && !window.isVisible(); ++i) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QImage shot = window.grab().toImage();
    if (!shot.save(QString::fromStdString(options->Screenshot), "PNG")) {
        std::cerr << "zelk-startup-peer: cannot write the screenshot " << options->Screenshot << '\n';
        return kOutputError;
    }
    const QString platform = QGuiApplication::platformName();
    // On these platforms nobody can close the window, so the event loop would not end by itself.
    // Elsewhere the window stays open after the screenshot until it is closed.
    if (platform == "offscreen" || platform == "minimal") return 0;
    return QApplication::exec();
}
