// libFuzzer entry point: arbitrary bytes as a script for `zelk-viewer --script`, read by the
// viewer's parser and, when it reads, replayed by the viewer's player on a new viewer window on
// Qt's offscreen platform, which shows a small image of a folder of its own. A script that cannot
// be followed is refused with "line N: ..." naming one of its lines; one that is followed leaves
// the window in a state it can show: a zoom in range, guides, zero point and selection on the
// image, finite measurements and a usable scale. Every refusal the window reports says why.
//
// `open FILE` opens only files of that folder (FILE's last part), and the viewer's settings live
// in a folder of the target's own that each input starts without.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWindow>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "Viewer/ImageView.h"
#include "fuzz/ScratchFolder.h"
#include "Viewer/ViewerScript.h"
#include "Viewer/ViewerWindow.h"

namespace {

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "fuzz_viewer_script: %s\n", qPrintable(what));
    std::abort();
}

// One application for the process, as the viewer has, never destroyed: libFuzzer exits from
// anywhere, after Qt's own globals are gone.
QApplication* application = nullptr;
QString images;
QString settingsFile;

// Small enough that a redraw costs little; large enough for the rulers, tool bar and status bar.
constexpr int kWidth = 420;
constexpr int kHeight = 300;

// "line N: ..." with N one of the script's lines.
void checkLineError(const QString& error, qsizetype lines) {
    static const QRegularExpression pattern(QStringLiteral("^line (\\d+): \\S"));
    const QRegularExpressionMatch match = pattern.match(error);
    if (!match.hasMatch()) fail(QStringLiteral("a refusal without its line: '%1'").arg(error.left(200)));
    const qsizetype line = match.captured(1).toLongLong();
    if (line < 1 || line > lines) fail(QStringLiteral("a refusal names line %1 of %2").arg(line).arg(lines));
}

void makeImage(const QString& name, int width, int height, int dotsPerMeter) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 9, y * 13, (x ^ y) * 5));
    if (dotsPerMeter > 0) {
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
    }
    if (!image.save(images + QLatin1Char('/') + name)) fail("cannot write the folder's images");
}

void checkState(ViewerWindow& window) {
    const ImageView& view = *window.view();
    const double zoom = view.zoom();
    if (!std::isfinite(zoom) || zoom < ImageView::kMinZoom || zoom > ImageView::kMaxZoom)
        fail(QStringLiteral("zoom %1 out of range").arg(zoom));
    if (!view.hasImage()) return;
    const QRect image = view.image().rect();
    for (const int row : view.guides(Qt::Horizontal))
        if (row < 0 || row > image.height()) fail(QStringLiteral("a horizontal guide at %1 is off the image").arg(row));
    for (const int column : view.guides(Qt::Vertical))
        if (column < 0 || column > image.width()) fail(QStringLiteral("a vertical guide at %1 is off the image").arg(column));
    const QPoint origin = view.origin();
    if (origin.x() < 0 || origin.y() < 0 || origin.x() > image.width() || origin.y() > image.height())
        fail("the zero point is off the image");
    if (!view.selection().isEmpty() && !image.contains(view.selection())) fail("the selection reaches off the image");
    for (const Qt::Orientation way : {Qt::Horizontal, Qt::Vertical}) {
        const double perPixel = window.unitsPerPixel(way);
        if (!std::isfinite(perPixel) || perPixel <= 0) fail("a unit that is not a finite length");
    }
    if (const std::optional<MeasureLine>& line = view.measurement()) {
        const double length =
            line->length(window.unitsPerPixel(Qt::Horizontal), window.unitsPerPixel(Qt::Vertical));
        if (!std::isfinite(line->from.x()) || !std::isfinite(line->from.y()) || !std::isfinite(line->to.x()) ||
            !std::isfinite(line->to.y()) || !std::isfinite(length))
            fail("a measurement that is not finite");
    }
    if (window.scale() && !usableScale(*window.scale())) fail("a scale the viewer cannot measure with");
    if (window.unitBox()->currentIndex() < 0) fail("the unit box shows no unit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const ScratchFolder scratch("zelk-fuzz-viewer-script");
    const QDir folder(QString::fromStdString(scratch.path()));
    // Before Qt starts: the platform, and where the viewer keeps its settings.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", qPrintable(folder.filePath(QStringLiteral("config"))), 1);
    static int qtArgc = 1;
    static char name[] = "fuzz_viewer_script";
    static char* qtArgv[] = {name, nullptr};
    application = new QApplication(qtArgc, qtArgv);
    QApplication::setEffectEnabled(Qt::UI_General, false);

    images = folder.filePath(QStringLiteral("images"));
    QDir().mkpath(images);
    makeImage(QStringLiteral("a.png"), 24, 16, 11811);
    makeImage(QStringLiteral("b.png"), 40, 30, 0);
    makeImage(QStringLiteral("c10.bmp"), 3, 2, 3937);
    QFile damaged(images + QStringLiteral("/d.png"));
    if (!damaged.open(QIODevice::WriteOnly) || damaged.write("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) != 16)
        fail("cannot write the folder's damaged image");
    settingsFile = folder.filePath(QStringLiteral("config/zelk/zelk-viewer.ini"));

    // Qt fills its caches (glyphs, style pixmaps, the settings file's) on first use, and libFuzzer
    // checks every input that allocates more than it frees for leaks, at several times the
    // input's cost: a script that touches what most scripts touch, played before fuzzing starts,
    // spares those checks on inputs that only meet the caches first.
    static const char warmUp[] = "move image 10 10\nselect unit mm\nselect zoom 200 %\ntool measure\n"
                                 "press image left 100 100\nmove image left 150 120 shift\nrelease image left 150 120\n"
                                 "scale 2 cm\nkey image Escape\npress top left 100 5\nmove image left 100 80\n"
                                 "release image left 100 80\nselect unit in\nkey image Ctrl+0\n";
    for (int i = 0; i < 2; ++i) LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(warmUp), sizeof warmUp - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    ParsedScript parsed = parseScript(text);
    if (!parsed.error.isEmpty()) {
        if (!parsed.commands.isEmpty()) fail("a refused script kept commands");
        checkLineError(parsed.error, lines);
        return 0;
    }
    if (parsed.commands.isEmpty()) return 0;
    for (ScriptCommand& command : parsed.commands) {
        if (command.line < 1 || command.line > lines) fail("a command on a line the script does not have");
        if (command.action == ScriptCommand::Open)
            command.text = images + QLatin1Char('/') + QFileInfo(command.text).fileName();
    }

    QFile::remove(settingsFile);
    {
        ViewerWindow window;
        window.setErrorReporter([](const QString& message) {
            if (message.trimmed().isEmpty()) fail("a refusal that says nothing");
        });
        window.resize(kWidth, kHeight);
        window.show();
        QApplication::processEvents();
        if (!window.openImage(images + QStringLiteral("/a.png"))) fail("the folder's first image did not open");
        const QString error = playScript(parsed.commands, window);
        if (!error.isEmpty()) checkLineError(error, lines);
        QApplication::processEvents();
        checkState(window);
        window.close();
    }
    return 0;
}
