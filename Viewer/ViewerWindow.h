// The viewer's main window: the image view between a top and a left ruler, a tool bar with the
// unit and zoom boxes, menus, and a status bar with the position under the pointer, the
// selection's size and the image's resolution.
#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>
#include <optional>

#include "Viewer/ImageLoader.h"
#include "Viewer/Units.h"
#include "Viewer/ViewerSettings.h"

class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class ImageView;
class ZelkRulerWidget;

class ViewerWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ViewerWindow(QWidget* parent = nullptr);

    // Where refusals go: a dialog unless the program says otherwise (stderr in automation).
    void setErrorReporter(std::function<void(const QString&)> report) { reportError_ = std::move(report); }

    // Shows the image, or reports why not and keeps what was shown.
    bool openImage(const QString& path);
    // The next (step > 0) or previous image of the folder that opens; at either end nothing.
    void openBeside(int step);
    // The whole image in the view; the zoom mode new images get.
    void fitToWindow();
    // The window's remembered place and size, when there is one.
    bool restoreRememberedGeometry();
    QStringList recentFiles() const { return settings_.recentFiles(); }
    QString lastFolder() const { return settings_.lastFolder(); }
    // What the status bar says of the pointer's place.
    QString positionText() const;

    ViewerUnit unit() const { return unit_; }
    void setUnit(ViewerUnit unit);

    ImageView* view() const { return view_; }
    ZelkRulerWidget* topRuler() const { return top_; }
    ZelkRulerWidget* leftRuler() const { return left_; }
    QComboBox* zoomBox() const { return zoomBox_; }
    QComboBox* unitBox() const { return unitBox_; }
    const LoadedImage& loaded() const { return loaded_; }
    QString fileName() const { return fileName_; }

    // "150 %" or "150" as a zoom, or "Fit"; nothing for text that is neither.
    std::optional<double> zoomFromText(const QString& text) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void connectRuler(ZelkRulerWidget* ruler, Qt::Orientation guides);
    // Scale, unit and range band of both rulers for the current image, zoom, unit and selection.
    void updateRulers();
    void updateRanges();
    void showZoom(double zoom);
    void showPointer(std::optional<QPointF> inImage);
    void showSelection();
    void showResolution();
    void chooseFile();
    void showLoaded(const QString& path, LoadedImage loaded);
    void fillRecentMenu();
    // Keeps the image's marks with the file's identity; memory_ holds those the view does not.
    void rememberMarks();
    void about();

    ImageView* view_;
    ZelkRulerWidget* top_;
    ZelkRulerWidget* left_;
    QComboBox* zoomBox_ = nullptr;
    QComboBox* unitBox_ = nullptr;
    QActionGroup* unitActions_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QLabel* selectionLabel_ = nullptr;
    QLabel* resolutionLabel_ = nullptr;
    ViewerUnit unit_ = ViewerUnit::Pixels;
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
