// The widget at the device pixel ratio of QT_SCALE_FACTOR (the program is run at 1, 1.5, 2 and
// 3), on an offscreen desktop of two screens, the second twice as dense as the first: the ruler is
// drawn in the window's device pixels and shown one to one, its pixel properties stay logical,
// the track meets the pointer on its device pixel, and a move to the denser screen rescales it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/SysUtils.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "tests/TwoScreenDesktop.h"
#include "tests/widget/PresentedPicture.h"

namespace {

// The ratio of the first screen.
double gRatio = 1.0;

// A logical length in device pixels at ratio, rounded as the widget rounds.
int Device(int logical, double ratio) { return static_cast<int>(std::floor(logical * ratio + 0.5)); }

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Shows a top-level widget on screen.
void ShowOn(QWidget& widget, QScreen* screen) {
    widget.move(screen->geometry().topLeft() + QPoint(10, 10));
    widget.show();
    Settle();
}

// Empty when the shot shows the ruler's presented picture pixel for pixel, over the device pixels that the
// widget covers whole (at a fractional ratio its last row or column may be cut).
std::string DifferenceFromSurface(const QImage& shot, const TZelkGraphicRuler& ruler, QSize whole) {
    const std::unique_ptr<TBitmap> presented = PresentedPicture(ruler);
    const TSurface* surface = presented->Surface();
    std::ostringstream out;
    if (shot.width() < whole.width() || shot.height() < whole.height() || surface->Width() < whole.width() ||
        surface->Height() < whole.height()) {
        out << "shot " << shot.width() << "x" << shot.height() << ", surface " << surface->Width() << "x"
            << surface->Height() << ", covered " << whole.width() << "x" << whole.height();
        return out.str();
    }
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const TColor c = surface->Pixel(x, y);
            if ((shot.pixel(x, y) & 0xFFFFFF) == (qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF) & 0xFFFFFF)) continue;
            out << "at (" << x << ", " << y << ")";
            return out.str();
        }
    }
    return {};
}

QSize Covered(QSize logical, double ratio) {
    return QSize(static_cast<int>(std::floor(logical.width() * ratio)), static_cast<int>(std::floor(logical.height() * ratio)));
}

TEST(DensityWidget, DrawsInTheWindowsDevicePixelsAndShowsThemOneToOne) {
    ZelkRulerWidget widget;
    widget.resize(300, 21);
    widget.setTrackVisible(false);
    ShowOn(widget, PlainScreen());
    EXPECT_DOUBLE_EQ(widget.rulerPixelRatio(), gRatio);
    const TZelkGraphicRuler& ruler = *widget.ruler();
    EXPECT_EQ(ruler.Width(), Device(300, gRatio));
    EXPECT_EQ(ruler.Height(), Device(21, gRatio));
    EXPECT_DOUBLE_EQ(ruler.PixelScale(), gRatio);
    EXPECT_EQ(ruler.NumFont()->Height(), -Device(9, gRatio));
    EXPECT_EQ(DifferenceFromSurface(widget.grab().toImage(), ruler, Covered(QSize(300, 21), gRatio)), "");
}

TEST(DensityWidget, PixelPropertiesAreLogicalPixels) {
    ZelkRulerWidget widget;
    widget.resize(300, 21);
    ShowOn(widget, PlainScreen());
    widget.setIdentStart(21);
    widget.setTrackPosition(40);
    widget.setRangeStart(7);
    EXPECT_EQ(widget.ruler()->IdentStart(), Device(21, gRatio));
    EXPECT_EQ(widget.ruler()->Track()->Position(), Device(40, gRatio));
    EXPECT_EQ(widget.ruler()->Range()->PosStart(), Device(7, gRatio));
    EXPECT_EQ(widget.identStart(), 21);
    EXPECT_EQ(widget.trackPosition(), 40);
    EXPECT_EQ(widget.rangeStart(), 7);
    for (int p = 0; p < 300; ++p) ASSERT_EQ(widget.pixelOf(widget.valueAt(p)), p) << p;
    // The scale stays physically true: an inch is the screen's logical resolution in logical pixels.
    widget.setMeasure(ZelkRulerWidget::Inch);
    widget.setScaleFactor(1.0);
    const double dpi = widget.screen()->logicalDotsPerInch();
    EXPECT_NEAR(widget.pixelOf(widget.valueAt(21) + 1.0) - 21, dpi, 1.0);
}

