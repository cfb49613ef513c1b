/*
 * Builds a window of four painted strips around a dark panel and carries the panel's pointer
 * events to the strips. A left-button drag changes the panel's scroll offset, which the panel
 * hands to its parent window together with the pointer position. The window shifts that position
 * into each strip's own coordinates, giving x to the horizontal strips and y to the vertical ones.
 * A strip stores the pair, and its paint handler draws from that stored state, through the one
 * painter that the window owns and the strips hold by reference.
 */
#include "PeerWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kStrip = TPeerStrip::Thickness;

QFont DialogFont(bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

}  // namespace

TPeerStripWidget::TPeerStripWidget(const TPeerRulerPainter& painter, bool vertical, bool opposite, int identStart,
                                   QWidget* parent)
    : QWidget(parent), painter_(painter), vertical_(vertical), opposite_(opposite), identStart_(identStart) {
    // Qt no longer clears the background before paintEvent, so the painting itself has to cover
    // the whole strip.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPeerStripWidget::Follow(int scroll, int track) {
    // An unchanged pair schedules no repaint, so a caller that waits for a flush has to change at
    // least one value.
    if (scroll == scroll_ && track == track_) return;
    scroll_ = scroll;
    track_ = track;
    update();
}

void TPeerStripWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    TPeerStrip strip{vertical_ ? height() : width(), vertical_, opposite_, identStart_};
    strip.Scroll = scroll_;
    painter_.Paint(p, strip);
    // The initial -1 means no pointer position has arrived yet, so no line is drawn.
    if (track_ < 0) return;
    // With a black pen this mode inverts what is below: 0x40 becomes 0xBF. The strip is painted
    // afresh first, so an earlier line never gets inverted back or left behind.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(Qt::black);
    if (vertical_) {
        p.drawLine(0, track_, width(), track_);
    } else {
        p.drawLine(track_, 0, track_, height());
    }
}

TPeerPanel::TPeerPanel(QWidget* parent) : QWidget(parent) {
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

void TPeerPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Drag here to move the visible area"));
}

void TPeerPanel::mousePressEvent(QMouseEvent* event) { last_ = event->position().toPoint(); }

// A drag moves the scales with the pointer; any move takes the track lines along.
void TPeerPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        // Moving from x 100 to 110 lowers the offset by 10, and since strips move back by the
        // offset, the scale follows the pointer.
        scroll_ -= at - last_;
        last_ = at;
    }
    // The cast is unchecked: the panel must be a direct child of a TPeerWindow.
    static_cast<TPeerWindow*>(parentWidget())->Follow(scroll_, at.x(), at.y());
}

void TPeerPanel::AddLabel(const char* text, const QRect& at) {
    auto* label = new QLabel(QString::fromLatin1(text), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(at);
}

void TPeerPanel::AddList(const QStringList& items, int current, const QRect& at) {
    auto* list = new QComboBox(this);
    // Replaces the bold font that the list would otherwise inherit from the panel.
    list->setFont(DialogFont(false));
    list->addItems(items);
    list->setCurrentIndex(current);
    list->setGeometry(at);
}

void TPeerPanel::AddCheckBox(bool checked, const QRect& at) {
    auto* box = new QCheckBox(this);
    box->setChecked(checked);
    box->setGeometry(at);
}

TPeerWindow::TPeerWindow()
    : top_(painter_, false, false, kStrip, this),
      bottom_(painter_, false, true, kStrip, this),
      left_(painter_, true, false, 0, this),
      right_(painter_, true, true, 0, this),
      panel_(this) {
    setWindowTitle(QStringLiteral("ZelkGraphicRuler Demo"));
}

void TPeerWindow::Follow(const QPoint& scroll, int x, int y) {
    top_.Follow(scroll.x(), x + kStrip);
    bottom_.Follow(scroll.x(), x + kStrip);
    left_.Follow(scroll.y(), y);
    right_.Follow(scroll.y(), y);
}

void TPeerWindow::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    top_.setGeometry(0, 0, w, kStrip);
    bottom_.setGeometry(0, h - kStrip, w, kStrip);
    left_.setGeometry(0, kStrip, kStrip, h - 2 * kStrip);
    right_.setGeometry(w - kStrip, kStrip, kStrip, h - 2 * kStrip);
    panel_.setGeometry(kStrip, kStrip, w - 2 * kStrip, h - 2 * kStrip);
}
