/*
 * Draws the ruler with QPainter into a kept buffer, copies that to a second image and inverts a
 * track line there. Both entry points go through Peers, which makes the application first, then
 * finds or creates the peer of that size.
 */
#include "QPainterPeer.h"

#include "PeerRulerPainter.h"
#include "PeerSizes.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>
#include <utility>

namespace {

constexpr int kIdentStart = 21;

// Text needs a running application for its font database; with no display the offscreen
// platform serves.
void RequireGuiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    // A platform already named in the environment wins; the variable must be set before the
    // application is constructed, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "zelk-bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

class TPeer {
public:
    TPeer(int length, bool vertical)
        : strip_{length, vertical, false, kIdentStart},
          buffer_(strip_.Width(), strip_.Height(), QImage::Format_RGB32),
          window_(strip_.Width(), strip_.Height(), QImage::Format_RGB32) {}

    void Draw() {
        {
            QPainter p(&buffer_);
            painter_.Paint(p, strip_);
        }
        QPainter w(&window_);
        w.drawImage(0, 0, buffer_);
        // With a black source this inverts the destination: 0xDE becomes 0x21. The full copy above
        // wipes the previous call's line.
        w.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        w.setPen(Qt::black);
        const int track = kIdentStart + 100;
        if (strip_.Vertical) {
            w.drawLine(0, track, strip_.Width(), track);
        } else {
            w.drawLine(track, 0, track, strip_.Height());
        }
        benchmark::DoNotOptimize(window_.constBits());
    }

private:
    TPeerStrip strip_;
    TPeerRulerPainter painter_;
    QImage buffer_;
    QImage window_;
};

TPeerSizes<TPeer>& Peers() {
    RequireGuiApplication();
    // Constructed after the application made above, so destroyed before it.
    static TPeerSizes<TPeer> peers;
    return peers;
}

}  // namespace

void DrawPeerRuler(std::int32_t length, bool vertical) { Peers().Of(length, vertical).Draw(); }

double PeerSeconds(std::int32_t length, bool vertical) { return Peers().Seconds(length, vertical); }
