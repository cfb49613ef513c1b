// The ruler as a Qt Quick item, QML type Ruler of module Zelk.Ruler: it shows a ruler view (a ruler
// in pixels of its own) to the scene graph as a texture, one texture pixel per device pixel, with
// the same properties, enumerations and signals as ZelkRulerWidget, and follows a Flickable.
// Writes made in one turn of the event loop are drawn once, before the next frame.
#pragma once

#include <QColor>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QImage>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <string>

#pragma GCC visibility push(default)

class TQtPropertyWatch;
class TRulerView;
class TZelkGraphicRuler;
class QQmlEngine;

class ZelkRulerItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(Ruler)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(double startPos READ startPos WRITE setStartPos NOTIFY startPosChanged)
    Q_PROPERTY(double scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(int minPixelsPerBigStep READ minPixelsPerBigStep WRITE setMinPixelsPerBigStep
                   NOTIFY minPixelsPerBigStepChanged)
    Q_PROPERTY(Measure measure READ measure WRITE setMeasure NOTIFY measureChanged)
    Q_PROPERTY(double measureFactor READ measureFactor WRITE setMeasureFactor NOTIFY measureFactorChanged)
    Q_PROPERTY(QString measureText READ measureText WRITE setMeasureText NOTIFY measureTextChanged)
    Q_PROPERTY(bool measureVisible READ measureVisible WRITE setMeasureVisible NOTIFY measureVisibleChanged)
    Q_PROPERTY(bool opposite READ opposite WRITE setOpposite NOTIFY oppositeChanged)
    Q_PROPERTY(int identStart READ identStart WRITE setIdentStart NOTIFY identStartChanged)
    Q_PROPERTY(int identEnd READ identEnd WRITE setIdentEnd NOTIFY identEndChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY colorChanged)
    Q_PROPERTY(QColor colorTo READ colorTo WRITE setColorTo RESET resetColorTo NOTIFY colorToChanged)
    Q_PROPERTY(int trackPosition READ trackPosition WRITE setTrackPosition NOTIFY trackPositionChanged)
    Q_PROPERTY(bool trackVisible READ trackVisible WRITE setTrackVisible NOTIFY trackVisibleChanged)
    Q_PROPERTY(bool rangeEnabled READ rangeEnabled WRITE setRangeEnabled NOTIFY rangeEnabledChanged)
    Q_PROPERTY(int rangeStart READ rangeStart WRITE setRangeStart NOTIFY rangeStartChanged)
    Q_PROPERTY(int rangeEnd READ rangeEnd WRITE setRangeEnd NOTIFY rangeEndChanged)
    Q_PROPERTY(bool rangeToTrack READ rangeToTrack WRITE setRangeToTrack NOTIFY rangeToTrackChanged)
    Q_PROPERTY(StepSeries stepSeries READ stepSeries WRITE setStepSeries NOTIFY stepSeriesChanged)
    Q_PROPERTY(bool unitMenu READ unitMenu WRITE setUnitMenu NOTIFY unitMenuChanged)
    Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
    Q_PROPERTY(QPointF contentOrigin READ contentOrigin WRITE setContentOrigin NOTIFY contentOriginChanged)

public:
    // The ruler's own values: the edge the ruler serves and the unit it counts in. Any int is a
    // value of the type, so that a number outside them reaches the writer, which refuses it.
    enum Kind : int { Left = 0, Top = 1, Right = 2, Bottom = 3 };
    Q_ENUM(Kind)
    enum Measure : int { Custom = 0, Mm = 1, Cm = 2, Dm = 3, M = 4, Inch = 5, Pixel = 6 };
    Q_ENUM(Measure)
    // The big steps the scale is numbered with: powers of ten, or 1, 2 and 5 times a power of ten
    // (the default), which keeps the numbers near their least distance apart at every zoom and
    // never lets them touch.
    enum StepSeries : int { PowersOfTen = 0, OneTwoFive = 1 };
    Q_ENUM(StepSeries)

    explicit ZelkRulerItem(QQuickItem* parent = nullptr);
    ~ZelkRulerItem() override;

    // The ruler underneath (declared in <ruler/ZelkGraphicRuler.h>), for what the item does not
    // wrap; written through it, it shows at the next frame and notifies as the item's writers do.
    TZelkGraphicRuler* ruler() const;

    // As ZelkRulerWidget's: pixel values are the item's logical pixels; a value outside Kind or
    // Measure, an invalid colour, or a value that leaves no scale to draw (scaleFactor or
    // measureFactor not finite and positive, startPos not finite, minPixelsPerBigStep below 1)
    // is refused with a QML warning and the value stays. The caption follows the unit as the
    // widget's does, until the application writes one.
    Kind kind() const;
    void setKind(Kind value);
    double startPos() const;
    void setStartPos(double value);
    double scaleFactor() const;
    void setScaleFactor(double value);
    int minPixelsPerBigStep() const;
    void setMinPixelsPerBigStep(int value);
    Measure measure() const;
    void setMeasure(Measure value);
    double measureFactor() const;
    void setMeasureFactor(double value);
    QString measureText() const;
    void setMeasureText(const QString& value);
    bool measureVisible() const;
    void setMeasureVisible(bool value);
    bool opposite() const;
    void setOpposite(bool value);
    int identStart() const;
    void setIdentStart(int value);
    int identEnd() const;
    void setIdentEnd(int value);
    QColor color() const;
    void setColor(const QColor& value);
    void resetColor();
    QColor colorTo() const;
    void setColorTo(const QColor& value);
    void resetColorTo();
    int trackPosition() const;
    void setTrackPosition(int value);
    bool trackVisible() const;
    void setTrackVisible(bool value);
    bool rangeEnabled() const;
    void setRangeEnabled(bool value);
    int rangeStart() const;
    void setRangeStart(int value);
    int rangeEnd() const;
    void setRangeEnd(int value);
    bool rangeToTrack() const;
    void setRangeToTrack(bool value);
    StepSeries stepSeries() const;
    void setStepSeries(StepSeries value);
    // A right press on the ruler opens a menu of the units (a Menu of QtQuick.Controls) and sets
    // the one chosen; without that module the item warns once and opens none. Off by default.
    bool unitMenu() const;
    void setUnitMenu(bool value);

    // The Flickable to follow: horizontal rulers follow contentX, vertical ones contentY, so that
    // value 0 lies on the content's first pixel; the track line follows the pointer over it and
    // hides when the pointer leaves. null lets go, and so does a Flickable that is destroyed; an
    // item that is not a Flickable is refused with a QML warning.
    QQuickItem* flickable() const;
    // Where value 0 lies in the flickable's content, in its pixels: (0, 0), the content's first
    // pixel, unless the application moves the zero point. Not finite coordinates are refused
    // with a warning.
    QPointF contentOrigin() const;
    void setContentOrigin(const QPointF& origin);
    void setFlickable(QQuickItem* value);

    // The value at a pixel along the item and the pixel where the ruler draws a value, logical.
    Q_INVOKABLE double valueAt(int pixel) const;
    Q_INVOKABLE int pixelOf(double value) const;

    // The device pixel ratio the ruler is drawn at: its window's.
    double rulerPixelRatio() const;

signals:
    void kindChanged(ZelkRulerItem::Kind kind);
    void startPosChanged(double startPos);
    void scaleFactorChanged(double scaleFactor);
    void minPixelsPerBigStepChanged(int minPixelsPerBigStep);
    void measureChanged(ZelkRulerItem::Measure measure);
    void measureFactorChanged(double measureFactor);
    void measureTextChanged(const QString& measureText);
    void measureVisibleChanged(bool measureVisible);
    void oppositeChanged(bool opposite);
    void identStartChanged(int identStart);
    void identEndChanged(int identEnd);
    void colorChanged(const QColor& color);
    void colorToChanged(const QColor& colorTo);
    void trackPositionChanged(int trackPosition);
    void trackVisibleChanged(bool trackVisible);
    void rangeEnabledChanged(bool rangeEnabled);
    void rangeStartChanged(int rangeStart);
    void rangeEndChanged(int rangeEnd);
    void rangeToTrackChanged(bool rangeToTrack);
    void stepSeriesChanged(ZelkRulerItem::StepSeries stepSeries);
    void unitMenuChanged(bool unitMenu);
    void flickableChanged(QQuickItem* flickable);
    void contentOriginChanged(const QPointF& contentOrigin);

    // Presses, moves and releases on the ruler, with the value under the pointer.
    void pointerPressed(double value, Qt::MouseButton button);
    void pointerMoved(double value);
    void pointerReleased(double value, Qt::MouseButton button);

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private slots:
    void follow();
    // The item's palette (its Disabled group while disabled) and the application font's face to
    // the view, as the widget takes its own.
    void followLook();

private:
    // The view reports a write: the values are announced and a frame is asked for.
    void viewChanged();
    void kindTurned();
    void watchLook();
    bool layoutMirrored();
    void takeScreen();
    void watchWindow(QQuickWindow* shownIn);
    void letGo();
    void emitPointer(QEvent::Type type, QPointF position, Qt::MouseButton button);
    // A write that would leave the ruler no scale to draw: warned of, naming the property.
    void refuseUndrawable(const char* property, double value);
    void openUnitMenu(QPointF at);
    // The engine of the QML that made this item, or of the nearest parent item that has one.
    QQmlEngine* menuEngine() const;

    std::unique_ptr<TRulerView> view_;
    std::unique_ptr<TQtPropertyWatch> watch_;
    // The caption as last converted for measureText().
    mutable std::string measureTextSeen_;
    mutable QString measureText_;
    // The orientation that the implicit size was made for.
    bool horizontal_ = true;
    // The picture as the scene graph takes it, in turns: a texture may hold the image it was made
    // from until the next one replaces it. Whether it changed since the last frame.
    std::array<QImage, 2> images_;
    int shown_ = 0;
    bool imageChanged_ = false;
    QPointer<QQuickItem> flickable_;
    std::array<QMetaObject::Connection, 7> flickableLinks_;
    QPointer<QQuickWindow> watchedWindow_;
    QMetaObject::Connection screenLink_;
    bool unitMenu_ = false;
    // The menu, made at its first showing and kept; or the module it needs was missing.
    QPointer<QObject> unitMenuPopup_;
    // Qt Quick's LayoutMirroring attached to this item, once QtQuick's types are known: what it
    // reads as enabled is the mirroring in effect here, inherited or the item's own.
    QPointer<QObject> mirroring_;
    bool unitMenuMissing_ = false;
};

#pragma GCC visibility pop
