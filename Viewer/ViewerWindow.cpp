/*
 * Builds the main window around the image view and its two rulers, and keeps the rulers, the unit
 * and zoom boxes and the status bar in step with the view. The view holds the zoom, tool,
 * selection and zero point: menus and tool bar ask it for a change, and its signals come back to
 * the show methods, which read its present state. The unit is held here and shown through
 * showUnit. updateRulers sets the rulers' scale before updateRanges places the bands, which depend
 * on it. Files chosen or dropped go through openImage, which hands a loaded image to showLoaded.
 */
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

#include "Viewer/CornerSquare.h"
#include "Viewer/ImageView.h"

namespace {

// The unit box's data for a scale of the user's own, beside the viewer's units.
constexpr int kScaleItem = -1;

// Four significant digits: a zoom of 0.125 reads "12.5 %", and one third reads "33.33 %".
// zoomFromText takes the same form back, but only to the digits shown.
QString zoomText(double zoom) { return QStringLiteral("%1 %").arg(QString::number(zoom * 100.0, 'g', 4)); }

// The dynamic property's name, shared by markOpensDialog and opensDialog so that the two cannot
// drift apart.
const char* const kOpensDialog = "opensDialog";

}  // namespace

// The widgets made here have no parent at first; the layout and setCentralWidget put them under
// the window, which then deletes them. The view's signals are connected before the tool bar
// exists, so a slot they reach must cope with what is not built yet, as showZoom does.
ViewerWindow::ViewerWindow(QWidget* parent)
    : QMainWindow(parent),
      view_(new ImageView),
      top_(new ZelkRulerWidget),
      left_(new ZelkRulerWidget),
      corner_(new CornerSquare) {
    setWindowTitle(tr("zelk-viewer"));
    setAcceptDrops(true);
    left_->setKind(ZelkRulerWidget::Left);

    // The corner square keeps the rulers' first pixels level with the view's.
    corner_->setFixedSize(left_->sizeHint().width(), top_->sizeHint().height());
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(corner_, 0, 0);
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
        // Zoom changes made while an image is being opened are not the user's choice of mode and
        // must not replace the one kept. A fit is kept with the level 1.0, since the zoom it came
        // to belongs to this image and window size.
        if (opening_) return;
        zoomMode_ = ZoomMode{fitting_, fitting_ ? 1.0 : zoom};
        settings_.setZoomMode(zoomMode_);
    });
    connect(view_, &ImageView::guidesChanged, this, &ViewerWindow::rememberMarks);
    connect(view_, &ImageView::selectionChanged, this, &ViewerWindow::showSelection);
    connect(view_, &ImageView::pointerMoved, this, &ViewerWindow::showPointer);
    connect(view_, &ImageView::measurementChanged, this, &ViewerWindow::showMeasurement);
    connect(view_, &ImageView::originChanged, this, &ViewerWindow::showOrigin);
    connectCorner();
    // A scroll moves the selection's edges along the rulers.
    for (ZelkRulerWidget* ruler : {top_, left_})
        connect(ruler, &ZelkRulerWidget::startPosChanged, this, &ViewerWindow::updateRanges);

    // Errors go through this function, so the way they are told can be swapped in one place. The
    // message box is modal: the call returns only when the user has closed it.
    reportError_ = [this](const QString& message) { QMessageBox::warning(this, tr("zelk-viewer"), message); };
    buildMenus();
    buildToolBar();
    buildStatusBar();
    // Must follow the three build calls: setUnit ends in showUnit, which uses the unit box, the
    // unit actions and the status bar's labels.
    setUnit(settings_.unit());
    zoomMode_ = settings_.zoomMode();
    showZoom(view_->zoom());
}

QWidget* ViewerWindow::corner() const { return corner_; }

void ViewerWindow::markOpensDialog(QAction* action) { action->setProperty(kOpensDialog, true); }

// An action that was never marked has no such property; the invalid QVariant then reads as false.
bool ViewerWindow::opensDialog(const QAction* action) { return action->property(kOpensDialog).toBool(); }

