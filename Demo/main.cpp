// zelk-demo: the demonstration program. Without options it shows its window until the window is
// closed; the automation options replay a script, save a screenshot and the window's state, and
// with no display the program runs on Qt's offscreen platform and exits when done.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Demo/DemoOptions.h"
#include "Demo/DemoScript.h"
#include "Demo/MainForm.h"
#include "Demo/QtScriptInput.h"
#include "Demo/ScriptPlayer.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/Streaming.h"
#include "platform/graphics/Gdi.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtHost.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kOutputError = 1;

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

// Qt ends the process with abort() when no platform plugin can start (a display that cannot be
// opened, a plugin that is missing). Until the application exists, such a message ends the program
// the way any other unusable start does: say why and what to do, exit code 2.
void ReportFailedStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::cerr << message.toStdString() << '\n' << NoDisplayAdvice() << '\n';
        std::_Exit(kUsageError);
    }
    std::cerr << qFormatLogMessage(type, context, message).toStdString() << '\n';
}

bool IsHeadlessPlatform() {
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

std::optional<std::string> ReadFile(const std::string& path) {
    // A directory opens like a file here and reads as empty; it is no script.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// The window is on screen once Qt has shown it; the offscreen platform does that at once.
void WaitUntilShown(QWidget* window) {
    for (int i = 0; i < 100 && window != nullptr && !window->isVisible(); ++i) Application->ProcessMessages();
    Application->ProcessMessages();
}

// The window's components and settings become those of a form that --save-form wrote: its own
// components go (with the fields that pointed at them) and the text is read in their place.
bool LoadSavedForm(const std::string& path) {
    const std::optional<std::string> text = ReadFile(path);
    if (!text) {
        std::cerr << "zelk-demo: cannot read the form " << path << '\n';
        return false;
    }
    RemoveAllComponents(*Form1);
    try {
        ReadComponent(*text, Form1);
    } catch (const EReadError& e) {
        std::cerr << "zelk-demo: " << path << ": " << e.what() << '\n';
        return false;
    }
    return true;
}

// The script once, or pass after pass until the time is up. Each pass ends in the same state as
// the one before it, so the memory after each (in the report) shows growth that the window's
// momentary size would hide in between.
void Replay(const std::vector<TScriptCommand>& script, int seconds, TPassReport& report) {
    TQtScriptInput input;
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::seconds(seconds);
    do {
        PlayScript(script, Form1, input);
        report.Pass(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
    } while (std::chrono::steady_clock::now() < until);
}

int RunAutomation(const TDemoOptions& options, const std::vector<TScriptCommand>& script) {
    if (!options.LoadFormFile.empty() && !LoadSavedForm(options.LoadFormFile)) return kUsageError;
    Form1->Show();
    QWidget* window = QtWidgetOf(Form1);
    WaitUntilShown(window);
    TPassReport report(options.ReportFile);
    report.Line("gdi_objects_before", GdiObjectCount());
    try {
        Replay(script, options.RepeatSeconds, report);
    } catch (const EScriptError& e) {
        std::cerr << "zelk-demo: " << options.ScriptFile << ": " << e.what() << '\n';
        return kUsageError;
    }
    Application->ProcessMessages();
    report.Line("gdi_objects_after", GdiObjectCount());
    if (!report.Ok()) {
        std::cerr << "zelk-demo: cannot write the report " << options.ReportFile << '\n';
        return kOutputError;
    }

    if (!options.ScreenshotFile.empty()) {
        const QImage shot = window->grab().toImage();
        if (!shot.save(QString::fromStdString(options.ScreenshotFile), "PNG")) {
            std::cerr << "zelk-demo: cannot write the screenshot " << options.ScreenshotFile << '\n';
            return kOutputError;
        }
    }
    if (!options.SaveFormFile.empty() && !WriteFile(options.SaveFormFile, WriteComponent(Form1))) {
        std::cerr << "zelk-demo: cannot write the form " << options.SaveFormFile << '\n';
        return kOutputError;
    }

    if (IsHeadlessPlatform()) return 0;
    Application->Run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    TDemoOptions options;
    try {
        options = ParseDemoOptions(args);
    } catch (const EDemoUsage& e) {
        std::cerr << "zelk-demo: " << e.what() << '\n' << DemoUsage() << '\n';
        return kUsageError;
    }
    if (options.Help) {
        std::cout << DemoHelp();
        return 0;
    }
    if (options.Version) {
        std::cout << "zelk-demo " << ZELK_VERSION << '\n';
        return 0;
    }

    std::vector<TScriptCommand> script;
    if (!options.ScriptFile.empty()) {
        const std::optional<std::string> text = ReadFile(options.ScriptFile);
        if (!text) {
            std::cerr << "zelk-demo: cannot read the script " << options.ScriptFile << '\n';
            return kUsageError;
        }
        try {
            script = ParseScript(*text);
        } catch (const EScriptError& e) {
            std::cerr << "zelk-demo: " << options.ScriptFile << ": " << e.what() << '\n';
            return kUsageError;
        }
    }

    // A platform named to Qt (vnc, eglfs, offscreen ...) is Qt's to start or to refuse.
    const bool platformChosen =
        IsSet("QT_QPA_PLATFORM") || std::find(options.Rest.begin(), options.Rest.end(), "-platform") != options.Rest.end();
    if (!HasDisplay() && !platformChosen) {
        if (!options.Automated()) {
            std::cerr << NoDisplayAdvice() << '\n';
            return kUsageError;
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    // Qt takes its own options from what is left; anything it leaves is unknown.
    std::vector<std::string> rest = options.Rest;
    std::vector<char*> qtArgv{argv[0]};
    for (std::string& arg : rest) qtArgv.push_back(arg.data());
    qtArgv.push_back(nullptr);
    int qtArgc = static_cast<int>(qtArgv.size()) - 1;

    const QtMessageHandler previousHandler = qInstallMessageHandler(ReportFailedStart);
    TQtHostSession session(qtArgc, qtArgv.data());
    qInstallMessageHandler(previousHandler);
    if (qtArgc > 1) {
        std::cerr << "zelk-demo: unknown argument '" << qtArgv[1] << "'\n" << DemoUsage() << '\n';
        return kUsageError;
    }
    if (!options.Automated() && IsHeadlessPlatform()) {
        // A platform without a screen would run the window forever where nobody can see or close it.
        std::cerr << NoDisplayAdvice() << '\n';
        return kUsageError;
    }

    Application->Initialize();
    Application->CreateForm<TForm1>(Form1);
    if (options.ClientSize) {
        // The size is the window's on the screen, in Qt's logical pixels; the form counts the
        // screen's device pixels.
        const double ratio = QtWidgetOf(Form1)->devicePixelRatioF();
        Form1->SetWindowState(wsNormal);
        Form1->SetClientWidth(ToDeviceLength(options.ClientSize->cx, ratio));
        Form1->SetClientHeight(ToDeviceLength(options.ClientSize->cy, ratio));
    }
    if (!options.Automated()) {
        Application->Run();
        return 0;
    }
    return RunAutomation(options, script);
}
