// The ruler as a Qt widget: it shows a ruler view (a ruler in pixels of its own) and paints it in
// paintEvent as Qt's own widgets paint, with Qt properties and notify signals for the ruler's
// settings, pointer signals that carry the value under the pointer, and attachTo() to follow a
// scroll area. Writes made in one turn of the event loop are drawn once, when the widget paints.
// It works in any QApplication that the application made itself.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <array>
#include <memory>
#include <string>

#pragma GCC visibility push(default)

class TQtPropertyWatch;
class TRulerView;
class TZelkGraphicRuler;
class QContextMenuEvent;
class QMenu;

class ZelkRulerWidget : public QWidget {
    Q_OBJECT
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

    explicit ZelkRulerWidget(QWidget* parent = nullptr);
    ~ZelkRulerWidget() override;

    // The ruler underneath (declared in <ruler/ZelkGraphicRuler.h>), for what the widget does not
    // wrap. Whatever is written through it shows on the widget when it next paints and notifies
    // as the widget's own writers do. Its bounds belong to the widget, which keeps them on its
    // own size.
    TZelkGraphicRuler* ruler() const;

    // Writers go through the ruler; a value outside Kind or Measure is refused, and so, with a
    // warning, is a value that leaves no scale to draw: a scaleFactor or measureFactor that is not
    // finite and positive, a startPos that is not finite, a minPixelsPerBigStep below 1 (ruler()
    // takes whatever it is given). Each notify signal fires when the value read back changes,
    // whichever way it was written. Pixel values
    // (minPixelsPerBigStep, the indents, the track position, the range) are the widget's logical
    // pixels, as Qt counts them; the ruler underneath keeps them in device pixels, the ratio
    // times as many, rounded to the nearest.
    Kind kind() const;
    void setKind(Kind value);
    double startPos() const;
    void setStartPos(double value);
    double scaleFactor() const;
    void setScaleFactor(double value);
    int minPixelsPerBigStep() const;
    void setMinPixelsPerBigStep(int value);
    // Also sets measureFactor to the unit's factor (Custom keeps it). The caption follows the
    // unit (mm, cm, dm, m, in, px; Custom leaves it) until the application writes a caption of
    // its own, here or through ruler(); from then on it stays as written.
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
    // Read as plain RGB (system colours resolved); an invalid colour is refused, alpha is dropped.
    // Until written, the background blends from the palette's Base to its Button colour, and the
    // ticks, numbers and caption take its Text colour, the range band its Highlight (the Disabled
    // group's while the widget is disabled); a colour written here or through ruler() stays as
    // written, as an explicitly set palette entry does, until reset hands it back to the palette.
    // The text takes the family of the widget's font, and its size too once the application sets
    // a font on the widget. Under Qt::RightToLeft a vertical ruler faces the other edge (kind
    // keeps its value). A disabled ruler shows no track line.
    QColor color() const;
    void setColor(const QColor& value);
    void resetColor();
    QColor colorTo() const;
    void setColorTo(const QColor& value);
    void resetColorTo();

    // The track line and the range band repaint the widget when written.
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

    // A context menu on the ruler (a right click, the menu key) offers the units and sets the
    // one chosen. Off by default: the request then goes on to the parent.
    bool unitMenu() const;
    void setUnitMenu(bool value);

    // The value at a pixel along the widget (x for horizontal rulers, y for vertical ones) and the
    // pixel where the ruler draws a value; pixelOf(valueAt(p)) is p wherever a double can tell
    // the pixels apart. Pixels are logical; a logical pixel's value is that of its first device
    // pixel.
    double valueAt(int pixel) const;
    int pixelOf(double value) const;

    // Where the pointer was, in this widget's coordinates, at the event that the last pointer
    // signal reports: while a button held on the ruler drags the pointer away, the signals carry
    // only the value along, and a drag off the ruler (a guide) needs the other coordinate too.
    QPointF pointerPosition() const { return pointerPosition_; }

