// The ruler's Qt front ends, one frame each: a startPos write on a shown 1920-pixel ruler until its
// window has shown the change. WidgetFrame/1920 is ZelkRulerWidget, until the window's backing store
// has been flushed; QtRulerWidgetFrame/1920 the same look drawn by a plain QWidget with QPainter
// (PeerWindow.h's strip). QuickFrame/1920 is ZelkRulerItem in a QQuickWindow, until the frame has
// been rendered; QtQuickPaintedFrame/1920 the same look in a QQuickPaintedItem. Each front end
// reports qt_ratio, its time over its plain Qt peer's in the same run; floor_ratio relates each to
// filling and copying the ruler's pixels once. QtQuickEmptyFrame/1920 is what a frame of such a
// window costs with nothing drawn but a colour that changes.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QWidget>

#include <map>
#include <string>

#include "Floor.h"
#include "FlushCounter.h"
#include "PeerWindow.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "ruler/quick/ZelkRulerItem.h"

namespace {

constexpr int kLength = 1920;
constexpr int kThickness = TPeerStrip::Thickness;

std::size_t RulerBytes() { return std::size_t{kLength} * kThickness * 3; }

// Runs Qt until count() moves on from before; a window's update request may wait for a timer of
// the platform's, so Qt may sleep meanwhile (which costs no processor time). False after a second
// without it.
template <class Count>
bool RunUntilCounted(Count&& count, int before) {
    QElapsedTimer waited;
    waited.start();
    while (count() == before && waited.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return count() != before;
}

// The demo's look on any ruler front end: centimetres at its zoom, its colours, its indent.
template <class Ruler>
void DemoLook(Ruler& ruler) {
    ruler.setMeasure(Ruler::Cm);
    ruler.setScaleFactor(5);
    ruler.setIdentStart(21);
    ruler.setColor(QColor(kPeerFrom.Red, kPeerFrom.Green, kPeerFrom.Blue));
    ruler.setColorTo(QColor(kPeerTo.Red, kPeerTo.Green, kPeerTo.Blue));
}

std::map<std::string, double>& PeerSeconds() {
    static std::map<std::string, double> measured;
    return measured;
}

void ReportAgainstPeer(benchmark::State& state, const std::string& peer, double seconds) {
    const auto found = PeerSeconds().find(peer);
    if (seconds > 0 && found != PeerSeconds().end()) state.counters["qt_ratio"] = seconds / found->second;
}

// Frames of a widget that shows a change when written: step(i) writes, the frame is flushed.
template <class Step>
double WidgetFrames(benchmark::State& state, QWidget& widget, Step&& step) {
    widget.resize(kLength, kThickness);
    widget.show();
    for (int i = 0; i < 100 && !widget.isVisible(); ++i) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    TFlushCounter flushes(&widget);
    int frame = 0;
    bool flushed = true;
    const double seconds = RunAgainstFloor(state, RulerBytes(), [&] {
        const int before = flushes.Count();
        step(++frame);
        flushed = RunUntilCounted([&] { return flushes.Count(); }, before) && flushed;
    });
    if (!flushed) state.SkipWithError("a write did not lead to a flushed frame");
    return seconds;
}

void QtRulerWidgetFrame(benchmark::State& state) {
    const TPeerRulerPainter painter;
    TPeerStripWidget strip(painter, false, false, 21, nullptr);
    const double seconds = WidgetFrames(state, strip, [&strip](int frame) { strip.Follow(frame % 2, 300); });
    if (seconds > 0) PeerSeconds()["widget"] = seconds;
}

void WidgetFrame(benchmark::State& state) {
    ZelkRulerWidget ruler;
    DemoLook(ruler);
    ruler.setTrackPosition(300);
    const double seconds = WidgetFrames(state, ruler, [&ruler](int frame) { ruler.setStartPos(frame % 2); });
    ReportAgainstPeer(state, "widget", seconds);
}

// The plain Qt Quick way: a QQuickPaintedItem whose paint() draws the strip with QPainter.
class TPeerPaintedItem final : public QQuickPaintedItem {
public:
    void Follow(int scroll) {
        scroll_ = scroll;
        update();
    }
    void paint(QPainter* p) override {
        TPeerStrip strip{kLength, false, false, 21};
        strip.Scroll = scroll_;
        painter_.Paint(*p, strip);
    }

private:
    TPeerRulerPainter painter_;
    int scroll_ = 0;
};

// Frames of an item in a window of its own: step(i) writes, the window renders a frame.
template <class Step>
double QuickFrames(benchmark::State& state, QQuickItem& item, Step&& step) {
    QQuickWindow window;
    item.setParentItem(window.contentItem());
    item.setSize(QSizeF(kLength, kThickness));
    window.resize(kLength, kThickness);
    int rendered = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&rendered] { ++rendered; });
    window.show();
    RunUntilCounted([&] { return rendered; }, 0);
    int frame = 0;
    bool shown = true;
    const double seconds = RunAgainstFloor(state, RulerBytes(), [&] {
        const int before = rendered;
        step(++frame);
        shown = RunUntilCounted([&] { return rendered; }, before) && shown;
    });
    item.setParentItem(nullptr);
    if (!shown) state.SkipWithError("a write did not lead to a rendered frame");
    return seconds;
}

// What any frame of such a window costs before anything is drawn: an item whose only content is a
// colour that changes. The Qt Quick frames above are this much and their own drawing.
class TColourItem final : public QQuickItem {
public:
    TColourItem() { setFlag(ItemHasContents); }
    void Toggle(bool dark) {
        dark_ = dark;
        update();
    }
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override {
        auto* rectangle = static_cast<QSGRectangleNode*>(node);
        if (rectangle == nullptr) rectangle = window()->createRectangleNode();
        rectangle->setRect(boundingRect());
        rectangle->setColor(dark_ ? QColor(0x40, 0x40, 0x40) : QColor(0xDE, 0xDE, 0xFF));
        return rectangle;
    }

private:
    bool dark_ = false;
};

void QtQuickEmptyFrame(benchmark::State& state) {
    TColourItem item;
    QuickFrames(state, item, [&item](int frame) { item.Toggle(frame % 2); });
}

void QtQuickPaintedFrame(benchmark::State& state) {
    TPeerPaintedItem item;
    const double seconds = QuickFrames(state, item, [&item](int frame) { item.Follow(frame % 2); });
    if (seconds > 0) PeerSeconds()["quick"] = seconds;
}

void QuickFrame(benchmark::State& state) {
    ZelkRulerItem ruler;
    DemoLook(ruler);
    const double seconds = QuickFrames(state, ruler, [&ruler](int frame) { ruler.setStartPos(frame % 2); });
    ReportAgainstPeer(state, "quick", seconds);
}

}  // namespace

// The peers first, so that each front end can relate itself to its own.
void RegisterFrontEndBenchmarks() {
    benchmark::RegisterBenchmark("QtRulerWidgetFrame/1920", QtRulerWidgetFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("WidgetFrame/1920", WidgetFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("QtQuickEmptyFrame/1920", QtQuickEmptyFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("QtQuickPaintedFrame/1920", QtQuickPaintedFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("QuickFrame/1920", QuickFrame)->Unit(benchmark::kMicrosecond);
}
