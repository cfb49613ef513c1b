// Runs the real zelk-demo in a scratch directory of its own, with its automation options, and
// collects what it leaves: exit code, standard error, the saved form and the screenshot. Other
// programs of the project (zelk-viewer) are run the same way through RunRaw.
#pragma once

#include <QImage>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct TDemoRun {
    int ExitCode = -1;
    std::string Stderr;
    std::string Stdout;
    std::optional<std::string> Form;  // --save-form's file, when written
    QImage Screenshot;                // --screenshot's file; null when not written
};

class TDemoRunner {
public:
    // Runs zelk-demo (defined with the demo's tests, which know where it is built).
    TDemoRunner();
    explicit TDemoRunner(std::filesystem::path program);
    ~TDemoRunner();
    TDemoRunner(const TDemoRunner&) = delete;
    TDemoRunner& operator=(const TDemoRunner&) = delete;

    // Runs zelk-demo with --size 963x606 (the layout's designed client area), the script given
    // as its lines (none: no --script), --screenshot and --save-form, plus extra arguments, with
    // the environment changed as RunRaw does (a device pixel ratio through QT_SCALE_FACTOR).
    TDemoRun Run(const std::vector<std::string>& scriptLines, const std::vector<std::string>& extra = {},
                 const std::map<std::string, std::optional<std::string>>& env = {});
    // Runs the program with exactly these arguments. env changes the environment the program gets:
    // a name mapped to nothing is removed.
    TDemoRun RunRaw(const std::vector<std::string>& args,
                    const std::map<std::string, std::optional<std::string>>& env = {});

    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::filesystem::path program_;
    std::filesystem::path dir_;
    int runs_ = 0;
};
