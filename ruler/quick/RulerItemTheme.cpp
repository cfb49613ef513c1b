// ZelkRulerItem in the application's look: colours from the item's palette (which Qt Quick hands
// down from the window and the application), the application font's face, the enabled state and
// the layout's mirroring.
#include <QFontInfo>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaType>
#include <QtQml/qqml.h>

#include "platform/qt/QtConvert.h"
#include "ruler/quick/ZelkRulerItem.h"
#include "ruler/view/RulerView.h"

namespace {

// A colour of a palette's group, read through its QML properties: the item's palette is a Qt
// Quick palette object, public only as a property.
QColor groupColor(const QObject* group, const char* role) {
    return group == nullptr ? QColor() : group->property(role).value<QColor>();
}

}  // namespace

void ZelkRulerItem::followLook() {
    const QObject* palette = qvariant_cast<QObject*>(property("palette"));
    const QObject* group = palette;
    if (!isEnabled() && palette != nullptr) group = qvariant_cast<QObject*>(palette->property("disabled"));
    const QPalette fallback = QGuiApplication::palette();
    const QPalette::ColorGroup fallbackGroup = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const auto colour = [&](const char* role, QPalette::ColorRole fallbackRole) {
        const QColor c = groupColor(group, role);
        return FromQColor(c.isValid() ? c : fallback.color(fallbackGroup, fallbackRole));
    };
    // The roles the widget takes, for the same look beside it.
    TRulerTheme theme;
    theme.Background = colour("base", QPalette::Base);
    theme.BackgroundTo = colour("button", QPalette::Button);
    theme.Ink = colour("text", QPalette::Text);
    theme.Caption = theme.Ink;
    theme.Range = colour("highlight", QPalette::Highlight);
    theme.FontFamily = QFontInfo(QGuiApplication::font()).family().toStdString();
    view_->SetTheme(theme);
    view_->SetEnabled(isEnabled());
    view_->SetMirrored(layoutMirrored());
}

bool ZelkRulerItem::layoutMirrored() {
    if (mirroring_ == nullptr) {
        // Known by name once an engine has imported QtQuick: its class is Qt Quick's private API.
        const QMetaObject* type = QMetaType::fromName("QQuickLayoutMirroringAttached*").metaObject();
        if (type == nullptr) return false;
        mirroring_ = qmlAttachedPropertiesObject(this, qmlAttachedPropertiesFunction(this, type), true);
        if (mirroring_ == nullptr) return false;
        // Sent when the mirroring in effect here changes, an ancestor's inherited one included.
        const QMetaObject* attached = mirroring_->metaObject();
        const QMetaMethod changed = attached->method(attached->indexOfSignal("enabledChanged()"));
        const QMetaMethod follow = metaObject()->method(metaObject()->indexOfSlot("followLook()"));
        if (changed.isValid() && follow.isValid()) connect(mirroring_, changed, this, follow);
    }
    return mirroring_->property("enabled").toBool();
}

void ZelkRulerItem::watchLook() {
    // The palette's change signal is a revisioned one of QQuickItem, reached by name.
    const QMetaMethod changed = metaObject()->method(metaObject()->indexOfSignal("paletteChanged()"));
    const QMetaMethod follow = metaObject()->method(metaObject()->indexOfSlot("followLook()"));
    if (changed.isValid() && follow.isValid()) connect(this, changed, this, follow);
    connect(this, &QQuickItem::enabledChanged, this, &ZelkRulerItem::followLook);
    followLook();
}

void ZelkRulerItem::resetColor() { view_->ReleaseColor(TRulerView::tcColor); }

void ZelkRulerItem::resetColorTo() { view_->ReleaseColor(TRulerView::tcColorTo); }
