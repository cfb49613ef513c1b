// The Qt Quick item as a QML developer uses it: the same pixels as the widget with the same
// settings, the type's enumerations and methods from QML, bad values refused with a warning,
// following a Flickable at fractional positions, one rebuild for a burst of writes, a move to a
// denser screen, and items that come and go with their frames pending.
#include <gtest/gtest.h>

#include <QMessageLogContext>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "ruler/quick/ZelkRulerItem.h"
#include "tests/TestSupport.h"
#include "tests/quick/QuickTestApp.h"

namespace {

using zelk_test::PrintTo;

// Empty when the two images hold the same pixels, otherwise where they first differ.
std::string Difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return std::to_string(a.width()) + "x" + std::to_string(a.height()) + " against " + std::to_string(b.width()) +
               "x" + std::to_string(b.height());
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) {
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return {};
}

// The warnings Qt prints while it lives.
class TWarnings {
public:
    TWarnings() : previous_(qInstallMessageHandler(&TWarnings::Handle)) { current_ = this; }
    ~TWarnings() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    const std::vector<std::string>& Seen() const { return seen_; }
    bool Any(const std::string& part) const {
        for (const std::string& line : seen_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (current_ != nullptr) current_->seen_.push_back(message.toStdString());
    }
    static inline TWarnings* current_ = nullptr;
    QtMessageHandler previous_;
    std::vector<std::string> seen_;
};

// ---------------------------------------------------------------------------------------------
// The same pixels

struct TLookRow {
    const char* Name;
    QSize Size;
    std::vector<std::pair<const char*, QVariant>> Settings;
};

const TLookRow kLookRows[] = {
    {"TopPlain", {333, 21}, {}},
    {"LeftInInchesWithTrack",
     {21, 260},
     {{"kind", ZelkRulerItem::Left}, {"measure", ZelkRulerItem::Inch}, {"trackPosition", 40}, {"startPos", -1.5}}},
    {"BottomWithRangeAndIndent",
     {300, 21},
     {{"kind", ZelkRulerItem::Bottom},
      {"identStart", 21},
      {"rangeEnabled", true},
      {"rangeStart", 10},
      {"rangeEnd", 90},
      {"color", QColor(250, 240, 200)},
      {"colorTo", QColor(200, 160, 90)}}},
    {"RightCountingDownInMillimetres",
     {21, 200},
     {{"kind", ZelkRulerItem::Right}, {"opposite", true}, {"measure", ZelkRulerItem::Mm}, {"scaleFactor", 0.5}}},
};

class QuickLook : public ::testing::TestWithParam<TLookRow> {};

// An item and a widget of the same size with the same settings show the same pixels.
TEST_P(QuickLook, SamePixelsAsTheWidget) {
    const TLookRow& row = GetParam();
    ZelkRulerWidget widget;
    for (const auto& [name, value] : row.Settings) ASSERT_TRUE(widget.setProperty(name, value)) << name;
    widget.resize(row.Size);
    widget.move(PlainScreen()->geometry().topLeft() + QPoint(10, 10));
    widget.show();
    Settle();
    const QImage painted = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);

    TQmlScene scene("import QtQuick\nimport Zelk.Ruler\nItem { Ruler { objectName: 'ruler' } }", row.Size);
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    for (const auto& [name, value] : row.Settings) ASSERT_TRUE(item->setProperty(name, value)) << name;
    item->setSize(row.Size);
    const QImage shown = ItemPixels(scene.Grab(), *item, PlainRatio());
    EXPECT_EQ(item->rulerPixelRatio(), PlainRatio());
    EXPECT_EQ(shown.width(), std::lround(row.Size.width() * PlainRatio()));
    EXPECT_EQ(Difference(shown, painted), "");
}

INSTANTIATE_TEST_SUITE_P(Table, QuickLook, ::testing::ValuesIn(kLookRows), zelk_test::RowName{});

