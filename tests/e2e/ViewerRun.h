// The real zelk-viewer as the end-to-end tests run it: on images the tests make, with a script,
// collecting its exit code, standard error, the state it writes and its screenshot.
#pragma once

#include <QImage>
#include <QJsonObject>

#include <string>
#include <vector>

#include "tests/e2e/DemoRun.h"

struct TViewerRun {
    int ExitCode = -1;
    std::string Stderr;
    QJsonObject State;  // empty when the state was not written
    QImage Screenshot;  // null when not written
};

class TViewerRunner {
public:
    TViewerRunner();

    // A PNG in the scratch directory, width x height pixels in a pattern of two colours, with
    // dotsPerMetre stored in it, or with no resolution at all when it is 0.
    std::string MakeImage(const std::string& name, int width, int height, int dotsPerMetre);
    // A file with these bytes in the scratch directory.
    std::string MakeFile(const std::string& name, const std::string& bytes);
    std::string PathOf(const std::string& name) const;

    // Runs the viewer at this window size on the image (none when empty) with the script's
    // lines, asking for --state and --screenshot, at the device pixel ratio QT_SCALE_FACTOR gives.
    // Each run starts with no settings of its own, unless runs share a configuration folder. An
    // empty size leaves the window at the size the viewer chooses.
    TViewerRun Run(const std::string& image, const std::vector<std::string>& script,
                   const std::string& size = "640x480", const std::string& scaleFactor = "1");
    TDemoRunner& Process() { return runner_; }
    // The XDG_CONFIG_HOME of the runs that follow; empty: a new one for each run.
    void UseConfigHome(const std::string& path) { configHome_ = path; }
    // Where the viewer keeps its settings in that folder.
    static std::string SettingsFile(const std::string& configHome) { return configHome + "/zelk/zelk-viewer.ini"; }

private:
    TDemoRunner runner_;
    int runs_ = 0;
    std::string configHome_;
};

// The pattern's colours: no guide, band or selection is drawn in them.
inline const QColor kPatternLight(200, 120, 60);
inline const QColor kPatternDark(90, 90, 90);
