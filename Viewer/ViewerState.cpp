/*
 * Collects what the window, its image view and its two rulers report at the moment of the call
 * into one JSON object and returns it as indented text. viewerState builds the top level, and the
 * helpers turn a widget's place, a ruler's readings or a measurement into a nested value. Nothing
 * is kept between calls, so the text is a snapshot. What is absent is written as null, so a script
 * finds the same top-level names every time.
 */
#include "Viewer/ViewerState.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <ruler/qt/ZelkRulerWidget.h>

#include "Viewer/ImageView.h"
#include "Viewer/ViewerWindow.h"

namespace {

// A widget's rectangle in the window's coordinates, which a screenshot of the window shares.
QJsonObject placeIn(const QWidget& window, const QWidget& widget) {
    // mapTo needs the window to be an ancestor of the widget, so only widgets inside the window
    // may be passed in.
    const QPoint at = widget.mapTo(&window, QPoint(0, 0));
    return {{"x", at.x()}, {"y", at.y()}, {"width", widget.width()}, {"height", widget.height()}};
}

QJsonObject rulerState(const ViewerWindow& window, const ZelkRulerWidget& ruler) {
    QJsonObject state = placeIn(window, ruler);
    state["startPos"] = ruler.startPos();
    state["scaleFactor"] = ruler.scaleFactor();
    state["measureText"] = ruler.measureText();
    // Where the ruler draws its zero, along it.
    state["zeroPixel"] = ruler.pixelOf(0.0);
    // A hundred screen pixels past it: the ruler's scale as the ruler itself maps it.
    state["valueAt100PastZero"] = ruler.valueAt(ruler.pixelOf(0.0) + 100);
    // The range's ends are written even while the range is off, when they can be left over from an
    // earlier mark; a reader has to look at rangeEnabled first.
    state["trackVisible"] = ruler.trackVisible();
    state["trackPosition"] = ruler.trackPosition();
    state["rangeEnabled"] = ruler.rangeEnabled();
    state["rangeStart"] = ruler.rangeStart();
    state["rangeEnd"] = ruler.rangeEnd();
    return state;
}

// An empty list gives an empty array, not null, so a script can count guides without a special
// case.
QJsonArray toArray(const QList<int>& list) {
    QJsonArray array;
    for (const int value : list) array.append(value);
    return array;
}

QJsonObject pointState(QPointF at) { return {{"x", at.x()}, {"y", at.y()}}; }

// The line in image pixels; its sizes in the unit in use.
QJsonValue measurementState(const ViewerWindow& window) {
    const std::optional<MeasureLine>& line = window.view()->measurement();
    if (!line) return QJsonValue::Null;
    // The two factors are kept apart because an image can have a different resolution across and
    // down; with 300 DPI across and 150 down, 300 pixels are 1 inch one way and 2 the other.
    const double perX = window.unitsPerPixel(Qt::Horizontal);
    const double perY = window.unitsPerPixel(Qt::Vertical);
    return QJsonObject{{"from", pointState(line->from)},
                       {"to", pointState(line->to)},
                       {"length", line->length(perX, perY)},
                       {"angle", line->angle(perX, perY)},
                       {"dx", line->delta().x() * perX},
                       {"dy", line->delta().y() * perY},
                       {"unit", window.unitText()}};
}

}  // namespace

QByteArray viewerState(const ViewerWindow& window) {
    const ImageView& view = *window.view();
    QJsonObject state;
    if (view.hasImage()) {
        // The loaded image is asked for only when the view has one, so no sizes or resolution of
        // an empty image reach the output.
        const LoadedImage& loaded = window.loaded();
        state["image"] = QJsonObject{{"file", window.fileName()},
                                     {"width", loaded.image.width()},
                                     {"height", loaded.image.height()},
                                     {"dpiX", loaded.dotsPerInchX},
                                     {"dpiY", loaded.dotsPerInchY},
                                     {"resolutionStored", loaded.resolutionStored}};
    } else {
        state["image"] = QJsonValue::Null;
    }
    state["zoom"] = view.zoom();
    state["unit"] = window.unitText();
    state["scroll"] = QJsonObject{{"x", view.scrollOffset().x()}, {"y", view.scrollOffset().y()}};
    const QRect selection = view.selection();
    // Both branches must come to one type for the conditional, hence the explicit QJsonValue
    // around the null.
    state["selection"] = selection.isEmpty() ? QJsonValue(QJsonValue::Null)
                                             : QJsonObject{{"x", selection.x()},
                                                           {"y", selection.y()},
                                                           {"width", selection.width()},
                                                           {"height", selection.height()}};
    state["guides"] = QJsonObject{{"horizontal", toArray(view.guides(Qt::Horizontal))},
                                  {"vertical", toArray(view.guides(Qt::Vertical))}};
    state["measurement"] = measurementState(window);
    state["origin"] = QJsonObject{{"x", view.origin().x()}, {"y", view.origin().y()}};
    // A scale can be set while another unit is shown, so the scale and inUse are told separately.
    state["scale"] = window.scale() ? QJsonValue(QJsonObject{{"unit", window.scale()->unit},
                                                              {"pixelsPerUnit", window.scale()->pixelsPerUnit},
                                                              {"inUse", window.scaleInUse()}})
                                    : QJsonValue(QJsonValue::Null);
    // This is the clipboard the whole desktop shares, so another program's text can turn up here
    // too.
    state["clipboard"] = QGuiApplication::clipboard()->text();
    state["tool"] = view.tool() == ImageView::Tool::Measure ? "measure" : "select";
    // The viewport is the part that shows the image, without the view's frame and scroll bars.
    state["viewport"] = placeIn(window, *view.viewport());
    state["rulers"] = QJsonObject{{"top", rulerState(window, *window.topRuler())},
                                  {"left", rulerState(window, *window.leftRuler())}};
    state["position"] = window.positionText();
    state["recent"] = QJsonArray::fromStringList(window.recentFiles());
    state["lastFolder"] = window.lastFolder();
    // QJsonObject keeps its keys sorted, so the output's order does not follow the order of the
    // assignments above.
    return QJsonDocument(state).toJson(QJsonDocument::Indented);
}
