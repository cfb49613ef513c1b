/*
 * Builds mouse events and delivers them synchronously, so the widget's handlers have run when a
 * call returns. Press, move and release share one sender and differ in event type and button sets;
 * a click is a press and a release at one point. A pick in a list sends no events and works
 * through the combo box itself.
 */
#include "platform/qt/QtInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QMouseEvent>
#include <QWidget>

namespace {

void Send(QWidget* widget, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers modifiers) {
    if (widget == nullptr) return;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Where a user clicks the widget: a check box only takes clicks on its box and caption.
QPoint ClickPoint(QWidget* widget) {
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        // initFrom takes only general widget state, so the caption and icon are filled in for the
        // style to measure the clickable area.
        option.initFrom(box);
        option.text = box->text();
        option.icon = box->icon();
        option.iconSize = box->iconSize();
        const QRect area = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
        if (!area.isEmpty()) return area.center();
    }
    return widget->rect().center();
}

}  // namespace

void SendMousePress(QWidget* widget, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held,
                    Qt::KeyboardModifiers modifiers) {
    Send(widget, QEvent::MouseButtonPress, pos, button, held | button, modifiers);
}

void SendMouseMove(QWidget* widget, QPointF pos, Qt::MouseButtons held, Qt::KeyboardModifiers modifiers) {
    Send(widget, QEvent::MouseMove, pos, Qt::NoButton, held, modifiers);
}

void SendMouseRelease(QWidget* widget, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers modifiers) {
    // Releasing left while left and right are held passes on right alone, whether or not the
    // caller already took left out.
    Send(widget, QEvent::MouseButtonRelease, pos, button, held & ~Qt::MouseButtons(button), modifiers);
}

void SendClick(QWidget* widget) {
    if (widget == nullptr) return;
    const QPoint at = ClickPoint(widget);
    SendMousePress(widget, at, Qt::LeftButton, Qt::NoButton);
    SendMouseRelease(widget, at, Qt::LeftButton, Qt::NoButton);
}

void ActivateItem(QComboBox* combo, int index) {
    if (combo == nullptr || index < 0 || index >= combo->count()) return;
    // This signals only a change of index; activated is emitted separately, so picking the current
    // item again is reported too.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
