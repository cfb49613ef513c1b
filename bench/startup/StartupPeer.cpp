// zelk-startup-peer: the demonstration window as a plain Qt Widgets program would build it (a dark
// panel with two lists, two check boxes and four labels, four ruler strips painted with QPainter),
// taking the demo's --size and --screenshot options. bench/startup.sh compares the demo's start-up
// with this one's.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "PeerRulerPainter.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kOutputError = 1;
constexpr int kStrip = TPeerStrip::Thickness;

struct TOptions {
    std::optional<QSize> Size;
    std::string Screenshot;
};

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 32767) return std::nullopt;
    return value;
}

std::optional<QSize> ParseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = ParseSide(text.substr(0, x));
    const std::optional<int> height = ParseSide(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return QSize(*width, *height);
}

std::optional<TOptions> ParseOptions(int argc, char** argv) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::string_view value = argv[++i];
        if (arg == "--size") {
            options.Size = ParseSize(value);
            if (!options.Size) return std::nullopt;
        } else if (arg == "--screenshot") {
            options.Screenshot = value;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

QFont DialogFont(bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

class TStrip final : public QWidget {
public:
    TStrip(const TPeerRulerPainter& painter, bool vertical, bool opposite, int identStart, QWidget* parent)
        : QWidget(parent), painter_(painter), vertical_(vertical), opposite_(opposite), identStart_(identStart) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        painter_.Paint(p, TPeerStrip{vertical_ ? height() : width(), vertical_, opposite_, identStart_});
    }

private:
    const TPeerRulerPainter& painter_;
    bool vertical_;
    bool opposite_;
    int identStart_;
};

// The work area: dark, with its caption in the middle and the settings in its top left part.
class TPanel final : public QWidget {
public:
    explicit TPanel(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFont(DialogFont(true));
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
        colours.setColor(QPalette::WindowText, Qt::white);
        setPalette(colours);

        AddLabel("Scale (%)", QRect(206, 52, 100, 13));
        AddLabel("Measure", QRect(206, 82, 100, 13));
        AddLabel("Opposite", QRect(204, 105, 100, 17));
        AddLabel("Measure Text", QRect(204, 126, 100, 17));
        AddList({"1", "10", "20", "50", "100", "200", "500", "1000"}, 2, QRect(310, 48, 113, 21));
        AddList({"mm", "cm", "meter", "inch", "pixel"}, 1, QRect(310, 78, 113, 21));
        AddCheckBox(false, QRect(310, 105, 13, 17));
        AddCheckBox(true, QRect(310, 126, 13, 17));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Drag here to move the visible area"));
    }

private:
    void AddLabel(const char* text, const QRect& at) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(at);
    }

    void AddList(const QStringList& items, int current, const QRect& at) {
        auto* list = new QComboBox(this);
        list->setFont(DialogFont(false));
        list->addItems(items);
        list->setCurrentIndex(current);
        list->setGeometry(at);
    }

    void AddCheckBox(bool checked, const QRect& at) {
        auto* box = new QCheckBox(this);
        box->setChecked(checked);
        box->setGeometry(at);
    }
};

class TWindow final : public QWidget {
public:
    TWindow()
        : top_(painter_, false, false, kStrip, this),
          bottom_(painter_, false, true, kStrip, this),
          left_(painter_, true, false, 0, this),
          right_(painter_, true, true, 0, this),
          panel_(this) {
        setWindowTitle(QStringLiteral("ZelkGraphicRuler Demo"));
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int w = width();
        const int h = height();
        top_.setGeometry(0, 0, w, kStrip);
        bottom_.setGeometry(0, h - kStrip, w, kStrip);
        left_.setGeometry(0, kStrip, kStrip, h - 2 * kStrip);
        right_.setGeometry(w - kStrip, kStrip, kStrip, h - 2 * kStrip);
        panel_.setGeometry(kStrip, kStrip, w - 2 * kStrip, h - 2 * kStrip);
    }

private:
    TPeerRulerPainter painter_;
    TStrip top_;
    TStrip bottom_;
    TStrip left_;
    TStrip right_;
    TPanel panel_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<TOptions> options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: zelk-startup-peer [--size WxH] [--screenshot FILE.png]\n";
        return kUsageError;
    }
    const bool automated = !options->Screenshot.empty();
    if (automated && !HasDisplay()) setenv("QT_QPA_PLATFORM", "offscreen", 0);

    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    TWindow window;
    if (options->Size) {
        window.resize(*options->Size);
        window.show();
    } else {
        window.showMaximized();
    }
    if (!automated) return QApplication::exec();

    for (int i = 0; i < 100 && !window.isVisible(); ++i) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QImage shot = window.grab().toImage();
    if (!shot.save(QString::fromStdString(options->Screenshot), "PNG")) {
        std::cerr << "zelk-startup-peer: cannot write the screenshot " << options->Screenshot << '\n';
        return kOutputError;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") return 0;
    return QApplication::exec();
}
