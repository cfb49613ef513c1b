// The Qt Quick example: Main.qml shows a large picture in a Flickable between a top and a left
// Ruler, which follow its content and the pointer over it. The README's section on Qt Quick shows
// this program. It takes the automation options of ExampleAutomation.h (--screenshot, --script
// ...); its scroll action sets the Flickable's contentX and contentY.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <map>
#include <string>

#include "../ExampleAutomation.h"
#include "../LargePicture.h"

namespace {

// The picture, made once, for the QML scene's Image.
class PictureProvider final : public QQuickImageProvider {
public:
    PictureProvider() : QQuickImageProvider(QQuickImageProvider::Image), picture_(largePicture()) {}
    QImage requestImage(const QString&, QSize* size, const QSize&) override {
        *size = picture_.size();
        return picture_;
    }

private:
    QImage picture_;
};

// The window as the automation drives it.
class FlickableWindow final : public ExampleWindow {
public:
    explicit FlickableWindow(QQuickView& window) : window_(window) {}
    void show() override { window_.show(); }
    void sendPointer(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) override {
        const QPointF inWindow = flickable()->mapToScene(at);
        QMouseEvent event(type, inWindow, window_.mapToGlobal(inWindow), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&window_, &event);
    }
    void scrollTo(int x, int y) override {
        // Within the content, as a user's flick keeps it.
        QQuickItem* view = flickable();
        const double maxX = std::max(0.0, view->property("contentWidth").toDouble() - view->width());
        const double maxY = std::max(0.0, view->property("contentHeight").toDouble() - view->height());
        view->setProperty("contentX", std::clamp<double>(x, 0, maxX));
        view->setProperty("contentY", std::clamp<double>(y, 0, maxY));
    }
    void resizeTo(int width, int height) override { window_.resize(width, height); }
    QImage screenshot() override { return window_.grabWindow(); }

private:
    QQuickItem* flickable() { return window_.rootObject()->findChild<QQuickItem*>("view"); }
    QQuickView& window_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::string> options = exampleOptions(argc, argv);
    QGuiApplication app(argc, argv);
    QQuickView window;
    window.engine()->addImageProvider("example", new PictureProvider);
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.setTitle("Rulers around a Flickable");
    window.setSource(QUrl("qrc:/zelk/example/Main.qml"));
    if (window.status() != QQuickView::Ready) return EXIT_FAILURE;
    window.resize(640, 420);

    if (!options.empty()) {
        FlickableWindow automated(window);
        return automateExample(options, automated);
    }
    window.show();
    return app.exec();
}