// Ties one ruler to the view. The orientation is that of the guides pulled out of it: the top
// ruler gives horizontal guides, the left one vertical.
void ViewerWindow::connectRuler(ZelkRulerWidget* ruler, Qt::Orientation guides) {
    ruler->setMeasureVisible(true);
    // The band marks the selection, not the stretch from it to the pointer.
    ruler->setRangeToTrack(false);
    ruler->attachTo(view_);
    // A left drag from the ruler onto the image pulls a guide out of it.
    const auto inViewport = [this, ruler] {
        // The ruler and the viewport are not each other's ancestors, so the point goes by way of
        // the window, which contains both. If the viewport starts right below a top ruler 30
        // pixels high, a pointer 40 pixels down in the ruler is at 10 in the viewport.
        return view_->viewport()->mapFrom(this, ruler->mapTo(this, ruler->pointerPosition()));
    };
    connect(ruler, &ZelkRulerWidget::pointerPressed, this, [this, guides](double, Qt::MouseButton button) {
        if (button == Qt::LeftButton) view_->beginGuideDrag(guides);
    });
    // Qt keeps sending mouse moves to the widget where the button went down, so the ruler still
    // reports the pointer once it is over the image.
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
    markOpensDialog(open);
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    // The list is filled each time the menu is about to open, so files added or gone in the
    // meantime are accounted for.
    connect(recentMenu_, &QMenu::aboutToShow, this, &ViewerWindow::fillRecentMenu);
    file->addSeparator();
    file->addAction(tr("&Next Image"), this, [this] { openBeside(1); })->setShortcut(Qt::Key_PageDown);
    file->addAction(tr("&Previous Image"), this, [this] { openBeside(-1); })->setShortcut(Qt::Key_PageUp);
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    copyMeasurementAction_ = edit->addAction(tr("&Copy Measurement"), this, &ViewerWindow::copyMeasurement);
    copyMeasurementAction_->setShortcut(QKeySequence::Copy);
    copyMeasurementAction_->setEnabled(false);

    QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
    QAction* zoomIn = viewMenu->addAction(tr("Zoom &In"), this, [this] { view_->zoomBy(1); });
    // On many keyboards plus is Shift with the equals key; Ctrl+= lets zooming in work without
    // Shift.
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
        // The unit's number travels with the action, so showUnit can find the one to check by
        // comparing numbers.
        action->setData(static_cast<int>(unit));
        unitActions_->addAction(action);
    }
    viewMenu->addSeparator();
    viewMenu->addAction(tr("Clear &Selection"), view_, &ImageView::clearSelection);
    viewMenu->addAction(tr("Clear &Guides"), view_, &ImageView::clearGuides);

    QMenu* image = menuBar()->addMenu(tr("&Image"));
    markOpensDialog(image->addAction(tr("Set &Scale..."), this, &ViewerWindow::askScale));
    clearScaleAction_ = image->addAction(tr("&Clear Scale"), this, &ViewerWindow::clearScale);
    clearScaleAction_->setEnabled(false);
    // A default QPoint is (0, 0), the image's corner.
    image->addAction(tr("&Reset Zero Point"), this, [this] { view_->setOrigin(QPoint()); });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    markOpensDialog(help->addAction(tr("&About zelk-viewer"), this, &ViewerWindow::about));
}

