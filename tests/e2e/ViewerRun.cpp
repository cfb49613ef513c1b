/*
 * Fills a scratch directory with input files, runs the viewer on them and gathers what it leaves
 * behind. Images and scripts pass through one file writer, and a run counter keeps the script,
 * state and screenshot of each run apart. The exit code and standard error come from the process;
 * state and screenshot are read back from their files afterwards.
 */
#include "tests/e2e/ViewerRun.h"

#include <QBuffer>
#include <QJsonDocument>

#include <fstream>
#include <sstream>

TViewerRunner::TViewerRunner() : runner_(ZELK_VIEWER_PROGRAM) {}

std::string TViewerRunner::PathOf(const std::string& name) const { return (runner_.Dir() / name).string(); }

std::string TViewerRunner::MakeFile(const std::string& name, const std::string& bytes) {
    // The stream closes on return, so the bytes are written out before a caller starts the viewer.
    std::ofstream out(PathOf(name), std::ios::binary);
    out << bytes;
    return PathOf(name);
}

std::string TViewerRunner::MakeImage(const std::string& name, int width, int height, int dotsPerMetre) {
    QImage image(width, height, QImage::Format_RGB32);
    // Squares of 8 pixels: at y 0, x 7 gives 0 and is light, x 8 gives 1 and is dark.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, ((x / 8 + y / 8) % 2) == 0 ? kPatternLight : kPatternDark);
    if (dotsPerMetre > 0) {
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    if (dotsPerMetre == 0) {
        // Qt writes a resolution into every PNG; without its chunk (length, type, 9 bytes of
        // data, checksum) the file stores none.
        const qsizetype type = png.indexOf("pHYs");
        // The length field starts 4 bytes before the type, so 21 bytes go from there. A result of
        // -1, for no such chunk, fails the condition too.
        if (type >= 4) png.remove(type - 4, 4 + 4 + 9 + 4);
    }
    return MakeFile(name, png.toStdString());
}

TViewerRun TViewerRunner::Run(const std::string& image, const std::vector<std::string>& script,
                              const std::string& size, const std::string& scaleFactor) {
    const std::string n = std::to_string(++runs_);
    const std::string state = PathOf("state" + n + ".json");
    const std::string shot = PathOf("shot" + n + ".png");
    std::ostringstream lines;
    for (const std::string& line : script) lines << line << '\n';
    const std::string scriptFile = MakeFile("script" + n + ".txt", lines.str());
    std::vector<std::string> args{"--script", scriptFile, "--state", state, "--screenshot", shot};
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    if (!image.empty()) args.push_back(image);

    const std::string config = configHome_.empty() ? PathOf("config" + n) : configHome_;
    const TDemoRun run = runner_.RunRaw(args, {{"QT_SCALE_FACTOR", scaleFactor}, {"XDG_CONFIG_HOME", config}});
    TViewerRun out;
    out.ExitCode = run.ExitCode;
    out.Stderr = run.Stderr;
    // A state file that was not written reads as empty text, which parses to an empty object.
    std::ifstream in(state, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    out.State = QJsonDocument::fromJson(QByteArray::fromStdString(text.str())).object();
    out.Screenshot = QImage(QString::fromStdString(shot));
    return out;
}
