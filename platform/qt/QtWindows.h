// The widgets that show the platform's windows: a surface widget for forms and custom-drawn
// controls (it shows the window's 24-bit surface and turns Qt's input into the core's), and real
// Qt list and check box widgets for TComboBox and TCheckBox, which report the user's changes
// through the core's user-change entry points.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QRegion>
#include <QWidget>

#include "platform/core/Types.h"

#pragma GCC visibility push(default)

class TWinControl;
class TComboBox;
class TCheckBox;
class TForm;

// What every widget of a window has: the control it shows, until the window goes.
class TQtWindow {
public:
    explicit TQtWindow(TWinControl* control) : control_(control) {}
    virtual ~TQtWindow() = default;
    TQtWindow(const TQtWindow&) = delete;
    TQtWindow& operator=(const TQtWindow&) = delete;

    TWinControl* Control() const { return control_; }
    // The window is going: the widget no longer speaks to the control.
    void Detach() { control_ = nullptr; }

    virtual QWidget* Widget() = 0;
    // Device pixels per logical pixel of Qt where the widget is shown: the platform's bounds and
    // surfaces are in device pixels.
    double Ratio() { return Widget()->devicePixelRatioF(); }
    // Shows the control's current state: geometry, visibility, enabled, font, colours, and what
    // the class adds (items, check state, title, window state).
    virtual void SyncState();
    virtual void SyncGeometry();
    virtual void SyncVisible();
    virtual void SyncText() {}
    // Part of the window (device pixels) needs painting by the core; nothing to do for Qt's own
    // widgets but to show it again.
    virtual void Invalidate(const TRect& rect);
    // The core has drawn rect (device pixels) of the surface: show it.
    void Show(const TRect& rect);

protected:
    TWinControl* control_;
};

// While one of our widgets hands input or a paint to the core, a window that the core destroys
// must not have its widget deleted under Qt's feet.
int DispatchDepth();
class TDispatchScope {
public:
    TDispatchScope();
    ~TDispatchScope();
    TDispatchScope(const TDispatchScope&) = delete;
    TDispatchScope& operator=(const TDispatchScope&) = delete;
};

// A form or a control that draws itself. Paint requests of the core are remembered and served in
// paintEvent, which then shows the surface; Qt's other repaints (a window uncovered) only show it.
class TQtSurfaceWidget final : public QWidget, public TQtWindow {
public:
    TQtSurfaceWidget(TWinControl* control, QWidget* parent);

    QWidget* Widget() override { return this; }
    void SyncState() override;
    void SyncGeometry() override;
    void SyncVisible() override;
    void SyncText() override;
    void Invalidate(const TRect& rect) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TForm* TopLevelForm() const;
    void ShowAsStored();

    // Device pixels of the surface that the core is to paint before the next show.
    QRegion pending_;
    // Set while Qt's own geometry or state is being copied into the core, so the core's answer
    // is not sent back.
    bool syncingFromQt_ = false;
};

class TQtComboBox final : public QComboBox, public TQtWindow {
public:
    TQtComboBox(TComboBox* control, QWidget* parent);

    QWidget* Widget() override { return this; }
    void SyncState() override;
    void SyncText() override;

private:
    TComboBox* Combo() const;
};

class TQtCheckBox final : public QCheckBox, public TQtWindow {
public:
    TQtCheckBox(TCheckBox* control, QWidget* parent);

    QWidget* Widget() override { return this; }
    void SyncState() override;
    void SyncText() override;

private:
    TCheckBox* Box() const;
};

#pragma GCC visibility pop
