// A QML program built against Qt alone, as a QML developer writes one: it imports Zelk.Ruler from
// wherever QML_IMPORT_PATH says, shows a top ruler that follows a Flickable, and exits 0 when the
// ruler is there, follows the content and draws its scale.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Zelk.Ruler
        Item {
            width: 400; height: 221
            Ruler { objectName: "ruler"; width: 400; measure: Ruler.Pixel; scaleFactor: 1; flickable: view }
            Flickable { id: view; objectName: "view"; y: 21; width: 400; height: 200; contentWidth: 3000 }
        })",
                      QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (root == nullptr) {
        std::fprintf(stderr, "quick_consumer: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    root->setParentItem(window.contentItem());
    window.resize(400, 221);
    window.show();
    QCoreApplication::processEvents();
    root->findChild<QQuickItem*>("view")->setProperty("contentX", 500.0);
    QObject* ruler = root->findChild<QObject*>("ruler");
    double valueAtFirstPixel = 0;
    QMetaObject::invokeMethod(ruler, "valueAt", Q_RETURN_ARG(double, valueAtFirstPixel), Q_ARG(int, 0));
    if (std::fabs(valueAtFirstPixel - 500) > 1) {
        std::fprintf(stderr, "quick_consumer: the ruler shows %g over the content at 500\n", valueAtFirstPixel);
        return 1;
    }
    // The scale's ticks: the ruler's pixels are not all of one colour.
    const QImage shot = window.grabWindow().copy(0, 0, 400, 21);
    const QRgb first = shot.pixel(0, 0);
    int others = 0;
    for (int x = 0; x < shot.width(); ++x) others += shot.pixel(x, 15) != first;
    if (others < 20) {
        std::fprintf(stderr, "quick_consumer: the ruler drew no scale\n");
        return 1;
    }
    delete root;
    return 0;
}
