// A Qt Widgets program that links the ruler's widget and loads the installed Designer plugin, as
// Qt Creator's form editor does: the widget the plugin makes must be the program's own class, so
// that the program and the plugin share one widget class and one platform. Exits 0 when it is.
#include <QApplication>
#include <QPluginLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <cstdio>
#include <memory>

#include <platform/graphics/Gdi.h>
#include <ruler/qt/ZelkRulerWidget.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: designer_consumer PLUGIN\n");
        return 2;
    }
    QPluginLoader loader(QString::fromLocal8Bit(argv[1]));
    auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
    if (plugin == nullptr) {
        std::fprintf(stderr, "designer_consumer: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    // The fonts a ruler draws with are the platform's objects: a widget of a second platform would
    // make them where this program does not count them.
    const std::size_t fontsBefore = GdiObjectCount();
    const std::unique_ptr<QWidget> made(plugin->createWidget(nullptr));
    auto* ruler = qobject_cast<ZelkRulerWidget*>(made.get());
    if (ruler == nullptr) {
        std::fprintf(stderr, "designer_consumer: the plugin made a %s that is not this program's ZelkRulerWidget\n",
                     made ? made->metaObject()->className() : "null widget");
        return 1;
    }
    ruler->resize(300, 30);
    ruler->grab();
    if (GdiObjectCount() <= fontsBefore) {
        std::fprintf(stderr, "designer_consumer: the plugin's widget made its fonts on a platform of its own\n");
        return 1;
    }
    return 0;
}
