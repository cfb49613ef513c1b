// The image in a scroll area: zoom about a point, a rubber-band selection or a measuring line
// (by the tool in use), guide lines and the rulers' zero point, all kept in image pixels so that they stay on the same pixels at every zoom. The scroll bars count
// screen pixels from the image's top-left corner, so a ruler attached to the view reads zero
// there; an image smaller than the view is centred by scroll positions below zero.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>

#include <array>
#include <optional>

#include "Viewer/Measurement.h"

class QPainter;

class ImageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ImageView(QWidget* parent = nullptr);

    // The steps of zooming in and out, and the zoom box's choices.
    static constexpr std::array<double, 13> kZoomLevels{0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0,
                                                        4.0, 6.0, 8.0, 16.0, 32.0};
    static constexpr double kMinZoom = kZoomLevels.front();
    static constexpr double kMaxZoom = kZoomLevels.back();

    enum class Tool { Select, Measure };

    // A new image starts at 100 % with no selection, measurement or guides, and its zero point on
    // its top-left corner.
    void setImage(const QImage& image);
    // Guides read back for the image, as the view keeps them: inside the image.
    void setGuides(const QList<int>& horizontal, const QList<int>& vertical);
    const QImage& image() const { return image_; }
    bool hasImage() const { return !image_.isNull(); }

    double zoom() const { return zoom_; }
    // The image point under anchor (viewport coordinates) stays under it; the zoom is clamped
    // to kMinZoom..kMaxZoom.
    void setZoom(double zoom, QPointF anchor);
    void setZoom(double zoom) { setZoom(zoom, viewportCentre()); }
    // The next zoom level up (steps > 0) or down, about the pointer when it is over the image.
    void zoomBy(int steps);
    // The zoom that shows the whole image in the view.
    double fitZoom() const;

    QPoint scrollOffset() const;
    QPointF viewportToImage(QPointF inViewport) const;
    QPointF imageToViewport(QPointF inImage) const;

    // Image pixels; empty when nothing is selected.
    QRect selection() const { return selection_; }
    void clearSelection();

    // Image rows of horizontal guides, image columns of vertical ones.
    const QList<int>& guides(Qt::Orientation orientation) const;
    void clearGuides();
    // A guide pulled from a ruler: it follows the pointer (viewport coordinates) and is kept
    // where it is let go over the image; let go outside the image, it goes.
    void beginGuideDrag(Qt::Orientation orientation);
    void moveGuideDrag(QPointF inViewport);
    void endGuideDrag(QPointF inViewport);

    Tool tool() const { return tool_; }
    void setTool(Tool tool);

    // The measuring line from the press to the release of a drag with the Measure tool; none
    // until one is drawn, and after a drag of no length.
    const std::optional<MeasureLine>& measurement() const { return measurement_; }
    void clearMeasurement();
    // The text drawn beside the line: its length as the window words it.
    void setMeasurementLabel(const QString& label);

    // The image pixel edge where the rulers count from.
    QPoint origin() const { return origin_; }
    void setOrigin(QPoint origin);
    // The zero point dragged from the rulers' corner: crosshairs follow the pointer (viewport
    // coordinates) over the image, and where it is let go over the image the zero point moves;
    // let go elsewhere, nothing changes.
    void beginOriginDrag();
    void moveOriginDrag(QPointF inViewport);
    void endOriginDrag(QPointF inViewport);

    // Says again which image point lies under a pointer held still over the image, for a reader
    // whose way of counting it changed.
    void reportPointer();

signals:
    void zoomChanged(double zoom);
    void selectionChanged(const QRect& selection);
    void guidesChanged();
    void toolChanged(ImageView::Tool tool);
    void measurementChanged();
    void originChanged(QPoint origin);
    // The image point under the pointer, or nothing when the pointer left the view.
    void pointerMoved(std::optional<QPointF> inImage);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct GuideDrag {
        Qt::Orientation orientation = Qt::Horizontal;
        int index = -1;  // the guide being moved, or -1 for a new one
        std::optional<int> at;  // where it would be kept, in image pixels
    };

    // Scroll bars and painters' lines count in int; a screen length or offset (a long image
    // deeply zoomed) is kept well inside that range, so that adding a viewport's size to it
    // cannot overflow.
    static int scrollPixels(double value);
    QPointF viewportCentre() const;
    void updateScrollBars();
    // A drag with the middle button, or the left one while the space bar is down, moves the image
    // with the pointer; each returns whether the event was the pan's.
    bool beginPan(const QMouseEvent& event);
    bool movePan(QPointF inViewport);
    bool endPan(const QMouseEvent& event);
    // The image pixel edge nearest to a viewport point, inside the image.
    QPoint nearestEdge(QPointF inViewport) const;
    std::optional<int> guideAt(QPointF inViewport, Qt::Orientation orientation) const;
    QList<int>& guideList(Qt::Orientation orientation);
    void paintGuides(QPainter& painter) const;
    void paintSelection(QPainter& painter) const;
    void paintMeasurement(QPainter& painter) const;
    void paintOriginDrag(QPainter& painter) const;
    // The image point a measuring line ends on for a viewport point: inside the image, on whole
    // pixels unless the zoom shows parts of one.
    QPointF measurePoint(QPointF inViewport) const;
    // The Measure tool's share of the mouse; false when the event is not its to take.
    bool measurePress(QMouseEvent* event);
    bool measureMove(QMouseEvent* event);
    bool measureRelease(QMouseEvent* event);
    // Whether the point (viewport coordinates) is over the image's pixels.
    bool overImage(QPointF inViewport) const;

    QImage image_;
    double zoom_ = 1.0;
    QRect selection_;
    std::optional<QPoint> selectionAnchor_;
    QList<int> horizontalGuides_;
    QList<int> verticalGuides_;
    std::optional<GuideDrag> guideDrag_;
    std::optional<QPointF> pointer_;
    struct Pan {
        Qt::MouseButton button = Qt::NoButton;
        QPointF pressedAt;
        QPoint scrolledAt;
    };
    std::optional<Pan> pan_;
    bool spaceHeld_ = false;
    int wheelRemainder_ = 0;
    Tool tool_ = Tool::Select;
    std::optional<MeasureLine> measurement_;
    bool measuring_ = false;
    QString measurementLabel_;
    QPoint origin_;
    bool originDrag_ = false;
    std::optional<QPoint> originDragAt_;
};