// Moved to a screen twice as dense, the item draws again at that density, as the widget does there.
TEST(QuickDensity, MoveToADenserScreenRedraws) {
    TQmlScene scene("import QtQuick\nimport Zelk.Ruler\nItem { Ruler { objectName: 'ruler'; width: 300; identStart: 21 } }",
                    QSize(300, 21));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    scene.Grab();
    scene.Window().setScreen(DenseScreen());
    scene.Window().setPosition(DenseScreen()->geometry().topLeft() + QPoint(10, 10));
    Settle();
    // The software scene graph keeps its backing store's size in device pixels until the window
    // is resized: a resize makes it draw the whole window at the new density.
    scene.Window().resize(301, 21);
    Settle();
    scene.Window().resize(300, 21);
    Settle();
    const double dense = DenseScreen()->devicePixelRatio();
    const QImage shown = ItemPixels(scene.Grab(), *item, dense);
    EXPECT_EQ(item->rulerPixelRatio(), dense);
    EXPECT_EQ(item->identStart(), 21);
    EXPECT_EQ(item->ruler()->IdentStart(), std::lround(21 * dense));

    ZelkRulerWidget widget;
    widget.setIdentStart(21);
    widget.resize(300, 21);
    widget.move(DenseScreen()->geometry().topLeft() + QPoint(10, 10));
    widget.show();
    Settle();
    ASSERT_EQ(widget.rulerPixelRatio(), dense);
    EXPECT_EQ(Difference(shown, widget.grab().toImage().convertToFormat(QImage::Format_RGB32)), "");
}

// ---------------------------------------------------------------------------------------------
// From QML

TEST(QuickQml, TypeEnumerationsMethodsAndImplicitSize) {
    TQmlScene scene(R"(
        import QtQuick
        import Zelk.Ruler
        Item {
            Ruler {
                objectName: "ruler"
                kind: Ruler.Left
                measure: Ruler.Mm
                color: "#102030"
                startPos: 5
                property real firstValue: valueAt(0)
                property int whereFive: pixelOf(5)
            }
        })",
                    QSize(100, 300));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind(), ZelkRulerItem::Left);
    EXPECT_EQ(item->measure(), ZelkRulerItem::Mm);
    EXPECT_EQ(item->color(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(item->implicitWidth(), 21);
    EXPECT_EQ(item->implicitHeight(), 257);
    EXPECT_EQ(item->property("firstValue").toDouble(), 5.0);
    // The widget's defaults: true units, steps of 1, 2 and 5.
    EXPECT_EQ(item->stepSeries(), ZelkRulerItem::OneTwoFive);
    EXPECT_EQ(item->scaleFactor(), 1.0);
    // The caption names the unit the QML set.
    EXPECT_EQ(item->measureText(), "mm");
    EXPECT_EQ(item->property("whereFive").toInt(), 0);
    item->setKind(ZelkRulerItem::Top);
    EXPECT_EQ(item->implicitWidth(), 257);
    EXPECT_EQ(item->implicitHeight(), 21);
}

// Rulers laid out by bindings on each other's geometry, as the example lays them out: the ruler
// announces only its own properties, so no binding sees a loop.
TEST(QuickQml, GeometryBindingsRaiseNoWarnings) {
    TWarnings warnings;
    TQmlScene scene(R"(
        import QtQuick
        import Zelk.Ruler
        Item {
            Ruler { id: top; x: left.width; width: parent.width - x; flickable: view }
            Ruler { id: left; kind: Ruler.Left; y: top.height; height: parent.height - y; flickable: view }
            Flickable { id: view; x: left.width; y: top.height; width: parent.width - x; height: parent.height - y }
        })",
                    QSize(300, 200));
    scene.Grab();
    EXPECT_TRUE(warnings.Seen().empty()) << warnings.Seen().front();
}

struct TBadValueRow {
    const char* Name;
    const char* Property;
    const char* Value;  // a QML expression
    const char* Warning;
};

const TBadValueRow kBadValueRows[] = {
    {"KindOutsideTheType", "kind", "9", "kind"},
    {"NegativeMeasure", "measure", "-1", "measure"},
    {"InvalidColor", "color", "'no colour'", "color"},
    {"InvalidColorTo", "colorTo", "'#12345'", "colorTo"},
    {"FlickableThatIsNot", "flickable", "plain", "flickable"},
    {"StepSeriesOutsideTheType", "stepSeries", "5", "stepSeries"},
};

class QuickBadValue : public ::testing::TestWithParam<TBadValueRow> {};

