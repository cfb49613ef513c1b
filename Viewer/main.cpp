// zelk-viewer [IMAGE]: an image viewer with rulers. The automation options size the window,
// replay a script of input, save a screenshot and the viewer's state; with them and no display
// the program runs on Qt's offscreen platform and exits when done.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QPalette>
#include <QRegularExpression>
#include <QWindow>

#include <cstdlib>
#include <iostream>
#include <optional>

#include <platform/core/ProcessMemory.h>
#include <platform/graphics/Gdi.h>

#include "Viewer/ViewerScript.h"
#include "Viewer/ViewerState.h"
#include "Viewer/ViewerWindow.h"

namespace {

// Turns the command line into either an ordinary window with Qt's event loop or an automated run.
// The raw arguments and the environment are searched before QApplication exists, because they
// decide the platform it starts on. main() then checks the options and parses the script before it
// makes a window, and hands the results to runAutomation() in an Automation. That function shows
// the window, opens the image, plays the script, and then writes the screenshot and the state, so
// both show how the script left things.
constexpr int kUsageError = 2;
// Also the answer of an automated run without a display in which the window refused something,
// even when all output was written.
constexpr int kOutputError = 1;

// These must match the options that main() gives the parser: one missing here would not start an
// automated run. --dark is left out because it goes with an ordinary window too.
const char* const kAutomationOptions[] = {"--size", "--script", "--screenshot", "--state", "--repeat-for", "--report"};

// A variable that is set but empty counts as not set, so an empty DISPLAY means no display.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Looked for before Qt starts, which needs to know whether to start without a display.
bool automationAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // Both ways of giving a value count, "--size 900x600" and "--size=900x600"; a longer word
        // such as "--sizes" does not.
        for (const char* option : kAutomationOptions)
            if (arg == QLatin1String(option) || arg.startsWith(QLatin1String(option) + '=')) return true;
    }
    return false;
}

// A platform the user named, in the environment or as an argument, wins over the offscreen one
// that main() would choose.
bool platformChosen(int argc, char** argv) {
    if (isSet("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "-platform") return true;
    return false;
}

void say(const QString& message) { std::cerr << "zelk-viewer: " << message.toStdString() << '\n'; }

// At most five digits a side keep toInt() from overflowing; the range check then refuses what the
// pattern lets through, such as "0x600" or "20000x600".
std::optional<QSize> parseSize(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxWindowSide || size.height() > kMaxWindowSide)
        return std::nullopt;
    return size;
}

// What main() read from the options, already checked. An empty file name means that output was not
// asked for, no size means the remembered geometry, and 0 seconds means a single pass.
struct Automation {
    std::optional<QSize> size;
    QList<ScriptCommand> script;
    QString scriptFile;
    int repeatSeconds = 0;
    QString screenshot;
    QString state;
    QString report;
};

int runAutomation(ViewerWindow& window, const Automation& automation, const QString& image) {
    // A refusal is printed and noted but does not stop the run. The reporter holds this local by
    // reference, so it must not be called after this function returns.
    bool refused = false;
    window.setErrorReporter([&refused](const QString& message) {
        refused = true;
        say(message);
    });
    if (automation.size) {
        window.resize(*automation.size);
    } else if (!window.restoreRememberedGeometry()) {
        window.resize(1000, 700);
    }
    window.show();
    if (QWindow* shown = window.windowHandle()) {
        // Gives the window up to 100 rounds of events to appear, so that a platform which never
        // exposes it cannot hang the run.
        for (int i = 0; i < 100 && !shown->isExposed(); ++i) QApplication::processEvents();
    }
    // Pending layout is dealt with before the image opens, because in fit mode showLoaded() takes
    // the zoom from the view's size.
    QApplication::processEvents();
    if (!image.isEmpty()) window.openImage(image);
    QApplication::processEvents();

    // A soak run replays the script pass after pass; each pass ends in the state it began in, so the
    // memory after each (in the report) shows growth.
    TPassReport report(automation.report.toStdString());
    report.Line("gdi_objects_before", GdiObjectCount());
    QElapsedTimer timer;
    timer.start();
    // The time is checked after each pass, so there is at least one and the last is not cut short:
    // with 10 seconds asked and passes of 4, they end at 4, 8 and 12 seconds.
    do {
        const QString error = playScript(automation.script, window);
        if (!error.isEmpty()) {
            say(automation.scriptFile + ": " + error);
            return kUsageError;
        }
        // Events the script left behind are handled before the pass is reported, so they count
        // towards it and not the next one.
        QApplication::processEvents();
        report.Pass(timer.elapsed() / 1000);
    } while (timer.elapsed() < qint64{automation.repeatSeconds} * 1000);
    report.Line("gdi_objects_after", GdiObjectCount());
    if (!report.Ok()) {
        say(QStringLiteral("cannot write the report %1").arg(automation.report));
        return kOutputError;
    }

    if (!automation.screenshot.isEmpty() && !window.grab().save(automation.screenshot, "PNG")) {
        say(QStringLiteral("cannot write the screenshot %1").arg(automation.screenshot));
        return kOutputError;
    }
    if (!automation.state.isEmpty()) {
        QFile out(automation.state);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(viewerState(window)) < 0) {
            say(QStringLiteral("cannot write the state %1").arg(automation.state));
            return kOutputError;
        }
    }
    const QString platform = QGuiApplication::platformName();
    // On a real display the window stays open until it is closed, and the exit code is the event
    // loop's; refusals then show on stderr alone.
    if (platform != "offscreen" && platform != "minimal") return QApplication::exec();
    // As a user's closing would, so that the window's place is remembered.
    window.close();
    return refused ? kOutputError : 0;
}

