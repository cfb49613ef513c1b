#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGridLayout>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "ruler/qt/ZelkRulerWidget.h"
#include "tests/widget/WidgetTestApp.h"

namespace {

// QApplication keeps a reference to argc.
int gArgc = 0;
char** gArgv = nullptr;
std::unique_ptr<QApplication> gApplication;

}  // namespace

QApplication* StartApplication() {
    if (!gApplication) gApplication = std::make_unique<QApplication>(gArgc, gArgv);
    return gApplication.get();
}

void EndApplication() { gApplication.reset(); }

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

std::string DifferenceFrom(const QImage& image, int width, int height, const std::function<TColor(int, int)>& picture) {
    std::ostringstream out;
    if (image.width() != width || image.height() != height) {
        out << "image is " << image.width() << "x" << image.height() << ", picture " << width << "x" << height;
        return out.str();
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TColor c = picture(x, y);
            const QRgb want = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            const QRgb got = image.pixel(x, y) | 0xFF000000u;
            if (got == want) continue;
            out << std::hex << "at (" << std::dec << x << ", " << y << ") image #" << std::hex << (got & 0xFFFFFF)
                << ", picture #" << (want & 0xFFFFFF);
            return out.str();
        }
    }
    return {};
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    gArgc = argc;
    gArgv = argv;
    StartApplication();
    const int result = RUN_ALL_TESTS();
    EndApplication();
    return result;
}

TRulerGrid::TRulerGrid(QWidget* work) : top(new ZelkRulerWidget), left(new ZelkRulerWidget), work(work) {
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    left->setKind(ZelkRulerWidget::Left);
    grid->addWidget(top, 0, 1);
    grid->addWidget(left, 1, 0);
    grid->addWidget(work, 1, 1);
}
