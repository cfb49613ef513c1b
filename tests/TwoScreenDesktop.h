// An offscreen desktop of two screens side by side, the second twice as dense as the first, for
// programs that test a move between densities. Describes it to Qt's offscreen platform before the
// application is made, and removes the description again when it goes.
#pragma once

#include <QGuiApplication>
#include <QScreen>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

class TTwoScreenDesktop {
public:
    explicit TTwoScreenDesktop(const char* name)
        : config_(std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp") + "/" + name + "-" +
                  std::to_string(getpid()) + ".json") {
        {
            std::ofstream out(config_);
            out << R"({"screens": [)"
                << R"({"name": "one", "x": 0, "y": 0, "width": 1200, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96},)"
                << R"({"name": "two", "x": 1200, "y": 0, "width": 1200, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96})"
                << "]}";
        }
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config_).c_str(), 1);
        setenv("QT_SCREEN_SCALE_FACTORS", "1;2", 1);
    }
    ~TTwoScreenDesktop() { std::remove(config_.c_str()); }
    TTwoScreenDesktop(const TTwoScreenDesktop&) = delete;
    TTwoScreenDesktop& operator=(const TTwoScreenDesktop&) = delete;

private:
    std::string config_;
};

// The device pixel ratio that the program runs at, the first screen's (QT_SCALE_FACTOR, 1 without).
inline double ScaleFactorOfRun() {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    return factor != nullptr && std::atof(factor) > 0 ? std::atof(factor) : 1.0;
}

// The screen of the lower and of the higher device pixel ratio.
inline bool LessDense(const QScreen* a, const QScreen* b) { return a->devicePixelRatio() < b->devicePixelRatio(); }
inline QScreen* PlainScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return *std::min_element(screens.begin(), screens.end(), LessDense);
}
inline QScreen* DenseScreen() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return *std::max_element(screens.begin(), screens.end(), LessDense);
}