// Fusion with the dark palette that applications commonly give it, for desktops that offer no dark
// theme to Qt.
void useDarkFusion() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette p;
    const QColor window(53, 53, 53), base(42, 42, 42), disabled(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(42, 130, 218));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    // setColor() without a group set the colours above for disabled widgets too, so their grey
    // text has to come after.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    QApplication::setPalette(p);
}

}  // namespace

int main(int argc, char** argv) {
    const bool automated = automationAsked(argc, argv);
    // Without a display Qt still starts, offscreen: for the automation options, and to answer
    // --help or say that there is no display.
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !platformChosen(argc, argv))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt picks its platform while this object is built, so QT_QPA_PLATFORM must be set by now.
    QApplication app(argc, argv);
    QApplication::setApplicationName("zelk-viewer");
    QApplication::setApplicationVersion(QStringLiteral(ZELK_VERSION));
    // Wayland docks match the window to its menu entry (and icon) by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zelk.Viewer"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "An image viewer with rulers. The automation options run the viewer, do their work and exit;\n"
        "without a display they use Qt's offscreen platform.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption size("size", "Open the window at W x H pixels.", "WxH");
    const QCommandLineOption script("script",
                                    "Replay input once the window shows, one action a line: press, move, release "
                                    "NAME BUTTON X Y [shift|ctrl]; dblclick NAME X Y; wheel NAME DX DY [ctrl|shift]; "
                                    "key, keydown, keyup NAME KEYS; select NAME ITEM; open FILE; tool select|measure; "
                                    "scale LENGTH UNIT; copy. NAME is image, top, left, corner, zoom or unit.",
                                    "FILE");
    const QCommandLineOption screenshot("screenshot", "Save the window as a PNG picture.", "FILE.png");
    const QCommandLineOption state("state",
                                   "Save zoom, unit, scroll offsets, selection, guides, measurement, zero point, "
                                   "scale, the status bar's position, the recent files and the last folder as JSON.",
                                   "FILE");
    const QCommandLineOption repeatFor("repeat-for", "Replay the script again and again for that long.", "SECONDS");
    const QCommandLineOption report(
        "report", "Write the live GDI objects before and after the script and the memory after each pass.", "FILE");
    const QCommandLineOption dark("dark", "Use Qt's Fusion style with a dark palette.");
    parser.addOptions({size, script, repeatFor, screenshot, state, report, dark});
    parser.addPositionalArgument("image", "The image to show.", "[IMAGE]");

    const auto usageError = [&parser](const QString& message) {
        say(message);
        std::cerr << parser.helpText().section('\n', 0, 0).toStdString() << '\n';
        return kUsageError;
    };
    // parse() leaves the answers to the code below, where process() would print and exit by
    // itself. Qt has already taken its own options, such as -platform, out of these arguments.
    if (!parser.parse(QApplication::arguments())) return usageError(parser.errorText());
    if (parser.isSet("help")) {
        std::cout << parser.helpText().toStdString();
        return 0;
    }
    if (parser.isSet("version")) {
        std::cout << "zelk-viewer " << ZELK_VERSION << '\n';
        return 0;
    }
    if (parser.positionalArguments().size() > 1) return usageError("one image at a time");
    if (parser.isSet(dark)) useDarkFusion();
    const QString image = parser.positionalArguments().value(0);

    Automation automation;
    if (parser.isSet(size)) {
        automation.size = parseSize(parser.value(size));
        if (!automation.size)
            return usageError(QStringLiteral("--size wants WxH with each side from 1 to %1, not '%2'")
                                  .arg(kMaxWindowSide)
                                  .arg(parser.value(size).left(40)));
    }
    if (parser.isSet(script)) {
        automation.scriptFile = parser.value(script);
        QFile in(automation.scriptFile);
        if (!in.open(QIODevice::ReadOnly)) return usageError("cannot read the script " + automation.scriptFile);
        const ParsedScript parsed = parseScript(QString::fromUtf8(in.readAll()));
        if (!parsed.error.isEmpty()) {
            // The command line itself was right, so the usage line is left out here.
            say(automation.scriptFile + ": " + parsed.error);
            return kUsageError;
        }
        automation.script = parsed.commands;
    }
    if (parser.isSet(repeatFor)) {
        bool ok = false;
        // toInt() also fails on a number too large for an int; the limit below is 604800 seconds,
        // seven days.
        automation.repeatSeconds = parser.value(repeatFor).toInt(&ok);
        if (!ok || automation.repeatSeconds < 0 || automation.repeatSeconds > 7 * 24 * 3600)
            return usageError(QStringLiteral("--repeat-for wants a number of seconds, not '%1'")
                                  .arg(parser.value(repeatFor).left(40)));
        if (!parser.isSet(script)) return usageError("--repeat-for replays a --script");
    }
    automation.screenshot = parser.value(screenshot);
    automation.state = parser.value(state);
    automation.report = parser.value(report);

    // Qt is asked what it runs on, so this also catches an offscreen platform the user chose. It
    // comes after the option checks, so that --help and usage errors are answered without a
    // display.
    const QString platform = QGuiApplication::platformName();
    if (!automated && (platform == "offscreen" || platform == "minimal")) {
        // Nobody could see or close a window there.
        say("no display to show the window on; for a picture instead run for example\n"
            "  zelk-viewer --size 900x600 --screenshot viewer.png IMAGE");
        return kUsageError;
    }

    // Made after the QApplication and on the stack, so it is destroyed before it, as Qt needs for
    // widgets.
    ViewerWindow window;
    if (automated) return runAutomation(window, automation, image);
    if (!window.restoreRememberedGeometry()) window.resize(1000, 700);
    window.show();
    if (!image.isEmpty()) window.openImage(image);
    return QApplication::exec();
}
