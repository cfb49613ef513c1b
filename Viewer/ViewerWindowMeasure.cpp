// ViewerWindow's measuring: the unit in use (the viewer's or a scale set from a measurement), the
// measurement in the status bar, on the rulers and on the clipboard, and the zero point dragged
// from the corner square.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include <ruler/qt/ZelkRulerWidget.h>

#include "Viewer/CornerSquare.h"
#include "Viewer/ViewerWindow.h"

// Lengths stay in image pixels in the view and become text on demand, multiplied by
// unitsPerPixel() and written by lengthText(). Both ask scaleInUse() first, so a user's scale
// overrides unit_ without changing it, and clearing the scale brings that unit back. useScale()
// and clearScale() set the state, refresh the unit box and displays, then put the scale in memory_
// and call rememberMarks(); showOrigin() keeps the same order for the zero point.
QString ViewerWindow::unitText() const { return scaleInUse() ? scale_->unit : unitSymbol(unit_); }

// A user's scale has one factor for both directions: 40 pixels per unit make a pixel 0.025 units.
// Otherwise each direction goes by its own resolution, since an image may have different ones
// across and down.
double ViewerWindow::unitsPerPixel(Qt::Orientation orientation) const {
    if (scaleInUse()) return 1.0 / scale_->pixelsPerUnit;
    const bool hasImage = !loaded_.image.isNull();
    const double dpi = !hasImage ? kDefaultDotsPerInch
                       : orientation == Qt::Horizontal ? loaded_.dotsPerInchX
                                                       : loaded_.dotsPerInchY;
    return unitsPerImagePixel(unit_, dpi);
}

QString ViewerWindow::lengthText(double value, bool measured) const {
    // A measuring line ends between pixels at zooms that show parts of one.
    if (measured && unit_ == ViewerUnit::Pixels && !scaleInUse() && value != std::round(value))
        return formatLength(value, 2, unitSymbol(unit_));
    if (!scaleInUse()) return formatLength(value, unit_);
    // As many decimals as tell one image pixel from the next, in the user's unit.
    const double perPixel = unitsPerPixel(Qt::Horizontal);
    // With a pixel of 0.025 units, -log10 gives 1.6 and the length gets 2 decimals; with a pixel
    // of 40 units it gives -1.6, which the clamp brings up to 0 decimals.
    return formatLength(value, std::clamp(static_cast<int>(std::ceil(-std::log10(perPixel))), 0, 6), scale_->unit);
}

// =============================================================================================
// The measurement

namespace {

// Adding 0.0 turns a negative zero into a plain one, which is then written without a minus sign.
QString angleText(double degrees) { return QStringLiteral("%1°").arg(QString::number(degrees + 0.0, 'f', 1)); }

}  // namespace

QString ViewerWindow::measurementText() const {
    const std::optional<MeasureLine>& line = view_->measurement();
    if (!line) return {};
    const double perX = unitsPerPixel(Qt::Horizontal);
    const double perY = unitsPerPixel(Qt::Vertical);
    // The four texts go in with one arg() call, so a percent sign in the user's unit is not taken
    // for a place to fill.
    return QStringLiteral("%1, %2, %3, %4")
        .arg(lengthText(line->length(perX, perY), true), angleText(line->angle(perX, perY)),
             lengthText(line->delta().x() * perX, true), lengthText(line->delta().y() * perY, true));
}

void ViewerWindow::showMeasurement() {
    const std::optional<MeasureLine>& line = view_->measurement();
    copyMeasurementAction_->setEnabled(line.has_value());
    if (line) bandsShowMeasurement_ = true;
    updateRanges();
    if (!line) {
        measurementLabel_->clear();
        view_->setMeasurementLabel({});
        return;
    }
    const double perX = unitsPerPixel(Qt::Horizontal);
    const double perY = unitsPerPixel(Qt::Vertical);
    const QString length = lengthText(line->length(perX, perY), true);
    measurementLabel_->setText(tr("Length %1 at %2 (dx %3, dy %4)")
                                   .arg(length, angleText(line->angle(perX, perY)),
                                        lengthText(line->delta().x() * perX, true),
                                        lengthText(line->delta().y() * perY, true)));
    view_->setMeasurementLabel(length);
}

