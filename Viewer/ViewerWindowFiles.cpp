// ViewerWindow's files and memory: the image that opens, the folder's next and previous images,
// the recent files, and what the settings keep of the window and of each image.
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>

#include <cmath>

#include "Viewer/ImageFolder.h"
#include "Viewer/ImageView.h"
#include "Viewer/ViewerWindow.h"

void ViewerWindow::showLoaded(const QString& path, LoadedImage loaded) {
    // The view's changes while it takes the image and what was kept of it are no user's doing.
    opening_ = true;
    path_.clear();
    loaded_ = std::move(loaded);
    const QFileInfo file(path);
    fileName_ = file.fileName();
    setWindowTitle(tr("%1 - zelk-viewer").arg(fileName_));
    view_->setImage(loaded_.image);
    memory_ = settings_.imageMemory(path, loaded_.image.size());
    view_->setGuides(memory_.horizontalGuides, memory_.verticalGuides);
    view_->setOrigin(QPoint(static_cast<int>(std::lround(memory_.origin.x())),
                            static_cast<int>(std::lround(memory_.origin.y()))));
    // A scale belongs to the image it was measured on.
    if (memory_.scale) {
        useScale(*memory_.scale);
    } else {
        clearScale();
    }
    if (zoomMode_.fit) {
        view_->setZoom(view_->fitZoom());
    } else if (zoomMode_.level != view_->zoom()) {
        view_->setZoom(zoomMode_.level);
    }
    path_ = file.absoluteFilePath();
    opening_ = false;
    settings_.addRecentFile(path_);
    settings_.setLastFolder(file.absolutePath());
    updateRulers();
    showResolution();
}

void ViewerWindow::openBeside(int step) {
    if (path_.isEmpty()) return;
    // A file that will not open is passed over, so that one damaged image does not block the way.
    for (const QString& candidate : imagesBeside(path_, step)) {
        LoadedImage loaded = loadImage(candidate);
        if (!loaded.image.isNull()) {
            showLoaded(candidate, std::move(loaded));
            return;
        }
    }
}

void ViewerWindow::fitToWindow() {
    fitting_ = true;
    view_->setZoom(view_->fitZoom());
    fitting_ = false;
}

void ViewerWindow::rememberMarks() {
    if (opening_ || path_.isEmpty()) return;
    memory_.horizontalGuides = view_->guides(Qt::Horizontal);
    memory_.verticalGuides = view_->guides(Qt::Vertical);
    settings_.rememberImage(path_, memory_);
}

bool restoreOnScreen(QWidget& window, const QByteArray& geometry) {
    const QRect before = window.geometry();
    const Qt::WindowStates states = window.windowState();
    if (!window.restoreGeometry(geometry)) return false;
    // Qt moves a window it restores back onto a screen, but some saved geometries come back
    // hundreds of thousands of pixels wide. A window larger than the screen is a user's choice.
    const QRect placed = window.geometry();
    if (!placed.isEmpty() && placed.width() <= kMaxWindowSide && placed.height() <= kMaxWindowSide &&
        placed.intersects(window.screen()->availableVirtualGeometry()))
        return true;
    window.setWindowState(states);
    window.setGeometry(before);
    return false;
}

bool ViewerWindow::restoreRememberedGeometry() {
    const QByteArray geometry = settings_.geometry();
    if (geometry.isEmpty()) return false;
    if (restoreOnScreen(*this, geometry)) return true;
    settings_.forgetGeometry();
    return false;
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
    settings_.setGeometry(saveGeometry());
    QMainWindow::closeEvent(event);
}

void ViewerWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = settings_.recentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // The first nine get a number to pick them by.
        const QString label = i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName())
                                    : QFileInfo(path).fileName();
        QAction* action = recentMenu_->addAction(label, this, [this, path] {
            if (!openImage(path)) settings_.removeRecentFile(path);
        });
        action->setToolTip(path);
        action->setStatusTip(path);
    }
    if (files.isEmpty()) recentMenu_->addAction(tr("No Recent Files"))->setEnabled(false);
    recentMenu_->addSeparator();
    recentMenu_->addAction(tr("&Clear Menu"), this, [this] { settings_.clearRecentFiles(); })->setEnabled(!files.isEmpty());
}