void ViewerWindow::buildToolBar() {
    QToolBar* tools = addToolBar(tr("Tools"));
    tools->setObjectName("tools");
    tools->setMovable(false);
    markOpensDialog(tools->addAction(tr("Open"), this, &ViewerWindow::chooseFile));
    tools->addSeparator();
    toolActions_ = new QActionGroup(this);
    for (const auto& [tool, name, key] : {std::tuple{ImageView::Tool::Select, tr("Select"), Qt::Key_S},
                                          std::tuple{ImageView::Tool::Measure, tr("Measure"), Qt::Key_M}}) {
        // Captured as a copy: clang before 16 cannot capture a structured binding itself.
        QAction* action = tools->addAction(name, this, [this, tool = tool] { view_->setTool(tool); });
        action->setCheckable(true);
        action->setChecked(tool == view_->tool());
        action->setShortcut(key);
        action->setData(static_cast<int>(tool));
        toolActions_->addAction(action);
    }
    // The check marks follow the view's own signal and not the click, so they are right even when
    // the tool is changed from elsewhere.
    connect(view_, &ImageView::toolChanged, this, [this](ImageView::Tool tool) {
        for (QAction* action : toolActions_->actions()) action->setChecked(action->data().toInt() == static_cast<int>(tool));
    });
    tools->addSeparator();

    unitBox_ = new QComboBox;
    unitBox_->setAccessibleName(tr("Unit"));
    fillUnitBox();
    // activated comes only from the user's choice. With currentIndexChanged, the setCurrentIndex
    // in showUnit would come back here and set the unit again.
    connect(unitBox_, &QComboBox::activated, this, [this](int index) {
        const int unit = unitBox_->itemData(index).toInt();
        // Items hold a ViewerUnit's number, except the user's own scale, which holds kScaleItem
        // and must not be cast to a unit.
        if (unit == kScaleItem && scale_) {
            useScale(*scale_);
        } else {
            setUnit(static_cast<ViewerUnit>(unit));
        }
    });
    tools->addWidget(new QLabel(tr(" Unit ")));
    tools->addWidget(unitBox_);

    zoomBox_ = new QComboBox;
    zoomBox_->setAccessibleName(tr("Zoom"));
    zoomBox_->setEditable(true);
    // A typed zoom is used but does not become an item, so the list stays at the fixed levels and
    // Fit.
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    for (const double level : ImageView::kZoomLevels) zoomBox_->addItem(zoomText(level));
    zoomBox_->addItem(tr("Fit"));
    connect(zoomBox_, &QComboBox::textActivated, this, [this](const QString& text) {
        // Fit is caught before zoomFromText, which would turn it into a plain number and lose that
        // a fit was asked for.
        if (text.trimmed().compare(tr("Fit"), Qt::CaseInsensitive) == 0) {
            fitToWindow();
        } else if (const std::optional<double> zoom = zoomFromText(text)) {
            view_->setZoom(*zoom);
        } else {
            // Text that is no zoom, such as "abc" or "0", is replaced by the zoom still in force.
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
    measurementLabel_ = new QLabel;
    // The stretch of 2 gives the measurement twice the share of spare width that the position and
    // the selection get.
    statusBar()->addWidget(measurementLabel_, 2);
    statusBar()->addPermanentWidget(resolutionLabel_);
    showResolution();
}

// Reads a zoom as typed, with or without the percent sign: "12.5 %" loses its sign, then the space
// before it, and 12.5 becomes 0.125. Numbers are read with a decimal point whatever the locale.
// The result has no upper limit here.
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
    // Loads into a local first: when that fails the error is reported and false returned, and the
    // image shown before stays as it was.
    LoadedImage loaded = loadImage(path);
    if (loaded.image.isNull()) {
        reportError_(loaded.error);
        return false;
    }
    showLoaded(path, std::move(loaded));
    return true;
}

// Turns the user's own scale off without dropping it: scale_ stays, so the unit box can still
// offer it. The unit is written to the settings on every call, also when it has just been read
// from them.
void ViewerWindow::setUnit(ViewerUnit unit) {
    unit_ = unit;
    scaleInUse_ = false;
    settings_.setUnit(unit);
    showUnit();
}

void ViewerWindow::showUnit() {
    // With the user's scale in use this is kScaleItem, which selects its entry in the box and
    // matches no unit action, so all of those lose their check mark.
    const int current = scaleInUse() ? kScaleItem : static_cast<int>(unit_);
    unitBox_->setCurrentIndex(unitBox_->findData(current));
    for (QAction* action : unitActions_->actions()) action->setChecked(action->data().toInt() == current);
    updateRulers();
    showSelection();
    showMeasurement();
    // The old text is in the former unit. It is cleared before the view is asked to report the
    // pointer again, so nothing stale stays if no position comes.
    positionLabel_->clear();
    view_->reportPointer();
}

// Rebuilding makes the first item current, whatever unit is in use, so showUnit has to run
// afterwards to select the right one.
void ViewerWindow::fillUnitBox() {
    unitBox_->clear();
    for (const ViewerUnit unit : kViewerUnits) unitBox_->addItem(unitName(unit), static_cast<int>(unit));
    if (scale_) unitBox_->addItem(scale_->unit, kScaleItem);
}

void ViewerWindow::updateRulers() {
    const double zoom = view_->zoom();
    const double dpiX = loaded_.image.isNull() ? kDefaultDotsPerInch : loaded_.dotsPerInchX;
    const double dpiY = loaded_.image.isNull() ? kDefaultDotsPerInch : loaded_.dotsPerInchY;
    // The start value follows from the scroll position through attachTo at the new scale, so
    // the zero mark stays on the image's corner whatever the unit.
    for (ZelkRulerWidget* ruler : {top_, left_}) {
        if (scaleInUse()) {
            // A unit of the user's own is so many image pixels, counted as the pixel unit counts.
            ruler->setMeasure(ZelkRulerWidget::Pixel);
            // The factor is units per screen pixel: at zoom 2 with 50 image pixels to the unit it
            // is 1 / (2 * 50) = 0.01, so 100 screen pixels make one unit.
            ruler->setScaleFactor(1.0 / (zoom * scale_->pixelsPerUnit));
        } else {
            ruler->setMeasure(rulerMeasure(unit_));
            // Per logical pixel the rulers count physical units by their screen's logical
            // resolution, whatever its device pixel ratio.
            const QScreen* shownOn = ruler->screen();
            const double screenDpi = shownOn != nullptr ? shownOn->logicalDotsPerInch() : kDefaultDotsPerInch;
            ruler->setScaleFactor(rulerScale(unit_, ruler == top_ ? dpiX : dpiY, zoom, screenDpi));
        }
        // With a scale of the user's own the ruler itself counts pixels, so its text has to be
        // given the unit's real name.
        ruler->setMeasureText(unitText());
    }
    // The zero point is an image pixel: its place in the view's content moves with the zoom.
    const QPoint origin = view_->origin();
    // Each ruler gets its own axis only: a zero point at (40, 30) lies at zoom 2 at 80 along the
    // top ruler and 60 along the left one.
    top_->setContentOrigin(QPointF(origin.x() * zoom, 0));
    left_->setContentOrigin(QPointF(0, origin.y() * zoom));
    // Comes last, since the bands are placed with pixelOf, which answers by the scale and zero
    // point just set.
    updateRanges();
}

// Places the band on both rulers over the measurement or the selection. bandsShowMeasurement_
// decides when there are both; if it is set but no measurement exists, the selection is used.
void ViewerWindow::updateRanges() {
    // From the first image pixel marked to the edge after the last, across and down.
    std::optional<QRectF> marked;
    if (bandsShowMeasurement_ && view_->measurement()) {
        const MeasureLine& line = *view_->measurement();
        // A line can be drawn leftwards or upwards; normalized puts the smaller coordinates first,
        // so the band's start is not past its end.
        marked = QRectF(line.from, line.to).normalized();
    } else if (const QRect selection = view_->selection(); !selection.isEmpty()) {
        // Built from corner and size because QRect::right() is the last pixel inside: x 10 and
        // width 20 give 29 there, but the edge wanted here is 30.
        marked = QRectF(selection.topLeft(), QSizeF(selection.size()));
    }
    const QPoint origin = view_->origin();
    for (ZelkRulerWidget* ruler : {top_, left_}) {
        const bool across = ruler == top_;
        if (marked) {
            const double perPixel = unitsPerPixel(across ? Qt::Horizontal : Qt::Vertical);
            // The value half a screen pixel into each edge, so rounding cannot put it on the pixel
            // before.
            const double half = 0.5 / view_->zoom();
            const double zero = across ? origin.x() : origin.y();
            const double first = across ? marked->left() : marked->top();
            const double end = across ? marked->right() : marked->bottom();
            // At zoom 4 half is 0.125 image pixels, so an edge at column 10 with the zero point at
            // 0 is looked up at 10.125 times perPixel, 40.5 screen pixels past zero.
            ruler->setRangeStart(ruler->pixelOf((first - zero + half) * perPixel));
            ruler->setRangeEnd(ruler->pixelOf((end - zero + half) * perPixel));
        }
        ruler->setRangeEnabled(marked.has_value());
    }
}

void ViewerWindow::showZoom(double zoom) {
    // The box is missing until buildToolBar has run, while zoomChanged is connected before that.
    // Setting the text does not emit textActivated, so this does not set the zoom again.
    if (zoomBox_ != nullptr) zoomBox_->setEditText(zoomText(zoom));
    updateRulers();
}

void ViewerWindow::showPointer(std::optional<QPointF> inImage) {
    if (!inImage || !view_->hasImage()) {
        positionLabel_->clear();
        return;
    }
    // In pixels the position is the pixel under the pointer, counted from 0 as the rulers count.
    const bool wholePixels = unit_ == ViewerUnit::Pixels && !scaleInUse();
    // With the zero point at column 10, a pointer at 12.7 reads 2 in whole pixels; in other units
    // the full 2.7 is converted.
    const QPointF at = (wholePixels ? QPointF(std::floor(inImage->x()), std::floor(inImage->y())) : *inImage) -
                       QPointF(view_->origin());
    const double x = at.x() * unitsPerPixel(Qt::Horizontal);
    const double y = at.y() * unitsPerPixel(Qt::Vertical);
    positionLabel_->setText(tr("x %1, y %2").arg(lengthText(x), lengthText(y)));
}

QString ViewerWindow::positionText() const { return positionLabel_->text(); }

void ViewerWindow::showSelection() {
    const QRect selection = view_->selection();
    // A new selection takes the bands over from a measurement, and updateRanges reads this flag
    // next. An empty selection leaves the flag alone, so clearing one does not take the bands from
    // a measurement.
    if (!selection.isEmpty()) bandsShowMeasurement_ = false;
    updateRanges();
    if (selection.isEmpty()) {
        selectionLabel_->clear();
        return;
    }
    const double w = selection.width() * unitsPerPixel(Qt::Horizontal);
    const double h = selection.height() * unitsPerPixel(Qt::Vertical);
    selectionLabel_->setText(tr("Selection %1 x %2").arg(lengthText(w), lengthText(h)));
}

// Called once while the status bar is built, when it says that there is no image; after that it
// describes loaded_, so it has to run again whenever that changes.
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
    // The filter lists what this Qt installation can read, image plugins included, as "*.png
    // *.jpg" and so on. The dialog's second filter still lets the user pick a file with another
    // ending.
    for (const QByteArray& format : QImageReader::supportedImageFormats()) patterns << "*." + QString::fromLatin1(format);
    const QString path = QFileDialog::getOpenFileName(this, tr("Open Image"), settings_.lastFolder(),
                                                      tr("Images (%1);;All files (*)").arg(patterns.join(' ')));
    // The path is empty when the dialog was cancelled. openImage reports a failure itself, so its
    // result is not needed here.
    if (!path.isEmpty()) openImage(path);
}

void ViewerWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    // Qt delivers the drop only if the drag was accepted here, so this test and the one in
    // dropEvent must agree: the first URL has to be a local file.
    if (data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile()) event->acceptProposedAction();
}

void ViewerWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return;
    event->acceptProposedAction();
    // Only the first of several dropped files is opened. The drop has been accepted by then, so a
    // file that fails to load is told through reportError_ and not by a refused drop.
    openImage(urls.first().toLocalFile());
}

void ViewerWindow::about() {
    // The box recognises rich text by its tags, so a translation has to keep them, and the %1 that
    // takes the version.
    QMessageBox::about(this, tr("About zelk-viewer"),
                       tr("<p><b>zelk-viewer</b> %1</p><p>An image viewer with rulers that measure the image "
                          "in pixels or in its printed size, from the resolution stored in the file.</p>")
                           .arg(QApplication::applicationVersion()));
}
