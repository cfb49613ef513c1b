// ZelkRulerWidget in the application's look: colours from its palette, the face of its font, its
// enabled state and its layout direction, as Qt's own widgets take them.
#include <QEvent>
#include <QFontInfo>
#include <QPalette>

#include "platform/qt/QtConvert.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "ruler/view/RulerView.h"

namespace {

// A ruler is a scale printed on a field: the field is the widget's background role (the palette's
// text field, Base, unless the application chose another), blending into the buttons' face, and
// the print is its foreground role (Text) on that field, so light palettes give a white ruler with
// black ticks and dark ones a dark ruler with light ticks, at the contrast the palette keeps
// between its text and its fields. A style sheet's background-color and color land in those roles.
TRulerTheme themeOf(const QWidget& widget, QPalette::ColorGroup group) {
    const QPalette& palette = widget.palette();
    TRulerTheme theme;
    theme.Background = FromQColor(palette.color(group, widget.backgroundRole()));
    theme.BackgroundTo = FromQColor(palette.color(group, QPalette::Button));
    theme.Ink = FromQColor(palette.color(group, widget.foregroundRole()));
    theme.Caption = theme.Ink;
    theme.Range = FromQColor(palette.color(group, QPalette::Highlight));
    return theme;
}

}  // namespace

void ZelkRulerWidget::followLook() {
    TRulerTheme theme = themeOf(*this, isEnabled() ? QPalette::Active : QPalette::Disabled);
    const QFontInfo shown(font());
    theme.FontFamily = shown.family().toStdString();
    // The ruler's text keeps its own small sizes unless the application chose a font.
    if (testAttribute(Qt::WA_SetFont)) theme.TextHeight = shown.pixelSize();
    view_->SetTheme(theme);
    view_->SetEnabled(isEnabled());
    view_->SetMirrored(layoutDirection() == Qt::RightToLeft);
}

void ZelkRulerWidget::resetColor() {
    view_->ReleaseColor(TRulerView::tcColor);
}

void ZelkRulerWidget::resetColorTo() {
    view_->ReleaseColor(TRulerView::tcColorTo);
}

void ZelkRulerWidget::lookChanged(QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::ApplicationFontChange:
        case QEvent::EnabledChange:
        case QEvent::LayoutDirectionChange: followLook(); break;
        default: break;
    }
}