TEST(DensityWidget, TrackMeetsThePointerOnItsDevicePixel) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* ruler = new ZelkRulerWidget;
    auto* area = new QScrollArea;
    auto* picture = new QWidget;
    picture->setFixedSize(2000, 2000);
    area->setWidget(picture);
    layout->addWidget(ruler);
    layout->addWidget(area);
    window.resize(400, 300);
    ShowOn(window, PlainScreen());
    ruler->attachTo(area);
    // Between logical pixels, where a ratio above 1 puts a device pixel of its own.
    const QPointF at(100.5, 10.25);
    QMouseEvent move(QEvent::MouseMove, at, area->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area->viewport(), &move);
    const QPoint origin = ruler->mapFrom(&window, area->viewport()->mapTo(&window, QPoint(0, 0)));
    EXPECT_EQ(ruler->ruler()->Track()->Position(), static_cast<int>(std::floor((origin.x() + at.x()) * gRatio)));
}

TEST(DensityWidget, RescalesWhenItsWindowMovesToADenserScreen) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    ZelkRulerWidget widget;
    widget.resize(300, 21);
    widget.setIdentStart(21);
    ShowOn(widget, PlainScreen());
    ASSERT_DOUBLE_EQ(widget.rulerPixelRatio(), gRatio);
    widget.move(DenseScreen()->geometry().topLeft() + QPoint(10, 10));
    Settle();
    const double dense = DenseScreen()->devicePixelRatio();
    ASSERT_DOUBLE_EQ(dense, 2 * gRatio);
    EXPECT_DOUBLE_EQ(widget.rulerPixelRatio(), dense);
    const TZelkGraphicRuler& ruler = *widget.ruler();
    EXPECT_EQ(ruler.Width(), Device(300, dense));
    // Scaled from what the ruler held, as the platform scales: by the new ratio over the old one.
    const auto ninetySixths = [](double ratio) { return static_cast<std::int64_t>(std::lround(ratio * 96)); };
    EXPECT_EQ(ruler.IdentStart(), MulDiv(Device(21, gRatio), ninetySixths(dense), ninetySixths(gRatio)));
    EXPECT_EQ(widget.identStart(), 21);
    EXPECT_DOUBLE_EQ(ruler.PixelScale(), dense);
    EXPECT_EQ(ruler.TickWeight(), static_cast<int>(std::floor(dense + 0.5)));
    EXPECT_EQ(DifferenceFromSurface(widget.grab().toImage(), ruler, Covered(QSize(300, 21), dense)), "");
    // And back: the values it started with.
    widget.move(PlainScreen()->geometry().topLeft() + QPoint(10, 10));
    Settle();
    EXPECT_DOUBLE_EQ(widget.rulerPixelRatio(), gRatio);
    EXPECT_EQ(ruler.IdentStart(), Device(21, gRatio));
    EXPECT_EQ(ruler.Steps()->LargeStep()->Length(), Device(7, gRatio));
}

// The device-pixel rows where two shots differ: how tall is what one draws and the other not.
int RowsThatDiffer(const QImage& a, const QImage& b) {
    int first = -1;
    int last = -1;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The caption is text as the numbers are: on a screen twice as dense it is drawn twice as tall, in
// device pixels, whatever ratio the first screen has.
TEST(DensityWidget, CaptionGrowsWithTheDensityAsTheNumbersDo) {
    int tall[2] = {0, 0};
    QScreen* const screens[] = {PlainScreen(), DenseScreen()};
    for (int i = 0; i < 2; ++i) {
        ZelkRulerWidget widget;
        widget.resize(200, 21);
        widget.setTrackVisible(false);
        widget.setMeasureText(QStringLiteral("Hg"));
        ShowOn(widget, screens[i]);
        const QImage with = widget.grab().toImage();
        widget.setMeasureVisible(false);
        tall[i] = RowsThatDiffer(with, widget.grab().toImage());
    }
    ASSERT_GT(tall[0], 0);
    EXPECT_NEAR(tall[1], 2 * tall[0], 1) << "caption " << tall[0] << " device pixels tall at " << gRatio << ", "
                                         << tall[1] << " at " << 2 * gRatio;
}

}  // namespace

int main(int argc, char** argv) {
    gRatio = ScaleFactorOfRun();
    const TTwoScreenDesktop desktop("zelk-density-screens");
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