    // Keeps the start value on the area's scroll position (horizontal rulers follow the
    // horizontal bar, vertical ones the vertical bar; value 0 lies on the content's first pixel,
    // wherever the area puts it, also under right-to-left, and the value at the viewport's first
    // pixel is the scroll offset in units at the ruler's current scale) and the track line under the
    // pointer while it moves over the viewport, whose mouse tracking this turns on. The track
    // line hides when the pointer leaves the viewport and shows again when the pointer comes
    // back, if it was showing when the pointer left. nullptr lets go; an area destroyed first is let go
    // of by itself.
    void attachTo(QAbstractScrollArea* area);
    // Where an attached ruler's value 0 lies in the area's content, in the content's pixels:
    // (0, 0), its first pixel, unless the application moves the zero point (a drawing's own
    // origin, a zero dragged onto an image). Not finite coordinates are refused with a warning.
    QPointF contentOrigin() const;
    void setContentOrigin(const QPointF& origin);

    // 21 pixels across, the ruler's default thickness; the length grows with the layout.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The device pixel ratio the ruler is drawn at: its window's, taken when the widget is shown,
    // resized or moved to another screen, when the ruler rescales everything it measures in
    // pixels (ChangeScale) and draws its scale afresh at the new density.
    double rulerPixelRatio() const;

signals:
    void kindChanged(ZelkRulerWidget::Kind kind);
    void startPosChanged(double startPos);
    void scaleFactorChanged(double scaleFactor);
    void minPixelsPerBigStepChanged(int minPixelsPerBigStep);
    void measureChanged(ZelkRulerWidget::Measure measure);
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
    void stepSeriesChanged(ZelkRulerWidget::StepSeries stepSeries);
    void unitMenuChanged(bool unitMenu);
    void contentOriginChanged(const QPointF& contentOrigin);

    // Presses, moves and releases on the ruler, with the value under the pointer.
    void pointerPressed(double value, Qt::MouseButton button);
    void pointerMoved(double value);
    void pointerReleased(double value, Qt::MouseButton button);

    // In a form designer: the ruler has just taken an edge of the parent it was given.
    void placedInDesigner();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    // A ruler that lives in a form designer (the designing state of ruler()) and is not being
    // loaded takes the first free edge of the parent it is given, as the ruler itself would.
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A write that would leave the ruler no scale to draw: warned of, naming the property.
    void refuseUndrawable(const char* property, double value) const;
    // The view reports a write: the values are announced and the widget paints again.
    void viewChanged();
    // The palette, font, enabled state and layout direction to the view.
    void followLook();
    void lookChanged(QEvent* event);
    void kindTurned();
    void nameForAccessibility();
    // The window's density and its screen's resolution, when they are not what the view has.
    void takeScreen();
    void watchWindow();
    void emitPointer(QMouseEvent* event);

    // The designer's placement, and the first other ruler on the parent that serves an edge.
    void placeInDesigner();
    ZelkRulerWidget* findSiblingRuler(Kind edge) const;

    // attachTo's part: the viewport's place and scroll offset to the view.
    void follow();
    // Where the viewport's top-left pixel lies in this widget.
    QPoint viewportOrigin() const;
    void letGo();
    // The area as a plain widget: while the area is being destroyed it is no longer a scroll
    // area, and events of its last moments still pass the event filter.
    QAbstractScrollArea* area() const;

    std::unique_ptr<TRulerView> view_;
    std::unique_ptr<TQtPropertyWatch> watch_;
    // The caption as last converted for measureText().
    mutable std::string measureTextSeen_;
    mutable QString measureText_;
    // The orientation that the size policy was made for.
    bool horizontal_ = true;
    QString accessibleName_;
    QPointer<QWidget> area_;
    QPointer<QWidget> viewport_;
    QPointer<QWidget> content_;
    std::array<QMetaObject::Connection, 3> areaLinks_;
    QMetaObject::Connection screenLink_;
    QPointer<QWindow> watchedWindow_;
    QPointF pointerPosition_;
    bool unitMenu_ = false;
    QPointer<QMenu> unitMenuShown_;
};

#pragma GCC visibility pop
