// The item in the application's look: its palette (handed down from the application, or set on
// the item in QML), colours the application wrote kept until reset, the disabled state, and a
// Flickable followed the same way whatever the layout direction.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMetaProperty>
#include <QPalette>
#include <QQmlProperty>
#include <QtQml/qqml.h>

#include <cmath>
#include <memory>

#include "platform/graphics/Font.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/quick/ZelkRulerItem.h"
#include "tests/FrontEndTestSupport.h"
#include "tests/TestSupport.h"
#include "tests/quick/QuickTestApp.h"

namespace {

QPalette Dark() {
    QPalette p = QGuiApplication::palette();
    p.setColor(QPalette::Base, QColor(42, 42, 42));
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    return p;
}

// The application's palette reaches the item, and turning it dark redraws the item with it; a
// colour written in QML stays.
TEST(QuickLook, FollowsTheApplicationPaletteAndKeepsWrittenColours) {
    const QPalette before = QGuiApplication::palette();
    TQmlScene scene(R"(
        import QtQuick
        import Zelk.Ruler
        Item {
            Ruler { objectName: "plain"; width: 200; height: 21 }
            Ruler { objectName: "coloured"; y: 30; width: 200; height: 21; colorTo: "#804020" }
        })",
                    QSize(200, 60));
    auto* plain = scene.Find<ZelkRulerItem>("plain");
    auto* coloured = scene.Find<ZelkRulerItem>("coloured");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(coloured, nullptr);
    Settle();
    EXPECT_EQ(plain->color(), before.color(QPalette::Base));
    EXPECT_EQ(plain->colorTo(), before.color(QPalette::Button));

    QGuiApplication::setPalette(Dark());
    Settle();
    const QImage grab = scene.Grab();
    QGuiApplication::setPalette(before);
    Settle();
    EXPECT_EQ(plain->color(), before.color(QPalette::Base)) << "the palette was put back";

    const QImage plainPixels = ItemPixels(grab, *plain, PlainRatio());
    EXPECT_EQ(plainPixels.pixel(plainPixels.width() / 2, 0), QColor(42, 42, 42).rgb());
    const QImage colouredPixels = ItemPixels(grab, *coloured, PlainRatio());
    EXPECT_EQ(colouredPixels.pixel(colouredPixels.width() / 2, 0), QColor(42, 42, 42).rgb())
        << "the colour not written follows";
    EXPECT_EQ(coloured->colorTo(), QColor("#804020"));

    const QMetaProperty colorTo = coloured->metaObject()->property(coloured->metaObject()->indexOfProperty("colorTo"));
    ASSERT_TRUE(colorTo.isResettable());
    colorTo.reset(coloured);
    EXPECT_EQ(coloured->colorTo(), before.color(QPalette::Button));
}

// A disabled item takes the palette's disabled text colour and shows no track line.
TEST(QuickLook, DisabledTakesTheDisabledColoursAndShowsNoTrack) {
    const QPalette before = QGuiApplication::palette();
    QGuiApplication::setPalette(Dark());
    TQmlScene scene(R"(
        import QtQuick
        import Zelk.Ruler
        Ruler { objectName: "ruler"; width: 200; height: 21; trackPosition: 60 })",
                    QSize(200, 21));
    auto* ruler = scene.Find<ZelkRulerItem>("ruler");
    if (ruler == nullptr) ruler = qobject_cast<ZelkRulerItem*>(scene.Root());
    ASSERT_NE(ruler, nullptr);
    Settle();
    const QImage withTrack = scene.Grab();
    ruler->setTrackVisible(false);
    Settle();
    const QImage withoutTrack = scene.Grab();
    EXPECT_NE(withTrack, withoutTrack);

    ruler->setEnabled(false);
    Settle();
    EXPECT_EQ(ruler->ruler()->NumFont()->Color(), 0x007F7F7F);
    const QImage disabledWithout = scene.Grab();
    ruler->setTrackVisible(true);
    Settle();
    EXPECT_EQ(scene.Grab(), disabledWithout);
    EXPECT_TRUE(ruler->trackVisible());
    QGuiApplication::setPalette(before);
    Settle();
}

