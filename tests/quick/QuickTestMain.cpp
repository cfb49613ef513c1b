/*
 * Starts the test program and supplies the scene helpers the Qt Quick tests share. The scale
 * factor and the two-screen desktop are settled before QApplication exists, and the tests run
 * while it lives. A scene loads QML text in its own engine, puts the root in its own window and
 * waits for that window to be exposed before a test may grab it. ItemPixels then cuts one item out
 * of such a grab.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/TwoScreenDesktop.h"
#include "tests/quick/QuickTestApp.h"

namespace {

double gRatio = 1.0;

}  // namespace

double PlainRatio() { return gRatio; }

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        // processEvents called outside an event loop leaves deferred deletions waiting, so they
        // are sent by hand; the passes repeat because one delivery can post another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TQmlScene::TQmlScene(const QByteArray& qml, QSize size, QScreen* screen) {
    QQmlComponent component(&engine_);
    component.setData(qml, QUrl());
    root_ = qobject_cast<QQuickItem*>(component.create());
    if (root_ == nullptr) {
        ADD_FAILURE() << component.errorString().toStdString();
        return;
    }
    root_->setParentItem(window_.contentItem());
    root_->setSize(size);
    window_.setScreen(screen != nullptr ? screen : PlainScreen());
    window_.setGeometry(QRect(window_.screen()->geometry().topLeft() + QPoint(10, 10), size));
    window_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_));
    Settle();
}

// The body runs before the members are destroyed, so the root goes while its window and engine
// still exist.
TQmlScene::~TQmlScene() { delete root_; }

QImage TQmlScene::Grab() { return window_.grabWindow().convertToFormat(QImage::Format_RGB32); }

QImage ItemPixels(const QImage& grab, const QQuickItem& item, double ratio) {
    const QPointF at = item.mapToScene(QPointF(0, 0));
    const QRect device(static_cast<int>(std::lround(at.x() * ratio)), static_cast<int>(std::lround(at.y() * ratio)),
                       static_cast<int>(std::lround(item.width() * ratio)),
                       static_cast<int>(std::lround(item.height() * ratio)));
    QImage part = grab.copy(device).convertToFormat(QImage::Format_RGB32);
    part.setDevicePixelRatio(1);
    return part;
}

int main(int argc, char** argv) {
    gRatio = ScaleFactorOfRun();
    const TTwoScreenDesktop desktop("zelk-quick-screens");
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
