// What the examples do when they are automated (the README's screenshots, scripts/soak.sh):
// --screenshot FILE.png saves the window after a little scrolling with the pointer over the
// picture; --script FILE replays input instead, one action a line: move X Y, press X Y and
// release X Y (the left button, in the scrolled view's coordinates), scroll X Y (the content's
// offset) and resize W H (the window); --repeat-for SECONDS replays it until that time has passed,
// and --report FILE writes the live GDI objects before and after and the resident memory after
// each pass. The two examples differ only in the window they drive.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include <platform/core/ProcessMemory.h>
#include <platform/graphics/Gdi.h>

// The window an example shows, as its script drives it.
class ExampleWindow {
public:
    virtual ~ExampleWindow() = default;
    virtual void show() = 0;
    // The left button or none, at a point of the scrolled view.
    virtual void sendPointer(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) = 0;
    virtual void scrollTo(int x, int y) = 0;
    virtual void resizeTo(int width, int height) = 0;
    virtual QImage screenshot() = 0;
};

// Options come in pairs: --screenshot, --script, --repeat-for and --report, each with its value.
inline std::map<std::string, std::string> exampleOptions(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) options[argv[i]] = argv[i + 1];
    // Automated without a display: Qt's offscreen platform stands in for one.
    if (!options.empty() && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return options;
}

namespace example_detail {

inline std::string option(const std::map<std::string, std::string>& options, const char* name) {
    const auto found = options.find(name);
    return found == options.end() ? std::string() : found->second;
}

// Replays the script's lines; false, with a message, at a line it cannot follow.
inline bool playScript(const QStringList& lines, ExampleWindow& window) {
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList words = lines[i].split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words[0].startsWith('#')) continue;
        bool okX = false;
        bool okY = false;
        const int x = words.size() == 3 ? words[1].toInt(&okX) : 0;
        const int y = words.size() == 3 ? words[2].toInt(&okY) : 0;
        if (!okX || !okY) {
            std::fprintf(stderr, "line %d: expected an action and two integers\n", i + 1);
            return false;
        }
        const QString& action = words[0];
        if (action == "move") {
            window.sendPointer(QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::NoButton);
        } else if (action == "press") {
            window.sendPointer(QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton);
        } else if (action == "release") {
            window.sendPointer(QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton, Qt::NoButton);
        } else if (action == "scroll") {
            window.scrollTo(x, y);
        } else if (action == "resize") {
            window.resizeTo(x, y);
        } else {
            std::fprintf(stderr, "line %d: unknown action '%s'\n", i + 1, qPrintable(action));
            return false;
        }
        QCoreApplication::processEvents();
    }
    return true;
}

}  // namespace example_detail

inline int automateExample(const std::map<std::string, std::string>& options, ExampleWindow& window) {
    using namespace example_detail;
    window.show();
    QCoreApplication::processEvents();
    const std::string scriptFile = option(options, "--script");
    TPassReport report(option(options, "--report"));
    report.Line("gdi_objects_before", GdiObjectCount());
    if (scriptFile.empty()) {
        // What a user would do before a screenshot: scroll a little and rest the pointer on the sun.
        window.scrollTo(400, 250);
        window.sendPointer(QEvent::MouseMove, QPoint(340, 220), Qt::NoButton, Qt::NoButton);
    } else {
        QFile file(QString::fromStdString(scriptFile));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot read the script %s\n", scriptFile.c_str());
            return EXIT_FAILURE;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        const qint64 milliseconds = std::atoll(option(options, "--repeat-for").c_str()) * 1000;
        QElapsedTimer timer;
        timer.start();
        // Every pass ends in the same state, so the memory after each shows growth.
        do {
            if (!playScript(lines, window)) return EXIT_FAILURE;
            report.Pass(timer.elapsed() / 1000);
        } while (timer.elapsed() < milliseconds);
    }
    QCoreApplication::processEvents();
    report.Line("gdi_objects_after", GdiObjectCount());
    if (!report.Ok()) return EXIT_FAILURE;
    const std::string screenshot = option(options, "--screenshot");
    if (!screenshot.empty() && !window.screenshot().save(QString::fromStdString(screenshot), "PNG"))
        return EXIT_FAILURE;
    return EXIT_SUCCESS;
}
