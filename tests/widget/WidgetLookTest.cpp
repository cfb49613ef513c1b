// The widget in the application's look: colours from its palette (light and dark, enabled and
// disabled) at a readable contrast, colours the application wrote kept until reset, the font's
// face and size, the disabled state, and right-to-left layouts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <map>
#include <cmath>
#include <memory>
#include <string>

#include "platform/graphics/Font.h"
#include "ruler/LineStep.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "tests/TestSupport.h"
#include "tests/widget/WidgetTestApp.h"

namespace {

using zelk_test::PrintTo;

// WCAG's relative luminance and contrast ratio.
double Luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Qt's default palette, as its Fusion style gives it.
QPalette LightPalette() { return std::unique_ptr<QStyle>(QStyleFactory::create("Fusion"))->standardPalette(); }

// The dark palette that applications commonly give the Fusion style.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(53, 53, 53), base(42, 42, 42), disabledText(127, 127, 127);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    return p;
}

QImage Shot(ZelkRulerWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

struct TLookRow {
    const char* Name;
    QPalette (*Palette)();
    bool Enabled;
};

class WidgetLook : public ::testing::TestWithParam<TLookRow> {};

// The background blends between the palette's Base and Button; the ticks, numbers and caption are
// its Text; measured on the picture, the ink stands out from both ends of the blend at 4.5:1 at
// least while the ruler is enabled.
TEST_P(WidgetLook, ColoursComeFromThePaletteAndTheTextReads) {
    const TLookRow& row = GetParam();
    const QPalette::ColorGroup group = row.Enabled ? QPalette::Active : QPalette::Disabled;
    ZelkRulerWidget widget;
    widget.setPalette(row.Palette());
    widget.setEnabled(row.Enabled);
    widget.setTrackVisible(false);
    widget.resize(300, 21);
    widget.show();
    Settle();
    const QPalette palette = row.Palette();
    EXPECT_EQ(widget.color().rgb(), palette.color(group, QPalette::Base).rgb());
    EXPECT_EQ(widget.colorTo().rgb(), palette.color(group, QPalette::Button).rgb());

    // The blend runs across the ruler: its ends are the first and the last row, where most pixels
    // are background.
    const QImage shot = Shot(widget);
    const auto commonest = [&shot](int y) {
        std::map<QRgb, int> seen;
        for (int x = 0; x < shot.width(); ++x) ++seen[shot.pixel(x, y)];
        return std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    };
    const QRgb first = commonest(0);
    const QRgb last = commonest(shot.height() - 1);
    EXPECT_EQ(first, widget.color().rgb());
    const QRgb button = widget.colorTo().rgb();
    EXPECT_LE(std::abs(qRed(last) - qRed(button)) + std::abs(qGreen(last) - qGreen(button)) +
                  std::abs(qBlue(last) - qBlue(button)),
              12)
        << "the blend ends near the palette's Button colour";

    const QRgb text = palette.color(group, QPalette::Text).rgb();
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) inked += shot.pixel(x, y) == text;
    }
    EXPECT_GT(inked, 20) << "the ticks and numbers are drawn in the palette's text colour";
    if (row.Enabled) {
        EXPECT_GE(Contrast(text, first), 4.5);
        EXPECT_GE(Contrast(text, last), 4.5);
    }
}

const TLookRow kLookRows[] = {
    {"LightEnabled", LightPalette, true},
    {"LightDisabled", LightPalette, false},
    {"DarkEnabled", DarkPalette, true},
    {"DarkDisabled", DarkPalette, false},
};
INSTANTIATE_TEST_SUITE_P(Table, WidgetLook, ::testing::ValuesIn(kLookRows), zelk_test::RowName{});

