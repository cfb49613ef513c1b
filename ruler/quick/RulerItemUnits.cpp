// The item's units: the menu that offers them on a right press, and the writes refused because they
// would leave no scale. (The caption that follows the unit is the view's.)
#include <QMouseEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QVariantList>
#include <QVariantMap>

#include <utility>

#include "platform/qt/QtPropertyWatch.h"
#include "ruler/quick/ZelkRulerItem.h"

namespace {

// The menu, made from QML so that it takes the application's Controls style. It keeps an entry
// for every unit and holds those offered at each showing: Custom comes and goes, and the checks
// are set afresh, since a checkable entry toggles itself when it is clicked.
constexpr char kUnitMenuQml[] = R"(
import QtQuick
import QtQuick.Controls

Menu {
    required property Item ruler
    parent: ruler
    component Entry: MenuItem {
        property int unit
        checkable: true
        // menu: the Menu that holds the entry.
        onTriggered: menu.ruler.measure = unit
    }
    property list<MenuItem> entries: [Entry {}, Entry {}, Entry {}, Entry {}, Entry {}, Entry {}, Entry {}]
    function offer(units, current, x, y) {
        while (count > 0)
            takeItem(0)
        for (let i = 0; i < units.length && i < entries.length; ++i) {
            const entry = entries[i]
            entry.unit = units[i].unit
            entry.text = units[i].text
            entry.checked = units[i].unit === current
            addItem(entry)
        }
        popup(x, y)
    }
}
)";

}  // namespace

void ZelkRulerItem::refuseUndrawable(const char* property, double value) {
    qmlWarning(this).noquote() << QStringLiteral("%1: %2 leaves the ruler no scale to draw; it keeps %3")
                                      .arg(QLatin1String(property), QString::number(value),
                                           this->property(property).toString());
}

// =============================================================================================
// The menu

bool ZelkRulerItem::unitMenu() const { return unitMenu_; }
void ZelkRulerItem::setUnitMenu(bool value) {
    if (value == unitMenu_) return;
    unitMenu_ = value;
    if (!value && unitMenuPopup_ != nullptr) QMetaObject::invokeMethod(unitMenuPopup_, "close");
    // Announced with the ruler's values, so that the signal fires once whoever looks next.
    watch_->Announce(this);
}

bool ZelkRulerItem::event(QEvent* event) {
    // Qt Quick has no context menu event: a right press asks for the menu, once the ruler has had
    // the press as any other. Only then is the item looked at again, and only if it is still
    // there: the base class destroys it for a deferred delete, and a press handler may too.
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) {
        return QQuickItem::event(event);
    }
    const QPointF at = static_cast<QMouseEvent*>(event)->position();
    const QPointer<ZelkRulerItem> alive(this);
    const bool handled = QQuickItem::event(event);
    if (alive != nullptr && unitMenu_) openUnitMenu(at);
    return handled;
}

QQmlEngine* ZelkRulerItem::menuEngine() const {
    for (const QQuickItem* item = this; item != nullptr; item = item->parentItem()) {
        if (QQmlEngine* engine = qmlEngine(item)) return engine;
    }
    return nullptr;
}

void ZelkRulerItem::openUnitMenu(QPointF at) {
    if (unitMenuMissing_) return;
    if (unitMenuPopup_ == nullptr) {
        QQmlEngine* engine = menuEngine();
        if (engine == nullptr) {
            unitMenuMissing_ = true;
            qmlWarning(this) << "unitMenu: the ruler is in no QML engine's scene, which its menu needs";
            return;
        }
        QQmlComponent component(engine);
        component.setData(kUnitMenuQml, QUrl());
        QObject* made = component.isReady()
                            ? component.createWithInitialProperties({{QStringLiteral("ruler"), QVariant::fromValue<QQuickItem*>(this)}})
                            : nullptr;
        if (made == nullptr) {
            // An application without QtQuick.Controls keeps a working ruler, told once.
            unitMenuMissing_ = true;
            qmlWarning(this).noquote() << "unitMenu: no menu without the QtQuick.Controls module: "
                                       << component.errorString().trimmed();
            return;
        }
        made->setParent(this);
        unitMenuPopup_ = made;
    }
    const Measure current = measure();
    const std::pair<Measure, QString> offered[] = {
        {Mm, tr("Millimetres")}, {Cm, tr("Centimetres")}, {Dm, tr("Decimetres")}, {M, tr("Metres")},
        {Inch, tr("Inches")},    {Pixel, tr("Pixels")},   {Custom, tr("Custom")},
    };
    QVariantList units;
    for (const auto& [unit, name] : offered) {
        // Custom has no factor of its own to go back to: it is offered only while it is the unit.
        if (unit == Custom && current != Custom) continue;
        units.append(QVariantMap{{QStringLiteral("unit"), int{unit}}, {QStringLiteral("text"), name}});
    }
    QMetaObject::invokeMethod(unitMenuPopup_, "offer", Q_ARG(QVariant, units), Q_ARG(QVariant, int{current}),
                              Q_ARG(QVariant, at.x()), Q_ARG(QVariant, at.y()));
}
