// zelk-frame-bench: one frame of a drag as a user feels it, through the real Qt host on Qt's
// offscreen platform. A pointer move with the left button held goes to the window through Qt's
// event path (the window's QWindow, as the platform delivers it), and the frame ends once the
// window's backing store has been flushed. DemoFrame/<W>x<H> is the demonstration window;
// QtDemoFrame/<W>x<H> the same layout as a plain Qt Widgets program paints it (PeerWindow.h).
// DemoFrame reports qt_ratio, its time over QtDemoFrame's at the same size in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "Demo/MainForm.h"
#include "Floor.h"
#include "FlushCounter.h"
#include "PeerWindow.h"
#include "platform/Forms.h"
#include "platform/qt/QtHost.h"

namespace {

void WaitUntilShown(QWidget* window) {
    for (int i = 0; i < 100 && !window->isVisible(); ++i) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Sends a mouse event to the window as the platform would and runs Qt until the frame it causes
// has been flushed. False when no flush came.
bool SendFrame(QWidget* window, TFlushCounter& flushes, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
    const int before = flushes.Count();
    QMouseEvent event(type, at, window->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
    for (int i = 0; i < 1000 && flushes.Count() == before; ++i) QCoreApplication::processEvents();
    return flushes.Count() != before;
}

// A drag's frames on a shown window: press at the panel's centre, then back and forth by a pixel
// each way, so the scales keep moving and stay in place on average.
double DragFrames(benchmark::State& state, QWidget* window, QPoint centre, std::size_t bytes) {
    WaitUntilShown(window);
    TFlushCounter flushes(window);
    SendFrame(window, flushes, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    int step = 0;
    bool flushed = true;
    const double seconds = RunAgainstFloor(state, bytes, [&] {
        step ^= 1;
        flushed = SendFrame(window, flushes, QEvent::MouseMove, centre + QPoint(step, step), Qt::NoButton,
                            Qt::LeftButton) &&
                  flushed;
    });
    SendFrame(window, flushes, QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    if (!flushed) state.SkipWithError("a pointer move did not lead to a flushed frame");
    return seconds;
}

// The four rulers' pixels: what a frame of a drag has to redraw at the least.
std::size_t RulerBytes(std::int32_t width, std::int32_t height) {
    return static_cast<std::size_t>(2 * width + 2 * (height - 2 * TPeerStrip::Thickness)) * TPeerStrip::Thickness * 3;
}

std::map<std::pair<std::int32_t, std::int32_t>, double>& QtFrameSeconds() {
    static std::map<std::pair<std::int32_t, std::int32_t>, double> measured;
    return measured;
}

void QtDemoFrame(benchmark::State& state, std::int32_t width, std::int32_t height) {
    TPeerWindow window;
    window.resize(width, height);
    window.show();
    const QPoint centre = window.Panel()->geometry().center();
    const double seconds = DragFrames(state, &window, centre, RulerBytes(width, height));
    if (seconds > 0) QtFrameSeconds()[{width, height}] = seconds;
}

void DemoFrame(benchmark::State& state, std::int32_t width, std::int32_t height) {
    Application->CreateForm<TForm1>(Form1);
    Form1->SetWindowState(wsNormal);
    Form1->SetClientWidth(width);
    Form1->SetClientHeight(height);
    Form1->Show();
    QWidget* window = QtWidgetOf(Form1);
    const TRect panel = Form1->Panel2->BoundsRect();
    const QPoint centre((panel.Left + panel.Right) / 2, (panel.Top + panel.Bottom) / 2);
    const double seconds = DragFrames(state, window, centre, RulerBytes(width, height));
    const auto qt = QtFrameSeconds().find({width, height});
    if (seconds > 0 && qt != QtFrameSeconds().end()) state.counters["qt_ratio"] = seconds / qt->second;
    delete Form1;
    Form1 = nullptr;
}

}  // namespace

// FrontEndBench.cpp: the ruler's widget and Qt Quick item against their plain Qt peers.
void RegisterFrontEndBenchmarks();

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Without a display there is no GPU for Qt Quick either.
        setenv("QT_QUICK_BACKEND", "software", 0);
    }
    TQtHostSession session(argc, argv);
    Application->Initialize();
    // The plain Qt window first, so that each demo frame can relate itself to it.
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        benchmark::RegisterBenchmark(("QtDemoFrame/" + size).c_str(), [w, h](benchmark::State& s) {
            QtDemoFrame(s, w, h);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DemoFrame/" + size).c_str(), [w, h](benchmark::State& s) {
            DemoFrame(s, w, h);
        })->Unit(benchmark::kMicrosecond);
    }
    RegisterFrontEndBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
