// Input made as a user's would arrive: mouse events sent through Qt's event delivery to a widget,
// and a pick in a drop-down list. Scripts and tests drive the program with these.
#pragma once

#include <QPointF>
#include <Qt>

#pragma GCC visibility push(default)

class QComboBox;
class QWidget;

// pos is in the widget's (logical) coordinates, between pixels where a device pixel ratio above 1
// puts device pixels; held are the buttons down after the event.
void SendMousePress(QWidget* widget, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void SendMouseMove(QWidget* widget, QPointF pos, Qt::MouseButtons held,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void SendMouseRelease(QWidget* widget, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A left press and release where a user would click the widget: the middle, or for a check box
// the middle of its box and caption.
void SendClick(QWidget* widget);
// The item becomes the current one and the list says the user activated it, as a pick in its
// popup does. An index outside the list does nothing.
void ActivateItem(QComboBox* combo, int index);

#pragma GCC visibility pop