// A colour the application wrote stays as written when the palette changes, as an explicitly set
// palette entry does; what it did not write follows; reset hands a colour back.
TEST(WidgetLookOwn, WrittenColoursStayUntilReset) {
    ZelkRulerWidget widget;
    widget.setPalette(LightPalette());
    widget.setColor(QColor(200, 10, 10));
    widget.ruler()->NumFont()->SetColor(0x00112233);
    QSignalSpy colorToChanged(&widget, &ZelkRulerWidget::colorToChanged);
    widget.setPalette(DarkPalette());
    EXPECT_EQ(widget.color(), QColor(200, 10, 10));
    EXPECT_EQ(widget.ruler()->NumFont()->Color(), 0x00112233);
    EXPECT_EQ(widget.colorTo(), DarkPalette().color(QPalette::Button));
    EXPECT_EQ(colorToChanged.count(), 1);
    // The ticks were not written: they follow.
    EXPECT_EQ(widget.ruler()->Steps()->LargeStep()->Color(), 0x00FFFFFF);

    const QMetaProperty color = widget.metaObject()->property(widget.metaObject()->indexOfProperty("color"));
    ASSERT_TRUE(color.isResettable());
    color.reset(&widget);
    EXPECT_EQ(widget.color(), DarkPalette().color(QPalette::Base));
    widget.setPalette(LightPalette());
    EXPECT_EQ(widget.color(), LightPalette().color(QPalette::Base));
    // Writing the palette's own value still makes the colour the application's.
    widget.setColorTo(LightPalette().color(QPalette::Button));
    widget.setPalette(DarkPalette());
    EXPECT_EQ(widget.colorTo(), LightPalette().color(QPalette::Button));
}

// The application's palette turning dark redraws the ruler at once, without a write of its own.
TEST(WidgetLookOwn, ApplicationPaletteChangeRedraws) {
    const QPalette before = QApplication::palette();
    ZelkRulerWidget widget;
    widget.resize(200, 21);
    widget.show();
    Settle();
    QApplication::setPalette(DarkPalette());
    Settle();
    const QImage shot = Shot(widget);
    QApplication::setPalette(before);
    Settle();
    EXPECT_EQ(widget.color(), before.color(QPalette::Base)) << "the palette was put back";
    bool sawDark = false;
    for (int x = 0; x < shot.width(); ++x) sawDark |= shot.pixel(x, 0) == DarkPalette().color(QPalette::Base).rgb();
    EXPECT_TRUE(sawDark);
}

// The numbers and the caption take the face of the widget's font; their size stays the ruler's
// own until the application sets a font on the widget.
TEST(WidgetLookOwn, TextTakesTheFontsFaceAndItsSizeOnceSet) {
    ZelkRulerWidget widget;
    const std::string face = QFontInfo(widget.font()).family().toStdString();
    EXPECT_EQ(widget.ruler()->NumFont()->Name(), face);
    EXPECT_EQ(widget.ruler()->Font()->Name(), face);
    const int ownNumbers = widget.ruler()->NumFont()->Height();
    QFont chosen = widget.font();
    chosen.setPixelSize(15);
    widget.setFont(chosen);
    const int device = -static_cast<int>(std::lround(QFontInfo(chosen).pixelSize() * widget.rulerPixelRatio()));
    EXPECT_NE(ownNumbers, device);
    EXPECT_EQ(widget.ruler()->NumFont()->Height(), device);
    EXPECT_EQ(widget.ruler()->Font()->Height(), device);
}

// Disabled: no track line on the picture (the setting stays) and no pointer signals.
TEST(WidgetLookOwn, DisabledShowsNoTrackAndReportsNoPointer) {
    ZelkRulerWidget widget;
    widget.resize(200, 21);
    widget.setTrackPosition(50);
    widget.setTrackVisible(true);
    widget.show();
    Settle();
    widget.setTrackVisible(false);
    const QImage without = Shot(widget);
    widget.setTrackVisible(true);
    const QImage with = Shot(widget);
    ASSERT_NE(with, without);

    widget.setEnabled(false);
    widget.setTrackVisible(false);
    const QImage disabledWithout = Shot(widget);
    widget.setTrackVisible(true);
    EXPECT_EQ(Shot(widget), disabledWithout);
    EXPECT_TRUE(widget.trackVisible());

    QSignalSpy moved(&widget, &ZelkRulerWidget::pointerMoved);
    QSignalSpy pressed(&widget, &ZelkRulerWidget::pointerPressed);
    QTest::mouseMove(&widget, QPoint(30, 10));
    QTest::mousePress(&widget, Qt::LeftButton, {}, QPoint(30, 10));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_EQ(moved.count() + pressed.count(), 0);
    widget.setEnabled(true);
    QTest::mouseMove(&widget, QPoint(40, 10));
    EXPECT_GT(moved.count(), 0) << "enabled again, the widget reports the pointer";
}

