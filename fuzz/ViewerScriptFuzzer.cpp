// libFuzzer entry point: arbitrary bytes as a script for `zelk-viewer --script`, read by the
// viewer's parser and, when it reads, replayed by the viewer's player on a viewer window on Qt's
// offscreen platform, which shows a small image of a folder of its own. A script that cannot be
// followed is refused with "line N: ..." naming one of its lines; one that is followed leaves the
// window in a state it can show: a zoom in range, guides, zero point and selection on the image,
// finite measurements and a usable scale. Every refusal the window reports says why.
//
// `open FILE` opens only files of that folder (FILE's last part), and the viewer's settings live
// in a folder of the target's own that each input starts without.
//
// Making and first painting a window costs ten times what most scripts do, so one window serves
// every input: after each script it starts over (buttons and keys come up, popups close, the
// clipboard, settings, unit, zoom, tool and focus go back, the first image opens again) and must
// then be what a fresh window is: the same state, and, one input in 64, the same picture. A script
// therefore finds the window as it would find a new one, and a finding replays on its own.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include <ruler/qt/ZelkRulerWidget.h>

#include "Viewer/ImageView.h"
#include "fuzz/ScratchFolder.h"
#include "Viewer/ViewerScript.h"
#include "Viewer/ViewerState.h"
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
ViewerWindow* window = nullptr;
// What a new window that has opened the folder's first image shows and says of itself.
QByteArray freshState;
QImage freshPicture;
QWidget* freshFocus = nullptr;
std::uint64_t played = 0;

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

// QSettings writes its file at the next round of events after a change: an eighth of the time a
// script takes, in Qt's code and not the viewer's. The viewer reads its settings through the same
// object, which keeps them in memory, so it sees the same values when the file is left unwritten.
class SettingsKeptInMemory : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::UpdateRequest && qobject_cast<QSettings*>(watched) != nullptr;
    }
};

void checkPicture(ViewerWindow& target) {
    if (target.grab().toImage() != freshPicture) fail("the window started over looks other than a new one");
}

void startAtFirstImage(ViewerWindow& target) {
    if (!target.openImage(images + QStringLiteral("/a.png"))) fail("the folder's first image did not open");
}

void startOver(ViewerWindow& target) {
    // What the script left held comes up: a drag from a ruler or the corner, a selection or a
    // measurement under way, the space bar's pan.
    QWidget* const named[] = {target.view()->viewport(), target.topRuler(), target.leftRuler(), target.corner()};
    for (QWidget* widget : named) {
        const QPointF at = QRectF(widget->rect()).center();
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &release);
        }
    }
    QKeyEvent space(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(target.view(), &space);
    // And the pointer leaves, as it has not yet come into a new window.
    for (QWidget* widget : named) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // As the script's verbs and the unit box set them. A zoom of 1 that the user chose is also
    // what new images get (a zoom of 1 could otherwise only be the whole image in the window,
    // which no image of the folder is; the state's check below would see it).
    target.view()->setTool(ImageView::Tool::Select);
    target.setUnit(ViewerUnit::Pixels);
    if (target.view()->zoom() != 1.0) target.view()->setZoom(1.0);
    QGuiApplication::clipboard()->clear();
    // Qt shares one parsed file between the QSettings of a process that name it: the window's
    // own sees this clearing at once.
    static QSettings settings(settingsFile, QSettings::IniFormat);
    settings.clear();
    startAtFirstImage(target);
    // Where the rulers last marked the pointer and a band; a new window has marked neither and
    // shows its track where it starts.
    for (ZelkRulerWidget* ruler : {target.topRuler(), target.leftRuler()}) {
        ruler->setTrackVisible(true);
        ruler->setTrackPosition(0);
        ruler->setRangeStart(0);
        ruler->setRangeEnd(0);
    }
    if (freshFocus != nullptr) freshFocus->setFocus();
    QApplication::processEvents();

    if (QWidget::mouseGrabber() != nullptr || QWidget::keyboardGrabber() != nullptr) fail("a grab outlived its script");
    if (target.focusWidget() != freshFocus) fail("the focus did not go back");
    const QByteArray state = viewerState(target);
    if (state != freshState)
        fail(QStringLiteral("the window started over differs from a new one:\n%1\nnew:\n%2")
                 .arg(QString::fromUtf8(state), QString::fromUtf8(freshState)));
    if (++played % 64 == 0) checkPicture(target);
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
    application->installEventFilter(new SettingsKeptInMemory(application));

    images = folder.filePath(QStringLiteral("images"));
    QDir().mkpath(images);
    makeImage(QStringLiteral("a.png"), 24, 16, 11811);
    makeImage(QStringLiteral("b.png"), 40, 30, 0);
    makeImage(QStringLiteral("c10.bmp"), 3, 2, 3937);
    QFile damaged(images + QStringLiteral("/d.png"));
    if (!damaged.open(QIODevice::WriteOnly) || damaged.write("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) != 16)
        fail("cannot write the folder's damaged image");
    settingsFile = folder.filePath(QStringLiteral("config/zelk/zelk-viewer.ini"));

    window = new ViewerWindow;
    window->setErrorReporter([](const QString& message) {
        if (message.trimmed().isEmpty()) fail("a refusal that says nothing");
    });
    window->resize(kWidth, kHeight);
    window->show();
    QApplication::processEvents();
    startAtFirstImage(*window);
    QApplication::processEvents();
    freshState = viewerState(*window);
    freshPicture = window->grab().toImage();
    freshFocus = window->focusWidget();

    // Qt fills its caches (glyphs, style pixmaps, the settings file's) on first use, and libFuzzer
    // checks every input that allocates more than it frees for leaks, at several times the
    // input's cost: a script that touches what most scripts touch, played before fuzzing starts,
    // spares those checks on inputs that only meet the caches first.
    static const char warmUp[] = "move image 10 10\nselect unit mm\nselect zoom 200 %\ntool measure\n"
                                 "press image left 100 100\nmove image left 150 120 shift\nrelease image left 150 120\n"
                                 "scale 2 cm\nkey image Escape\npress top left 100 5\nmove image left 100 80\n"
                                 "release image left 100 80\nselect unit in\nkey image Ctrl+0\n";
    for (int i = 0; i < 2; ++i) LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(warmUp), sizeof warmUp - 1);
    // The warm-up measured, zoomed, pulled a guide and changed the unit: starting over after it
    // must give a new window's picture, and not only its state.
    checkPicture(*window);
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

    const QString error = playScript(parsed.commands, *window);
    if (!error.isEmpty()) checkLineError(error, lines);
    QApplication::processEvents();
    checkState(*window);
    startOver(*window);
    return 0;
}
