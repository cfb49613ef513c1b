#include "QPainterPeer.h"

#include "Floor.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace {

constexpr int kThickness = 21;
constexpr int kIdentStart = 21;
// The demo's colours (Qt takes red, green, blue).
const QColor kFrom(0xDE, 0xDE, 0xFF);
const QColor kTo(0x89, 0xB7, 0xF5);
const QColor kInk(0x3C, 0x64, 0xC8);

// Text needs a running application for its font database; with no display the offscreen
// platform serves.
void RequireGuiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zelk-bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

class TPeer {
public:
    TPeer(int length, bool vertical)
        : vertical_(vertical),
          width_(vertical ? kThickness : length),
          height_(vertical ? length : kThickness),
          buffer_(width_, height_, QImage::Format_RGB32),
          window_(width_, height_, QImage::Format_RGB32) {
        numbers_.setFamily("Sans");
        numbers_.setPixelSize(9);
        caption_.setFamily("Sans");
        caption_.setPixelSize(11);
    }

    void Draw() {
        {
            QPainter p(&buffer_);
            QLinearGradient blend(0, 0, vertical_ ? width_ : 0, vertical_ ? 0 : height_);
            blend.setColorAt(0, kFrom);
            blend.setColorAt(1, kTo);
            p.fillRect(buffer_.rect(), blend);
            DrawScale(p);
            p.setFont(caption_);
            p.setPen(Qt::black);
            if (vertical_) {
                DrawTurned(p, 1, height_ - 3, QStringLiteral("cm"));
            } else {
                p.drawText(width_ - p.fontMetrics().horizontalAdvance(QStringLiteral("cm")) - 3, 10,
                           QStringLiteral("cm"));
            }
            QLinearGradient corner(0, 0, kIdentStart, kIdentStart);
            corner.setColorAt(0, kFrom);
            corner.setColorAt(1, kTo);
            p.fillRect(vertical_ ? QRect(0, 0, width_, kIdentStart) : QRect(0, 0, kIdentStart, height_), corner);
        }
        QPainter w(&window_);
        w.drawImage(0, 0, buffer_);
        w.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        w.setPen(Qt::black);
        const int track = kIdentStart + 100;
        if (vertical_) {
            w.drawLine(0, track, width_, track);
        } else {
            w.drawLine(track, 0, track, height_);
        }
        benchmark::DoNotOptimize(window_.constBits());
    }

private:
    // Centimetres at ScaleFactor 5 (the demo's zoom of 20 %): a tick every unit, a number every ten, as the demo shows them.
    void DrawScale(QPainter& p) {
        constexpr double unitsPerPixel = 5.0 * 2.54 / 96.0;
        const int end = (vertical_ ? height_ : width_) - 10;
        p.setFont(numbers_);
        QPen pen(kInk);
        pen.setWidth(0);
        p.setPen(pen);
        for (int tick = 0;; ++tick) {
            const int at = kIdentStart + static_cast<int>(tick / unitsPerPixel);
            if (at > end) break;
            const bool large = tick % 10 == 0;
            const bool middle = tick % 5 == 0;
            const int from = large ? 12 : middle ? 14 : 16;
            const int to = large ? 19 : middle ? 18 : 17;
            if (at > kIdentStart) Line(p, at, from, to);
            if (large && at > kIdentStart + 14 && at + 20 < end) {
                const QString text = QString::number(tick);
                if (vertical_) {
                    DrawTurned(p, 1, at + 5, text);
                } else {
                    p.drawText(at - 5, 10, text);
                }
            }
        }
    }

    void Line(QPainter& p, int at, int from, int to) {
        if (vertical_) {
            p.drawLine(from, at, to, at);
        } else {
            p.drawLine(at, from, at, to);
        }
    }

    // Text a quarter turn counter-clockwise, reading upward from (x, y).
    static void DrawTurned(QPainter& p, int x, int y, const QString& text) {
        p.save();
        p.translate(x + 9, y);
        p.rotate(-90);
        p.drawText(0, 0, text);
        p.restore();
    }

    bool vertical_;
    int width_;
    int height_;
    QImage buffer_;
    QImage window_;
    QFont numbers_;
    QFont caption_;
};

TPeer& PeerOf(std::int32_t length, bool vertical) {
    RequireGuiApplication();
    static std::map<std::pair<std::int32_t, bool>, std::unique_ptr<TPeer>> peers;
    auto& peer = peers[{length, vertical}];
    if (!peer) peer = std::make_unique<TPeer>(length, vertical);
    return *peer;
}

}  // namespace

void DrawPeerRuler(std::int32_t length, bool vertical) { PeerOf(length, vertical).Draw(); }

double PeerSeconds(std::int32_t length, bool vertical) {
    static std::map<std::pair<std::int32_t, bool>, double> measured;
    if (const auto known = measured.find({length, vertical}); known != measured.end()) return known->second;
    TPeer& peer = PeerOf(length, vertical);
    peer.Draw();  // fonts and glyph caches warm
    using Clock = TThreadClock;
    int repetitions = 1;
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < repetitions; ++i) peer.Draw();
        if (Clock::now() - start > std::chrono::milliseconds(5) || repetitions >= (1 << 20)) break;
        repetitions *= 2;
    }
    double best = 0;
    for (int batch = 0; batch < 7; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < repetitions; ++i) peer.Draw();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / repetitions;
        best = batch == 0 ? seconds : std::min(best, seconds);
    }
    measured[{length, vertical}] = best;
    return best;
}