// Under right-to-left a vertical ruler faces the other edge, as a mirrored layout has it: a Left
// ruler draws what a Right one draws left-to-right, and keeps its kind.
TEST(WidgetLookOwn, RightToLeftMirrorsAVerticalRuler) {
    const auto shotOf = [](ZelkRulerWidget::Kind kind, Qt::LayoutDirection direction) {
        ZelkRulerWidget widget;
        widget.setLayoutDirection(direction);
        widget.setKind(kind);
        widget.setTrackVisible(false);
        widget.resize(21, 200);
        widget.show();
        Settle();
        EXPECT_EQ(widget.kind(), kind);
        return Shot(widget);
    };
    const QImage leftMirrored = shotOf(ZelkRulerWidget::Left, Qt::RightToLeft);
    EXPECT_EQ(leftMirrored, shotOf(ZelkRulerWidget::Right, Qt::LeftToRight));
    EXPECT_NE(leftMirrored, shotOf(ZelkRulerWidget::Left, Qt::LeftToRight));
    EXPECT_EQ(shotOf(ZelkRulerWidget::Right, Qt::RightToLeft), shotOf(ZelkRulerWidget::Left, Qt::LeftToRight));
}

struct TDirectionRow {
    const char* Name;
    Qt::LayoutDirection Direction;
    int ScrollFraction;  // the horizontal bar at this many tenths of its range
};

class WidgetFollowDirection : public ::testing::TestWithParam<TDirectionRow> {};

// An attached top ruler shows the content's coordinate under each of its pixels in either
// direction: under right-to-left the content begins where the scroll area puts it.
TEST_P(WidgetFollowDirection, ShowsTheContentCoordinateUnderEachPixel) {
    const TDirectionRow& row = GetParam();
    QWidget window;
    window.setLayoutDirection(row.Direction);
    auto* ruler = new ZelkRulerWidget(&window);
    ruler->setMeasure(ZelkRulerWidget::Pixel);
    auto* area = new QScrollArea(&window);
    auto* content = new QWidget;
    content->setFixedSize(1400, 100);
    area->setWidget(content);
    ruler->setGeometry(0, 0, 400, 21);
    area->setGeometry(0, 21, 400, 200);
    window.resize(400, 221);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ruler->attachTo(area);
    QScrollBar* bar = area->horizontalScrollBar();
    bar->setValue(bar->maximum() * row.ScrollFraction / 10);
    Settle();
    for (const int x : {0, 57, 200, 399}) {
        const QPoint inContent = content->mapFromGlobal(ruler->mapToGlobal(QPoint(x, 0)));
        EXPECT_DOUBLE_EQ(ruler->valueAt(x), inContent.x()) << "at ruler pixel " << x;
    }
}

const TDirectionRow kDirectionRows[] = {
    {"LeftToRightAtStart", Qt::LeftToRight, 0},
    {"LeftToRightScrolled", Qt::LeftToRight, 6},
    {"RightToLeftAtStart", Qt::RightToLeft, 0},
    {"RightToLeftScrolled", Qt::RightToLeft, 6},
    {"RightToLeftAtEnd", Qt::RightToLeft, 10},
};
INSTANTIATE_TEST_SUITE_P(Table, WidgetFollowDirection, ::testing::ValuesIn(kDirectionRows), zelk_test::RowName{});

}  // namespace