// A top ruler on a Flickable shows the content's coordinate whatever the layout direction: a
// mirrored layout does not change what contentX counts.
TEST(QuickLook, FollowsAFlickableTheSameInEitherDirection) {
    for (const bool mirrored : {false, true}) {
        TQmlScene scene(QByteArray(R"(
            import QtQuick
            import Zelk.Ruler
            Item {
                LayoutMirroring.enabled: )") + (mirrored ? "true" : "false") + R"(
                LayoutMirroring.childrenInherit: true
                Flickable {
                    id: flick; objectName: "flick"
                    x: 0; y: 21; width: 300; height: 200
                    contentWidth: 3000; contentHeight: 200
                }
                Ruler {
                    objectName: "top"; anchors.left: parent.left; width: 300; height: 21
                    measure: Ruler.Pixel; scaleFactor: 1; flickable: flick
                }
            })",
                        QSize(300, 221));
        auto* flick = scene.Find<QQuickItem>("flick");
        auto* top = scene.Find<ZelkRulerItem>("top");
        ASSERT_NE(flick, nullptr);
        ASSERT_NE(top, nullptr);
        flick->setProperty("contentX", 250);
        Settle();
        for (const int x : {0, 100, 299}) {
            const double content = flick->mapFromItem(top, QPointF(x, 0)).x() + 250;
            EXPECT_NEAR(top->valueAt(x), content, 1.0 / PlainRatio()) << "mirrored " << mirrored << " at " << x;
        }
        // A zero moved into the content stays on its content pixel.
        top->setContentOrigin(QPointF(400, 0));
        Settle();
        EXPECT_EQ(top->pixelOf(0.0), static_cast<int>(std::lround(top->mapFromItem(flick, QPointF(400 - 250, 0)).x())))
            << "mirrored " << mirrored;
        TWarnings warnings;
        top->setContentOrigin(QPointF(std::nan(""), 0));
        EXPECT_EQ(top->contentOrigin(), QPointF(400, 0));
        EXPECT_TRUE(warnings.Any({"contentOrigin"})) << warnings.First();
    }
}

// Under a mirrored layout a vertical item faces the other edge, as the widget does under
// right-to-left: a Left ruler draws what a Right one draws unmirrored, and keeps its kind. The
// mirroring may be the item's own or inherited, and may change while the item shows.
TEST(QuickLook, AMirroredLayoutMirrorsAVerticalRuler) {
    const auto shotOf = [](const char* kind, const char* ownMirroring, const char* parentMirroring,
                           bool toggleParent) {
        TQmlScene scene(QByteArray(R"(
            import QtQuick
            import Zelk.Ruler
            Item {
                LayoutMirroring.enabled: )") + parentMirroring + R"(
                LayoutMirroring.childrenInherit: true
                Ruler {
                    objectName: "ruler"; width: 21; height: 200; trackVisible: false
                    kind: Ruler.)" + kind + "\n" + ownMirroring + R"(
                }
            })",
                        QSize(21, 200));
        auto* ruler = scene.Find<ZelkRulerItem>("ruler");
        auto* parent = qobject_cast<QQuickItem*>(scene.Root());
        EXPECT_NE(ruler, nullptr);
        EXPECT_NE(parent, nullptr);
        if (ruler == nullptr || parent == nullptr) return QImage();
        Settle();
        if (toggleParent) {
            QQmlProperty(parent, "LayoutMirroring.enabled", qmlContext(parent)).write(true);
            Settle();
        }
        EXPECT_EQ(ruler->kind(), QByteArray(kind) == "Left" ? ZelkRulerItem::Left : ZelkRulerItem::Right);
        return scene.Grab();
    };
    const QImage left = shotOf("Left", "", "false", false);
    const QImage right = shotOf("Right", "", "false", false);
    ASSERT_NE(left, right);
    struct Row {
        const char* name;
        const char* own;
        const char* parent;
        bool toggle;
    };
    for (const Row& row : {Row{"own", "LayoutMirroring.enabled: true", "false", false},
                           Row{"inherited", "", "true", false},
                           Row{"inherited later", "", "false", true}}) {
        EXPECT_EQ(shotOf("Left", row.own, row.parent, row.toggle), right) << row.name;
        EXPECT_EQ(shotOf("Right", row.own, row.parent, row.toggle), left) << row.name;
    }
    EXPECT_EQ(shotOf("Left", "LayoutMirroring.enabled: false", "true", false), left)
        << "the item's own setting wins over the inherited one";
}

}  // namespace