// A bad value written from QML is refused with a warning that names the property; the value stays.
TEST_P(QuickBadValue, IsRefusedWithAWarningAndTheValueStays) {
    const TBadValueRow& row = GetParam();
    const QByteArray qml = QByteArray(R"(
        import QtQuick
        import Zelk.Ruler
        Item {
            Rectangle { id: plain }
            Ruler { objectName: "ruler"; id: ruler }
            function write() { ruler.)") + row.Property + " = " + row.Value + "; }\n}";
    TQmlScene scene(qml, QSize(200, 21));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    const QVariant before = item->property(row.Property);
    TWarnings warnings;
    QMetaObject::invokeMethod(scene.Root(), "write");
    EXPECT_TRUE(warnings.Any(row.Warning)) << (warnings.Seen().empty() ? "no warning" : warnings.Seen().front());
    EXPECT_EQ(item->property(row.Property), before);
}

INSTANTIATE_TEST_SUITE_P(Table, QuickBadValue, ::testing::ValuesIn(kBadValueRows), zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------
// Following a Flickable

class QuickFollow : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<TQmlScene>(R"(
            import QtQuick
            import Zelk.Ruler
            Item {
                Flickable {
                    id: flick; objectName: "flick"
                    x: 21; y: 21; width: 300; height: 200
                    contentWidth: 3000; contentHeight: 2000
                }
                Ruler {
                    objectName: "top"; x: 21; width: 300; height: 21
                    measure: Ruler.Pixel; scaleFactor: 1; flickable: flick
                }
                Ruler {
                    objectName: "left"; kind: Ruler.Left; y: 21; width: 21; height: 200
                    measure: Ruler.Pixel; scaleFactor: 1; flickable: flick
                }
            })",
                                            QSize(321, 221));
        flick = scene->Find<QQuickItem>("flick");
        top = scene->Find<ZelkRulerItem>("top");
        left = scene->Find<ZelkRulerItem>("left");
        ASSERT_NE(flick, nullptr);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(left, nullptr);
    }

    std::unique_ptr<TQmlScene> scene;
    QQuickItem* flick = nullptr;
    ZelkRulerItem* top = nullptr;
    ZelkRulerItem* left = nullptr;
};

// The ruler's pixel over the content's first visible pixel shows the content offset, whole or
// fractional, horizontal rulers along x and vertical ones along y.
TEST_F(QuickFollow, ValueAtTheViewportsFirstPixelIsTheContentOffset) {
    for (const double offset : {0.0, 40.0, 37.5, 12.25, 1234.0}) {
        flick->setProperty("contentX", offset);
        flick->setProperty("contentY", offset / 2);
        // The pixel unit counts the content's logical pixels: the value at the first device pixel
        // is the offset to within the device pixel's width.
        EXPECT_NEAR(top->valueAt(0), offset, 1.0 / PlainRatio()) << offset;
        EXPECT_NEAR(left->valueAt(0), offset / 2, 1.0 / PlainRatio()) << offset;
        EXPECT_NEAR(top->pixelOf(0), -offset, 1.0) << offset;
    }
}

TEST_F(QuickFollow, TrackFollowsThePointerAndHidesWhenItLeaves) {
    QTest::mouseMove(&scene->Window(), QPoint(21 + 100, 21 + 50));
    Settle();
    EXPECT_TRUE(top->trackVisible());
    EXPECT_EQ(top->trackPosition(), 100);
    EXPECT_EQ(left->trackPosition(), 50);
    QTest::mouseMove(&scene->Window(), QPoint(5, 5));
    Settle();
    EXPECT_FALSE(top->trackVisible());
    EXPECT_FALSE(left->trackVisible());
    QTest::mouseMove(&scene->Window(), QPoint(21 + 30, 21 + 60));
    Settle();
    EXPECT_TRUE(top->trackVisible());
    EXPECT_EQ(top->trackPosition(), 30);
}

