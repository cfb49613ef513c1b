// The viewer's main window: the image view between a top and a left ruler (the square in their
// corner holds the zero point), a tool bar with the tools and the unit and zoom boxes, menus, and a
// status bar with the position under the pointer, the selection's size or the measurement, and
// the image's resolution. Positions count from the zero point, in the unit chosen: one of the
// viewer's own, or a scale the user set from a measurement.
#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>
#include <optional>

#include "Viewer/ImageLoader.h"
#include "Viewer/ImageView.h"
#include "Viewer/Measurement.h"
#include "Viewer/Units.h"
#include "Viewer/ViewerSettings.h"

class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class CornerSquare;
class ZelkRulerWidget;

class ViewerWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ViewerWindow(QWidget* parent = nullptr);

    // Where refusals go: a dialog unless the program says otherwise (stderr in automation).
    void setErrorReporter(std::function<void(const QString&)> report) { reportError_ = std::move(report); }
    void reportError(const QString& message) const { reportError_(message); }

    // Shows the image, or reports why not and keeps what was shown.
    bool openImage(const QString& path);
    // The next (step > 0) or previous image of the folder that opens; at either end nothing.
    void openBeside(int step);
    // The whole image in the view; the zoom mode new images get.
    void fitToWindow();
    // The window's remembered place and size, when there is one that fits the screens (one that
    // does not is forgotten, with a message).
    bool restoreRememberedGeometry();
    QStringList recentFiles() const { return settings_.recentFiles(); }
    QString lastFolder() const { return settings_.lastFolder(); }
    // What the status bar says of the pointer's place.
    QString positionText() const;

    ViewerUnit unit() const { return unit_; }
    // One of the viewer's units; a scale of the user's own stays in the unit box.
    void setUnit(ViewerUnit unit);

    // The scale set from a measurement, and whether the rulers count it now.
    const std::optional<ViewerScale>& scale() const { return scale_; }
    bool scaleInUse() const { return scale_.has_value() && scaleInUse_; }
    // Makes the current measurement lengthText unitText long and measures in that unit; an empty
    // result, or why not (then nothing changes).
    QString setScale(const QString& lengthText, const QString& unitText);
    void useScale(const ViewerScale& scale);
    void clearScale();

    // What the unit in use is called on the rulers, in the status bar and on the clipboard.
    QString unitText() const;
    // How long an image pixel is in the unit in use, across or down.
    double unitsPerPixel(Qt::Orientation orientation) const;
    // "length unit, angle degrees, dx, dy" of the measurement; empty without one.
    QString measurementText() const;
    void copyMeasurement();

    ImageView* view() const { return view_; }
    ZelkRulerWidget* topRuler() const { return top_; }
    ZelkRulerWidget* leftRuler() const { return left_; }
    QWidget* corner() const;
    QComboBox* zoomBox() const { return zoomBox_; }
    QComboBox* unitBox() const { return unitBox_; }
    const LoadedImage& loaded() const { return loaded_; }
    QString fileName() const { return fileName_; }

    // "150 %" or "150" as a zoom, or "Fit"; nothing for text that is neither.
    std::optional<double> zoomFromText(const QString& text) const;

    // Whether the action opens a dialog, which waits for an answer that only a person can give.
    static bool opensDialog(const QAction* action);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static void markOpensDialog(QAction* action);
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void connectRuler(ZelkRulerWidget* ruler, Qt::Orientation guides);
    void connectCorner();
    // Scale, unit and range band of both rulers for the current image, zoom, unit and selection.
    void updateRulers();
    void updateRanges();
    void showZoom(double zoom);
    void showPointer(std::optional<QPointF> inImage);
    void showSelection();
    void showResolution();
    void showMeasurement();
    void showOrigin();
    void fillUnitBox();
    void showUnit();
    // A length in the unit in use as the status bar writes it; a measured one in pixels keeps
    // the parts of a pixel that a deep zoom measures.
    QString lengthText(double value, bool measured = false) const;
    void askScale();
    void chooseFile();
    void showLoaded(const QString& path, LoadedImage loaded);
    void fillRecentMenu();
    // Keeps the image's marks with the file's identity; memory_ holds those the view does not.
    void rememberMarks();
    void about();

    ImageView* view_;
    ZelkRulerWidget* top_;
    ZelkRulerWidget* left_;
    CornerSquare* corner_;
    QActionGroup* toolActions_ = nullptr;
    QAction* copyMeasurementAction_ = nullptr;
    QAction* clearScaleAction_ = nullptr;
    QLabel* measurementLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QComboBox* unitBox_ = nullptr;
    QActionGroup* unitActions_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QLabel* selectionLabel_ = nullptr;
    QLabel* resolutionLabel_ = nullptr;
    ViewerUnit unit_ = ViewerUnit::Pixels;
    std::optional<ViewerScale> scale_;
    bool scaleInUse_ = false;
    // The rulers' range bands show what was marked last: the measurement or the selection.
    bool bandsShowMeasurement_ = false;
    LoadedImage loaded_;
    QString fileName_;
    std::function<void(const QString&)> reportError_;
    ViewerSettings settings_;
    QMenu* recentMenu_ = nullptr;
    QString path_;  // absolute; empty while no image or while one is being opened
    ImageMemory memory_;
    ZoomMode zoomMode_;
    bool opening_ = false;
    bool fitting_ = false;
};

// The longest side a window of the viewer takes, as --size does.
inline constexpr int kMaxWindowSide = 16384;

// Gives the window a geometry that QWidget::saveGeometry wrote, when Qt takes it and the window
// then reaches onto the screens with sides of 1 to kMaxWindowSide pixels; otherwise the window
// keeps its own geometry and the answer is false.
bool restoreOnScreen(QWidget& window, const QByteArray& geometry);
