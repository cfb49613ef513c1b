#include "Viewer/ViewerWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>

#include <cmath>

#include <ruler/qt/ZelkRulerWidget.h>

#include "Viewer/ImageView.h"

namespace {

QString zoomText(double zoom) { return QStringLiteral("%1 %").arg(QString::number(zoom * 100.0, 'g', 4)); }

}  // namespace

ViewerWindow::ViewerWindow(QWidget* parent)
    : QMainWindow(parent), view_(new ImageView), top_(new ZelkRulerWidget), left_(new ZelkRulerWidget) {
    setWindowTitle(tr("zelk-viewer"));
    setAcceptDrops(true);
    left_->setKind(ZelkRulerWidget::Left);

    // The corner square keeps the rulers' first pixels level with the view's.
    auto* corner = new QWidget;
    corner->setFixedSize(top_->sizeHint().height(), left_->sizeHint().width());
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(top_, 0, 1);
    grid->addWidget(left_, 1, 0);
    grid->addWidget(view_, 1, 1);
    auto* central = new QWidget;
    central->setLayout(grid);
    setCentralWidget(central);

    connectRuler(top_, Qt::Horizontal);
    connectRuler(left_, Qt::Vertical);
    connect(view_, &ImageView::zoomChanged, this, &ViewerWindow::showZoom);
    connect(view_, &ImageView::zoomChanged, this, [this](double zoom) {
        if (opening_) return;
        zoomMode_ = ZoomMode{fitting_, fitting_ ? 1.0 : zoom};
        settings_.setZoomMode(zoomMode_);
    });
    connect(view_, &ImageView::guidesChanged, this, &ViewerWindow::rememberMarks);
    connect(view_, &ImageView::selectionChanged, this, &ViewerWindow::showSelection);
    connect(view_, &ImageView::pointerMoved, this, &ViewerWindow::showPointer);
    // A scroll moves the selection's edges along the rulers.
    for (ZelkRulerWidget* ruler : {top_, left_})
        connect(ruler, &ZelkRulerWidget::startPosChanged, this, &ViewerWindow::updateRanges);

    reportError_ = [this](const QString& message) { QMessageBox::warning(this, tr("zelk-viewer"), message); };
    buildMenus();
    buildToolBar();
    buildStatusBar();
    setUnit(settings_.unit());
    zoomMode_ = settings_.zoomMode();
    showZoom(view_->zoom());
}

void ViewerWindow::connectRuler(ZelkRulerWidget* ruler, Qt::Orientation guides) {
    ruler->setMeasureVisible(true);
    // The band marks the selection, not the stretch from it to the pointer.
    ruler->setRangeToTrack(false);
    ruler->attachTo(view_);
    // A left drag from the ruler onto the image pulls a guide out of it.
    const auto inViewport = [this, ruler] {
        return view_->viewport()->mapFrom(this, ruler->mapTo(this, ruler->pointerPosition()));
    };
    connect(ruler, &ZelkRulerWidget::pointerPressed, this, [this, guides](double, Qt::MouseButton button) {
        if (button == Qt::LeftButton) view_->beginGuideDrag(guides);
    });
    connect(ruler, &ZelkRulerWidget::pointerMoved, this, [this, inViewport](double) { view_->moveGuideDrag(inViewport()); });
    connect(ruler, &ZelkRulerWidget::pointerReleased, this, [this, inViewport](double, Qt::MouseButton button) {
        if (button == Qt::LeftButton) view_->endGuideDrag(inViewport());
    });
}

// =============================================================================================
// Menus, tool bar and status bar

void ViewerWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(tr("&Open..."), this, &ViewerWindow::chooseFile);
    open->setShortcut(QKeySequence::Open);
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &ViewerWindow::fillRecentMenu);
    file->addSeparator();
    file->addAction(tr("&Next Image"), this, [this] { openBeside(1); })->setShortcut(Qt::Key_PageDown);
    file->addAction(tr("&Previous Image"), this, [this] { openBeside(-1); })->setShortcut(Qt::Key_PageUp);
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
    QAction* zoomIn = viewMenu->addAction(tr("Zoom &In"), this, [this] { view_->zoomBy(1); });
    zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* zoomOut = viewMenu->addAction(tr("Zoom &Out"), this, [this] { view_->zoomBy(-1); });
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    viewMenu->addAction(tr("&Actual Size"), this, [this] { view_->setZoom(1.0); })->setShortcut(Qt::CTRL | Qt::Key_1);
    viewMenu->addAction(tr("&Fit in Window"), this, &ViewerWindow::fitToWindow)->setShortcut(Qt::CTRL | Qt::Key_0);
    viewMenu->addSeparator();
    QMenu* units = viewMenu->addMenu(tr("&Units"));
    unitActions_ = new QActionGroup(this);
    for (const ViewerUnit unit : kViewerUnits) {
        QAction* action = units->addAction(unitName(unit), this, [this, unit] { setUnit(unit); });
        action->setCheckable(true);
        action->setData(static_cast<int>(unit));
        unitActions_->addAction(action);
    }
    viewMenu->addSeparator();
    viewMenu->addAction(tr("Clear &Selection"), view_, &ImageView::clearSelection);
    viewMenu->addAction(tr("Clear &Guides"), view_, &ImageView::clearGuides);

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&About zelk-viewer"), this, &ViewerWindow::about);
}