void ViewerWindow::copyMeasurement() {
    const QString text = measurementText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

// =============================================================================================
// A scale of the user's own

QString ViewerWindow::setScale(const QString& lengthText, const QString& unitText) {
    // The length in pixels goes in, whatever unit is in use, so a new scale does not build on the
    // old one: 200 pixels called 5 mm make 40 pixels per unit. Without a measurement the length is
    // 0.
    const std::optional<MeasureLine>& line = view_->measurement();
    const ScaleResult result = scaleFromMeasurement(line ? line->length() : 0.0, lengthText, unitText);
    if (!result.scale) return result.error;
    useScale(*result.scale);
    return {};
}

void ViewerWindow::useScale(const ViewerScale& scale) {
    if (!usableScale(scale)) return;
    scale_ = ViewerScale{scale.unit.trimmed(), scale.pixelsPerUnit};
    scaleInUse_ = true;
    fillUnitBox();
    clearScaleAction_->setEnabled(true);
    showUnit();
    // rememberMarks() stores memory_ whole and takes just the guides from the view, so the scale
    // must be in memory_ first. While an image opens it returns at once, and a scale just read is
    // not written back.
    memory_.scale = scale_;
    rememberMarks();
}

void ViewerWindow::clearScale() {
    if (!scale_) return;
    scale_.reset();
    scaleInUse_ = false;
    fillUnitBox();
    clearScaleAction_->setEnabled(false);
    showUnit();
    memory_.scale.reset();
    rememberMarks();
}

void ViewerWindow::askScale() {
    const std::optional<MeasureLine>& line = view_->measurement();
    if (!line) {
        reportError_(tr("Set Scale turns a measurement into a unit: first measure a distance whose length you know "
                        "with the Measure tool (M)."));
        return;
    }
    // The dialog lives on the stack and exec() returns only once it closes, so the handler below
    // can hold the locals by reference.
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Set Scale"));
    auto* length = new QLineEdit;
    auto* unit = new QLineEdit(scale_ ? scale_->unit : QString());
    unit->setMaxLength(kMaxScaleUnitLength);
    unit->setPlaceholderText(tr("µm, ft, ..."));
    auto* form = new QFormLayout(&dialog);
    form->addRow(tr("The measurement (%1 px) is").arg(QString::number(line->length(), 'f', 2)), length);
    form->addRow(tr("Unit"), unit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The dialog stays open on a refusal, so that the user can put the value right.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const QString error = setScale(length->text(), unit->text());
        if (error.isEmpty()) {
            dialog.accept();
        } else {
            reportError_(error);
        }
    });
    dialog.exec();
}

// =============================================================================================
// The zero point

void ViewerWindow::connectCorner() {
    // Neither widget contains the other, so the point goes by way of the window: with the corner
    // at (0, 60) and the viewport at (20, 80), (50, 50) in the corner becomes (50, 110) and then
    // (30, 30).
    const auto inViewport = [this](QPointF at) { return view_->viewport()->mapFrom(this, corner_->mapTo(this, at)); };
    connect(corner_, &CornerSquare::dragStarted, view_, &ImageView::beginOriginDrag);
    connect(corner_, &CornerSquare::dragMoved, this, [this, inViewport](QPointF at) { view_->moveOriginDrag(inViewport(at)); });
    connect(corner_, &CornerSquare::dragEnded, this, [this, inViewport](QPointF at) { view_->endOriginDrag(inViewport(at)); });
    connect(corner_, &CornerSquare::doubleClicked, this, [this] { view_->setOrigin(QPoint()); });
}

void ViewerWindow::showOrigin() {
    updateRulers();
    showMeasurement();
    // Cleared first, so that a position counted from the old zero point does not stay if the view
    // has none to report.
    positionLabel_->clear();
    view_->reportPointer();
    memory_.origin = QPointF(view_->origin());
    rememberMarks();
}
