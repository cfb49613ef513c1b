// libFuzzer entry point: arbitrary bytes as the viewer's settings file, read through
// ViewerSettings as the viewer reads it when it starts and opens an image. Whatever the file holds,
// what comes back is something the viewer can start with: a unit it knows, a zoom mode that is Fit
// or a finite zoom in range, a last folder that is one, at most ten recent files that exist, are
// absolute and differ, a window geometry that, taken as the viewer's window takes it, puts the
// window on the screen or is refused, and for the image the target keeps, guides inside it, a zero
// point on it and a usable scale or none.
// Each complaint says something, and a second reading in the same object gives the same values
// without a word; so does a fresh one once the viewer has closed (and saved its window's geometry).
//
// The per-image memory is keyed by the image's absolute path and forgotten when its size or time
// differ, which the fuzzer cannot know; the input names them with placeholders that the target
// fills in before the file is written: @PATH@ (the image's absolute path), @KEY@ (its group's
// name), @SIZE@ (its bytes), @MODIFIED@ (its time, ms since 1970) and @FOLDER@ (its folder).
#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "Viewer/ImageView.h"
#include "fuzz/ScratchFolder.h"
#include "Viewer/ViewerSettings.h"
#include "Viewer/ViewerWindow.h"

namespace {

[[noreturn]] void fail(const QString& what) {
    std::fprintf(stderr, "fuzz_viewer_settings: %s\n", qPrintable(what));
    std::abort();
}

// One application for the process, as the viewer has, never destroyed: libFuzzer exits from
// anywhere, after Qt's own globals are gone.
QApplication* application = nullptr;
QWidget* window = nullptr;
QString settingsFile;
QString imagePath;
QSize imageSize(320, 240);
QList<std::pair<QByteArray, QByteArray>> placeholders;
qint64 writes = 0;

struct Read {
    ViewerUnit unit = ViewerUnit::Pixels;
    ZoomMode zoom;
    QString lastFolder;
    QStringList recent;
    QByteArray geometry;
    ImageMemory memory;
    bool operator==(const Read&) const = default;
};

Read readAll(ViewerSettings& settings) {
    Read read;
    read.unit = settings.unit();
    read.zoom = settings.zoomMode();
    read.lastFolder = settings.lastFolder();
    read.recent = settings.recentFiles();
    read.geometry = settings.geometry();
    read.memory = settings.imageMemory(imagePath, imageSize);
    return read;
}

void checkSane(const Read& read) {
    bool known = false;
    for (const ViewerUnit unit : kViewerUnits) known = known || unit == read.unit;
    if (!known) fail("a unit the viewer does not know");
    if (!read.zoom.fit && (!std::isfinite(read.zoom.level) || read.zoom.level < ImageView::kMinZoom ||
                           read.zoom.level > ImageView::kMaxZoom))
        fail(QStringLiteral("a zoom of %1").arg(read.zoom.level));
    if (!read.lastFolder.isEmpty() && !QFileInfo(read.lastFolder).isDir()) fail("a last folder that is none");
    if (read.recent.size() > ViewerSettings::kMaxRecentFiles) fail("more recent files than the menu holds");
    for (qsizetype i = 0; i < read.recent.size(); ++i) {
        const QFileInfo file(read.recent[i]);
        if (!file.isAbsolute() || !file.isFile()) fail(QStringLiteral("a recent file '%1' that is none").arg(read.recent[i]));
        if (read.recent.indexOf(read.recent[i]) != i) fail("a recent file twice");
    }

    const ImageMemory& memory = read.memory;
    for (const int row : memory.horizontalGuides)
        if (row < 0 || row > imageSize.height()) fail(QStringLiteral("a horizontal guide at %1").arg(row));
    for (const int column : memory.verticalGuides)
        if (column < 0 || column > imageSize.width()) fail(QStringLiteral("a vertical guide at %1").arg(column));
    const QPointF origin = memory.origin;
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y()) || origin.x() < 0 || origin.y() < 0 ||
        origin.x() > imageSize.width() || origin.y() > imageSize.height())
        fail("a zero point off the image");
    if (memory.scale && !usableScale(*memory.scale)) fail("a scale the viewer cannot measure with");

    // The window takes the geometry as the viewer's does: then it lies on the screen; if not, it
    // keeps the place it had.
    if (read.geometry.isEmpty()) return;
    const QRect before = window->geometry();
    if (restoreOnScreen(*window, read.geometry)) {
        const QRect placed = window->geometry();
        const QRect screens = window->screen()->availableVirtualGeometry();
        if (placed.isEmpty() || !placed.intersects(screens) || placed.width() > kMaxWindowSide ||
            placed.height() > kMaxWindowSide)
            fail(QStringLiteral("a window at %1,%2 %3x%4 off the screen")
                     .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height()));
    } else if (window->geometry() != before) {
        fail("a geometry refused moved the window all the same");
    }
}

void writeSettings(const QByteArray& bytes) {
    QFile file(settingsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write the settings file");
    // Qt keeps each settings file it read and reads it again only when its size or time differ;
    // a time of its own for every input makes sure this one is read.
    file.setFileTime(QDateTime::fromMSecsSinceEpoch(1'000'000'000'000 + 1000 * ++writes), QFileDevice::FileModificationTime);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const ScratchFolder scratch("zelk-fuzz-viewer-settings");
    const QDir scratchDir(QString::fromStdString(scratch.path()));
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int qtArgc = 1;
    static char name[] = "fuzz_viewer_settings";
    static char* qtArgv[] = {name, nullptr};
    application = new QApplication(qtArgc, qtArgv);
    window = new QWidget;

    const QString folder = scratchDir.filePath(QStringLiteral("images"));
    QDir().mkpath(folder);
    imagePath = folder + QStringLiteral("/photo.png");
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(imagePath)) fail("cannot write the image");
    // A second file for the recent files to name.
    if (!image.save(folder + QStringLiteral("/other.png"))) fail("cannot write the image");
    const QFileInfo file(imagePath);
    placeholders = {
        {"@PATH@", imagePath.toUtf8()},
        {"@KEY@", QCryptographicHash::hash(imagePath.toUtf8(), QCryptographicHash::Sha1).toHex()},
        {"@SIZE@", QByteArray::number(file.size())},
        {"@MODIFIED@", QByteArray::number(file.lastModified().toMSecsSinceEpoch())},
        {"@FOLDER@", folder.toUtf8()},
    };
    settingsFile = scratchDir.filePath(QStringLiteral("zelk-viewer.ini"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const auto& [placeholder, value] : placeholders) bytes.replace(placeholder, value);
    writeSettings(bytes);

    QStringList complaints;
    const auto hear = [&complaints](const QString& message) {
        if (message.trimmed().isEmpty()) fail("a complaint that says nothing");
        complaints << message;
    };
    Read first;
    {
        ViewerSettings settings(settingsFile, hear);
        first = readAll(settings);
        checkSane(first);
        const qsizetype heard = complaints.size();
        if (!(readAll(settings) == first)) fail("a second reading differs");
        if (complaints.size() != heard)
            fail(QStringLiteral("said twice: %1").arg(complaints.mid(heard).join(QLatin1Char('\n'))));
        // As the viewer's window does when it closes.
        first.geometry = window->saveGeometry();
        settings.setGeometry(first.geometry);
    }
    complaints.clear();
    ViewerSettings again(settingsFile, hear);
    if (!(readAll(again) == first)) fail("the file as the viewer left it reads differently");
    if (!complaints.isEmpty()) fail(QStringLiteral("the file as the viewer left it: %1").arg(complaints.join(QLatin1Char('\n'))));
    return 0;
}