TEST_F(QuickFollow, NullAndADestroyedFlickableLetGo) {
    top->setFlickable(nullptr);
    const double kept = top->startPos();
    const double leftBefore = left->startPos();
    flick->setProperty("contentX", 500.0);
    flick->setProperty("contentY", 300.0);
    EXPECT_EQ(top->startPos(), kept);
    EXPECT_NE(left->startPos(), leftBefore) << "the other ruler still follows";

    bool toldNull = false;
    QObject::connect(left, &ZelkRulerItem::flickableChanged, [&](QQuickItem* now) { toldNull = now == nullptr; });
    delete flick;
    flick = nullptr;
    EXPECT_EQ(left->flickable(), nullptr);
    EXPECT_TRUE(toldNull);
    // Still a ruler of its own.
    left->setStartPos(3);
    scene->Grab();
    EXPECT_EQ(left->startPos(), 3);
}

// ---------------------------------------------------------------------------------------------
// Drawing, lifetime

TEST(QuickFrame, BurstOfWritesIsDrawnOnceBeforeTheFrame) {
    TQmlScene scene("import QtQuick\nimport Zelk.Ruler\nItem { Ruler { objectName: 'ruler'; width: 400 } }",
                    QSize(400, 21));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    int rebuilds = 0;
    item->ruler()->SetOnPaintLogical([&rebuilds](TObject*) { ++rebuilds; });
    scene.Grab();
    rebuilds = 0;
    for (int i = 0; i < 10; ++i) {
        item->setStartPos(i);
        item->setScaleFactor(1 + i);
        EXPECT_EQ(item->startPos(), i);
    }
    EXPECT_EQ(rebuilds, 0);
    scene.Grab();
    EXPECT_EQ(rebuilds, 1);
}

TEST(QuickFrame, NoSizeDrawsNothingAndGrowsAgain) {
    TQmlScene scene("import QtQuick\nimport Zelk.Ruler\nItem { Ruler { objectName: 'ruler'; width: 0; height: -4 } }",
                    QSize(200, 21));
    auto* item = scene.Find<ZelkRulerItem>("ruler");
    ASSERT_NE(item, nullptr);
    const QImage empty = scene.Grab();
    EXPECT_FALSE(empty.isNull());
    item->setSize(QSizeF(200, 21));
    ZelkRulerWidget widget;
    widget.resize(200, 21);
    widget.move(PlainScreen()->geometry().topLeft() + QPoint(10, 10));
    widget.show();
    Settle();
    EXPECT_EQ(Difference(ItemPixels(scene.Grab(), *item, PlainRatio()),
                         widget.grab().toImage().convertToFormat(QImage::Format_RGB32)),
              "");
}

// Sixty items made and destroyed again and again, some with writes and frames pending when they go.
TEST(QuickLifetime, ManyItemsComeAndGoWithFramesPending) {
    const std::size_t fontsBefore = GdiObjectCount();
    {
        TQmlScene scene(R"(
            import QtQuick
            import Zelk.Ruler
            Column {
                property int count: 0
                Repeater {
                    model: count
                    Ruler { width: 200; startPos: index; kind: index % 2 ? Ruler.Top : Ruler.Bottom }
                }
            })",
                        QSize(200, 600));
        for (int round = 0; round < 5; ++round) {
            scene.Root()->setProperty("count", 60);
            if (round % 2 == 0) scene.Grab();
            for (QQuickItem* child : scene.Root()->childItems()) {
                if (auto* item = qobject_cast<ZelkRulerItem*>(child)) item->setStartPos(round * 7.5);
            }
            scene.Root()->setProperty("count", 0);
            Settle();
        }
        scene.Root()->setProperty("count", 3);
        scene.Grab();
    }
    Settle();
    EXPECT_EQ(GdiObjectCount(), fontsBefore);
}

TEST(QuickLifetime, ItemDestroyedWithItsFrameAndPointerPending) {
    TQmlScene scene("import QtQuick\nItem {}", QSize(200, 21));
    ASSERT_NE(scene.Root(), nullptr);
    auto* item = new ZelkRulerItem(scene.Root());
    item->setSize(QSizeF(200, 21));
    item->setStartPos(12);
    QTest::mouseMove(&scene.Window(), QPoint(50, 10));
    QPointer<ZelkRulerItem> watched = item;
    item->deleteLater();
    scene.Grab();
    Settle();
    EXPECT_TRUE(watched.isNull());
}

}  // namespace
