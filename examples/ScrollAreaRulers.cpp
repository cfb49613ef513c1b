// A top and a left ruler around a scroll area that shows a large picture; both follow the
// scroll position and the pointer. The README's section on Qt applications shows this program.
// With --screenshot FILE.png it scrolls a little, puts the pointer over the picture, saves the
// window and exits (on Qt's offscreen platform when there is no display). For long runs of input
// (scripts/soak.sh), --script FILE replays input instead, one action a line: move X Y, press X Y
// and release X Y (the left button, in the viewport's coordinates), scroll X Y (the scroll bars'
// values) and resize W H (the window); --repeat-for SECONDS replays it until that time has
// passed, and --report FILE writes the live GDI objects before and after and the
// resident memory after each pass.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include <unistd.h>

#include <platform/graphics/Gdi.h>
#include <ruler/qt/ZelkRulerWidget.h>

namespace {

// Stands in for a photograph: a sky, a sun, hills and a faint grid every 100 pixels.
QPixmap LargePicture() {
    QPixmap picture(2400, 1600);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 900);
    sky.setColorAt(0, QColor(0x2b, 0x5d, 0x9c));
    sky.setColorAt(1, QColor(0xf2, 0xc1, 0x7d));
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xe0, 0x8a));
    painter.drawEllipse(QPoint(740, 470), 80, 80);
    painter.setBrush(QColor(0x3d, 0x6b, 0x3a));
    painter.drawEllipse(QPoint(500, 1400), 1000, 800);
    painter.setBrush(QColor(0x2e, 0x55, 0x2c));
    painter.drawEllipse(QPoint(1900, 1450), 1000, 750);
    painter.setPen(QColor(255, 255, 255, 50));
    for (int x = 0; x < picture.width(); x += 100) painter.drawLine(x, 0, x, picture.height());
    for (int y = 0; y < picture.height(); y += 100) painter.drawLine(0, y, picture.width(), y);
    return picture;
}

void SendMouse(QScrollArea& area, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, area.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(area.viewport(), &event);
}

// What a user would do before a screenshot: scroll a little and rest the pointer on the sun.
void ScrollALittle(QScrollArea& area) {
    area.horizontalScrollBar()->setValue(400);
    area.verticalScrollBar()->setValue(250);
    SendMouse(area, QEvent::MouseMove, QPoint(340, 220), Qt::NoButton, Qt::NoButton);
}

// Replays the script's lines; false, with a message, at a line it cannot follow.
bool PlayScript(const QStringList& lines, QMainWindow& window, QScrollArea& area) {
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList words = lines[i].split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty() || words[0].startsWith('#')) continue;
        bool okX = false;
        bool okY = false;
        const int x = words.size() == 3 ? words[1].toInt(&okX) : 0;
        const int y = words.size() == 3 ? words[2].toInt(&okY) : 0;
        if (!okX || !okY) {
            std::fprintf(stderr, "line %d: expected an action and two integers\n", i + 1);
            return false;
        }
        const QString& action = words[0];
        if (action == "move") {
            SendMouse(area, QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::NoButton);
        } else if (action == "press") {
            SendMouse(area, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton);
        } else if (action == "release") {
            SendMouse(area, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton, Qt::NoButton);
        } else if (action == "scroll") {
            area.horizontalScrollBar()->setValue(x);
            area.verticalScrollBar()->setValue(y);
        } else if (action == "resize") {
            window.resize(x, y);
        } else {
            std::fprintf(stderr, "line %d: unknown action '%s'\n", i + 1, qPrintable(action));
            return false;
        }
        QApplication::processEvents();
    }
    return true;
}

std::string Option(const std::map<std::string, std::string>& options, const char* name) {
    const auto found = options.find(name);
    return found == options.end() ? std::string() : found->second;
}

// The process's resident memory in KiB, where the system tells it (Linux); 0 elsewhere.
long ResidentKiB() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

int Automate(const std::map<std::string, std::string>& options, QMainWindow& window, QScrollArea& area) {
    window.show();
    QApplication::processEvents();
    const std::size_t gdiBefore = GdiObjectCount();
    const std::string scriptFile = Option(options, "--script");
    QString passes;
    if (scriptFile.empty()) {
        ScrollALittle(area);
    } else {
        QFile file(QString::fromStdString(scriptFile));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot read the script %s\n", scriptFile.c_str());
            return EXIT_FAILURE;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
        const qint64 milliseconds = std::atoll(Option(options, "--repeat-for").c_str()) * 1000;
        QElapsedTimer timer;
        timer.start();
        // Every pass ends in the same state, so the memory after each shows growth.
        do {
            if (!PlayScript(lines, window, area)) return EXIT_FAILURE;
            passes += QString("rss_after_pass %1 %2\n").arg(timer.elapsed() / 1000).arg(ResidentKiB());
        } while (timer.elapsed() < milliseconds);
    }
    QApplication::processEvents();
    const std::string report = Option(options, "--report");
    if (!report.empty()) {
        QFile out(QString::fromStdString(report));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) return EXIT_FAILURE;
        QTextStream(&out) << "gdi_objects_before " << gdiBefore << "\ngdi_objects_after " << GdiObjectCount() << "\n" << passes;
    }
    const std::string screenshot = Option(options, "--screenshot");
    if (!screenshot.empty() && !window.grab().save(QString::fromStdString(screenshot), "PNG")) return EXIT_FAILURE;
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    // Options come in pairs: --screenshot, --script, --repeat-for and --report, each with its value.
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0; i += 2) options[argv[i]] = argv[i + 1];
    const bool automated = !options.empty();
    if (automated && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    auto* picture = new QLabel;
    picture->setPixmap(LargePicture());
    auto* area = new QScrollArea;
    area->setWidget(picture);

    // Both rulers count the picture's pixels and follow the area's scroll bars and the pointer.
    auto* top = new ZelkRulerWidget;
    auto* left = new ZelkRulerWidget;
    left->setKind(ZelkRulerWidget::Left);
    for (ZelkRulerWidget* ruler : {top, left}) {
        ruler->setMeasure(ZelkRulerWidget::Pixel);
        ruler->setScaleFactor(1.0);
        ruler->setMeasureText("px");
        ruler->attachTo(area);
    }

    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(top, 0, 1);
    grid->addWidget(left, 1, 0);
    grid->addWidget(area, 1, 1);
    auto* central = new QWidget;
    central->setLayout(grid);

    QMainWindow window;
    window.setWindowTitle("Rulers around a scroll area");
    window.setCentralWidget(central);
    window.resize(640, 420);

    if (automated) return Automate(options, window, *area);
    window.show();
    return app.exec();
}