void ViewerWindow::buildToolBar() {
    QToolBar* tools = addToolBar(tr("Tools"));
    tools->setObjectName("tools");
    tools->setMovable(false);
    tools->addAction(tr("Open"), this, &ViewerWindow::chooseFile);
    tools->addSeparator();

    unitBox_ = new QComboBox;
    unitBox_->setAccessibleName(tr("Unit"));
    for (const ViewerUnit unit : kViewerUnits) unitBox_->addItem(unitName(unit), static_cast<int>(unit));
    connect(unitBox_, &QComboBox::activated, this,
            [this](int index) { setUnit(static_cast<ViewerUnit>(unitBox_->itemData(index).toInt())); });
    tools->addWidget(new QLabel(tr(" Unit ")));
    tools->addWidget(unitBox_);

    zoomBox_ = new QComboBox;
    zoomBox_->setAccessibleName(tr("Zoom"));
    zoomBox_->setEditable(true);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    for (const double level : ImageView::kZoomLevels) zoomBox_->addItem(zoomText(level));
    zoomBox_->addItem(tr("Fit"));
    connect(zoomBox_, &QComboBox::textActivated, this, [this](const QString& text) {
        if (text.trimmed().compare(tr("Fit"), Qt::CaseInsensitive) == 0) {
            fitToWindow();
        } else if (const std::optional<double> zoom = zoomFromText(text)) {
            view_->setZoom(*zoom);
        } else {
            showZoom(view_->zoom());
        }
    });
    // A zoom typed in that matches no item is confirmed with Enter all the same.
    connect(zoomBox_->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { emit zoomBox_->textActivated(zoomBox_->currentText()); });
    tools->addWidget(new QLabel(tr(" Zoom ")));
    tools->addWidget(zoomBox_);
}

void ViewerWindow::buildStatusBar() {
    positionLabel_ = new QLabel;
    selectionLabel_ = new QLabel;
    resolutionLabel_ = new QLabel;
    statusBar()->addWidget(positionLabel_, 1);
    statusBar()->addWidget(selectionLabel_, 1);
    statusBar()->addPermanentWidget(resolutionLabel_);
    showResolution();
}

std::optional<double> ViewerWindow::zoomFromText(const QString& text) const {
    const QString trimmed = text.trimmed();
    if (trimmed.compare(tr("Fit"), Qt::CaseInsensitive) == 0) return view_->fitZoom();
    QString number = trimmed;
    if (number.endsWith('%')) number.chop(1);
    bool ok = false;
    const double percent = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(percent) || percent <= 0) return std::nullopt;
    return percent / 100.0;
}

// =============================================================================================
// What the window shows

bool ViewerWindow::openImage(const QString& path) {
    LoadedImage loaded = loadImage(path);
    if (loaded.image.isNull()) {
        reportError_(loaded.error);
        return false;
    }
    showLoaded(path, std::move(loaded));
    return true;
}

void ViewerWindow::setUnit(ViewerUnit unit) {
    unit_ = unit;
    settings_.setUnit(unit);
    unitBox_->setCurrentIndex(unitBox_->findData(static_cast<int>(unit)));
    for (QAction* action : unitActions_->actions()) action->setChecked(action->data().toInt() == static_cast<int>(unit));
    updateRulers();
    showSelection();
    positionLabel_->clear();
}

