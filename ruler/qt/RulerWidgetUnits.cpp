// The widget's units: the menu that offers them, and the writes refused because they would leave
// no scale. (The caption that follows the unit is the view's.)
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtDebug>

#include <utility>

#include "platform/qt/QtPropertyWatch.h"
#include "ruler/qt/ZelkRulerWidget.h"

void ZelkRulerWidget::refuseUndrawable(const char* property, double value) const {
    qWarning().noquote() << QStringLiteral("ZelkRulerWidget: %1 %2 leaves the ruler no scale to draw; it keeps %3")
                                .arg(QLatin1String(property), QString::number(value),
                                     this->property(property).toString());
}

// =============================================================================================
// The menu

bool ZelkRulerWidget::unitMenu() const { return unitMenu_; }
void ZelkRulerWidget::setUnitMenu(bool value) {
    if (value == unitMenu_) return;
    unitMenu_ = value;
    if (!value && unitMenuShown_ != nullptr) unitMenuShown_->hide();
    // Announced with the ruler's values, so that the signal fires once whoever looks next.
    watch_->Announce(this);
}

void ZelkRulerWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (!unitMenu_) {
        event->ignore();
        return;
    }
    event->accept();
    // One menu at a time: a request while one shows (the menu key, say) starts afresh.
    if (unitMenuShown_ != nullptr) {
        unitMenuShown_->hide();
        unitMenuShown_->deleteLater();
    }
    auto* menu = new QMenu(this);
    unitMenuShown_ = menu;
    // The menu lives while it shows: hidden by a choice, Escape or a click elsewhere, it goes.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    auto* units = new QActionGroup(menu);
    const Measure current = measure();
    const std::pair<Measure, QString> offered[] = {
        {Mm, tr("Millimetres")}, {Cm, tr("Centimetres")}, {Dm, tr("Decimetres")}, {M, tr("Metres")},
        {Inch, tr("Inches")},    {Pixel, tr("Pixels")},   {Custom, tr("Custom")},
    };
    for (const auto& [unit, name] : offered) {
        // Custom has no factor of its own to go back to: it is offered only while it is the unit.
        if (unit == Custom && current != Custom) continue;
        QAction* action = menu->addAction(name);
        action->setCheckable(true);
        action->setChecked(unit == current);
        units->addAction(action);
        connect(action, &QAction::triggered, this, [this, unit = unit] { setMeasure(unit); });
    }
    menu->popup(event->globalPos());
}