void ViewerWindow::updateRulers() {
    const double zoom = view_->zoom();
    const double dpiX = loaded_.image.isNull() ? kDefaultDotsPerInch : loaded_.dotsPerInchX;
    const double dpiY = loaded_.image.isNull() ? kDefaultDotsPerInch : loaded_.dotsPerInchY;
    // The start value follows from the scroll position through attachTo at the new scale, so
    // the zero mark stays on the image's corner whatever the unit.
    for (ZelkRulerWidget* ruler : {top_, left_}) {
        ruler->setMeasure(rulerMeasure(unit_));
        ruler->setMeasureText(unitSymbol(unit_));
        // Per logical pixel the rulers count physical units by their screen's logical resolution,
        // whatever its device pixel ratio.
        const QScreen* shownOn = ruler->screen();
        const double screenDpi = shownOn != nullptr ? shownOn->logicalDotsPerInch() : kDefaultDotsPerInch;
        ruler->setScaleFactor(rulerScale(unit_, ruler == top_ ? dpiX : dpiY, zoom, screenDpi));
    }
    updateRanges();
}

void ViewerWindow::updateRanges() {
    const QRect selection = view_->selection();
    const bool shown = !selection.isEmpty();
    for (ZelkRulerWidget* ruler : {top_, left_}) {
        const bool across = ruler == top_;
        const double perPixel =
            unitsPerImagePixel(unit_, across ? loaded_.dotsPerInchX : loaded_.dotsPerInchY);
        // The value half a screen pixel into each edge, so rounding cannot put it on the pixel
        // before.
        const double half = 0.5 / view_->zoom();
        const int first = across ? selection.left() : selection.top();
        const int end = across ? selection.left() + selection.width() : selection.top() + selection.height();
        if (shown) {
            ruler->setRangeStart(ruler->pixelOf((first + half) * perPixel));
            ruler->setRangeEnd(ruler->pixelOf((end + half) * perPixel));
        }
        ruler->setRangeEnabled(shown);
    }
}

void ViewerWindow::showZoom(double zoom) {
    if (zoomBox_ != nullptr) zoomBox_->setEditText(zoomText(zoom));
    updateRulers();
}

void ViewerWindow::showPointer(std::optional<QPointF> inImage) {
    if (!inImage || !view_->hasImage()) {
        positionLabel_->clear();
        return;
    }
    // In pixels the position is the pixel under the pointer, counted from 0 as the rulers count.
    const QPointF at = unit_ == ViewerUnit::Pixels ? QPointF(std::floor(inImage->x()), std::floor(inImage->y())) : *inImage;
    const double x = at.x() * unitsPerImagePixel(unit_, loaded_.dotsPerInchX);
    const double y = at.y() * unitsPerImagePixel(unit_, loaded_.dotsPerInchY);
    positionLabel_->setText(tr("x %1, y %2").arg(formatLength(x, unit_), formatLength(y, unit_)));
}

QString ViewerWindow::positionText() const { return positionLabel_->text(); }

void ViewerWindow::showSelection() {
    updateRanges();
    const QRect selection = view_->selection();
    if (selection.isEmpty()) {
        selectionLabel_->clear();
        return;
    }
    const double w = selection.width() * unitsPerImagePixel(unit_, loaded_.dotsPerInchX);
    const double h = selection.height() * unitsPerImagePixel(unit_, loaded_.dotsPerInchY);
    selectionLabel_->setText(tr("Selection %1 x %2").arg(formatLength(w, unit_), formatLength(h, unit_)));
}

void ViewerWindow::showResolution() {
    if (loaded_.image.isNull()) {
        resolutionLabel_->setText(tr("No image"));
        return;
    }
    const QString size = tr("%1 x %2 px").arg(loaded_.image.width()).arg(loaded_.image.height());
    const QString dpi = loaded_.resolutionStored
                            ? tr("%1 DPI").arg(QString::number(loaded_.dotsPerInchX, 'f', 0))
                            : tr("%1 DPI (none in the file)").arg(QString::number(kDefaultDotsPerInch, 'f', 0));
    resolutionLabel_->setText(size + QStringLiteral(", ") + dpi);
}

// =============================================================================================
// Opening files

void ViewerWindow::chooseFile() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) patterns << "*." + QString::fromLatin1(format);
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Image"), settings_.lastFolder(),
                                                      tr("Images (%1);;All files (*)").arg(patterns.join(' ')));
    if (!path.isEmpty()) openImage(path);
}

void ViewerWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile()) event->acceptProposedAction();
}

void ViewerWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    openImage(urls.first().toLocalFile());
}

void ViewerWindow::about() {
    QMessageBox::about(this, tr("About zelk-viewer"),
                       tr("<p><b>zelk-viewer</b> %1</p><p>An image viewer with rulers that measure the image "
                          "in pixels or in its printed size, from the resolution stored in the file.</p>")
                           .arg(QApplication::applicationVersion()));
}
