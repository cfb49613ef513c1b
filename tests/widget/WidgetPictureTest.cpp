// What the widget shows: Qt's grab() of it is the ruler's presented picture, pixel for pixel;
// track and range writes repaint it by themselves; the value mapping; the pointer signals.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Colors.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "tests/TestSupport.h"
#include "tests/widget/PresentedPicture.h"
#include "tests/widget/WidgetTestApp.h"

namespace {

using zelk_test::PrintTo;

// Compares what a ruler widget displays with references obtained another way: the ruler's
// presented picture, its raw Buffer, a screen grab of the window, and a second widget brought to
// the same state before its first paint. Pictures are taken after Settle(), because writes are
// drawn only once the event loop has run, and the comparison helpers return an empty string when
// nothing differs. The later suites check the mapping between pixels and values in both
// directions, then send mouse events through the window and use that same mapping to work out the
// values the signals must carry.
QImage Shot(QWidget& widget) { return widget.grab().toImage(); }

// The bitmap belongs to this function and the lambda only refers to it, so the result has to be
// plain text that outlives both.
std::string DifferenceFromPresented(const QImage& image, const TZelkGraphicRuler& ruler) {
    const std::unique_ptr<TBitmap> presented = PresentedPicture(ruler);
    return DifferenceFrom(image, presented->Width(), presented->Height(),
                          [&presented](int x, int y) { return presented->Canvas()->Pixels(x, y); });
}

// The bitmap stays the ruler's own, unlike the copy that PresentedPicture hands over, so nothing
// is released here.
std::string DifferenceFromBuffer(const QImage& image, const TZelkGraphicRuler& ruler) {
    TBitmap* buffer = ruler.Buffer();
    return DifferenceFrom(image, buffer->Width(), buffer->Height(),
                          [buffer](int x, int y) { return buffer->Canvas()->Pixels(x, y); });
}

struct TPictureRow {
    std::string Name;
    ZelkRulerWidget::Kind kind;
    QSize size;
    // Runs after the kind is set and before the widget is sized and shown, so the first paint
    // already has the row's state.
    std::function<void(ZelkRulerWidget&)> setUp;
    // Without track and range the presented picture is the Buffer itself.
    bool plainBuffer;
};

// The rows take in all four kinds, horizontal ones wide and vertical ones tall, with two of them
// thicker than the usual 21 pixels (30 and 25).
const TPictureRow kPictureRows[] = {
    {"TopPlain", ZelkRulerWidget::Top, {300, 21}, [](ZelkRulerWidget& w) { w.setTrackVisible(false); }, true},
    {"LeftPlainInInches", ZelkRulerWidget::Left, {21, 240},
     [](ZelkRulerWidget& w) {
         // A new widget shows its track, so a row that claims a plain buffer has to hide it first.
         w.setTrackVisible(false);
         w.setMeasure(ZelkRulerWidget::Inch);
         w.setColor(QColor(250, 240, 200));
     },
     true},
    {"BottomWithTrackAndRange", ZelkRulerWidget::Bottom, {260, 30},
     [](ZelkRulerWidget& w) {
         w.setTrackPosition(40);
         w.setRangeEnabled(true);
         // On in a new widget; turned off so that the range is set by the two ends written below,
         // 10 and 90, with the track at 40 between them.
         w.setRangeToTrack(false);
         w.setRangeStart(10);
         w.setRangeEnd(90);
     },
     false},
    {"RightWithTrackOpposite", ZelkRulerWidget::Right, {25, 200},
     [](ZelkRulerWidget& w) {
         w.setOpposite(true);
         w.setStartPos(20);
         w.setTrackPosition(77);
     },
     false},
};

class WidgetPicture : public ::testing::TestWithParam<TPictureRow> {};

TEST_P(WidgetPicture, GrabShowsTheRulersPresentedPicture) {
    const TPictureRow& row = GetParam();
    ZelkRulerWidget widget;
    // Turning a ruler between horizontal and vertical also changes its shape settings, so the
    // row's size is applied afterwards and has the last word.
    widget.setKind(row.kind);
    row.setUp(widget);
    widget.resize(row.size);
    widget.show();
    Settle();

    const QImage shot = Shot(widget);
    // toImage() has device pixels, so this holds at a device pixel ratio of 1; at 2 a 300 by 21
    // widget would give 600 by 42.
    EXPECT_EQ(shot.size(), row.size);
    EXPECT_EQ(DifferenceFromPresented(shot, *widget.ruler()), "");
    if (row.plainBuffer) {
        EXPECT_EQ(DifferenceFromBuffer(shot, *widget.ruler()), "");
    } else {
        // Keeps the row from passing for nothing: if the track and range were missing from both
        // the widget and the presented picture, the comparison above would still find no
        // difference.
        EXPECT_NE(DifferenceFromBuffer(shot, *widget.ruler()), "") << "track or range drawn over the scale";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetPicture, ::testing::ValuesIn(kPictureRows),
                         zelk_test::RowName{});

// The host writes a ruler's pixels straight into its window's backing store: what the window
// shows (the offscreen platform's screen grab reads that store) is the picture that grab()
// paints, rulers at their places in the window, the work widget beside them untouched, also
// after a track move repaints only the rulers.
TEST(WidgetBackingStore, WindowShowsWhatGrabPaints) {
    auto* work = new QWidget;
    // A child widget does not fill its own background by default; without this the palette colour
    // would not be painted and the centre pixel checked at the end would be the parent's.
    work->setAutoFillBackground(true);
    QPalette colours = work->palette();
    colours.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    work->setPalette(colours);
    TRulerGrid window(work);
    window.resize(300, 200);
    window.show();
    Settle();
    // windowHandle() is null until the native window exists, so this has to follow show().
    QScreen* screen = window.windowHandle()->screen();
    // QImage equality also compares the formats, so both pictures are converted to the same one.
    // They are lambdas because each comparison needs pictures taken at that moment.
    const auto shown = [&] { return screen->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32); };
    const auto painted = [&] { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    EXPECT_EQ(shown(), painted());

    window.top->setTrackPosition(100);
    window.left->setTrackPosition(50);
    Settle();
    // The first comparison covers the initial paint of the whole window; this one covers what was
    // written over it after the two track moves.
    EXPECT_EQ(shown(), painted());
    // For this format pixel() returns an opaque alpha, as qRgb() does, so the whole 32-bit values
    // can be compared.
    EXPECT_EQ(shown().pixel(window.work->geometry().center()), qRgb(0x40, 0x40, 0x40));
}

// ---------------------------------------------------------------------------------------------

struct TOverlayRow {
    std::string Name;
    // Applied both to a widget already on screen and to a new one before it is shown, so it must
    // lead to the same state from either.
    std::function<void(ZelkRulerWidget&)> write;
};

// The last three rows go past the widget's setters to the ruler's own track, pen and range, so the
// repaint cannot depend on the write coming through the widget.
const TOverlayRow kOverlayRows[] = {
    {"TrackPosition", [](ZelkRulerWidget& w) { w.setTrackPosition(120); }},
    {"TrackVisible", [](ZelkRulerWidget& w) { w.setTrackVisible(false); }},
    {"RangeEnabled", [](ZelkRulerWidget& w) { w.setRangeEnabled(false); }},
    {"RangeStart", [](ZelkRulerWidget& w) { w.setRangeStart(30); }},
    {"RangeEnd", [](ZelkRulerWidget& w) { w.setRangeEnd(150); }},
    {"RangeToTrack", [](ZelkRulerWidget& w) { w.setRangeToTrack(true); }},
    {"TrackThroughTheRuler", [](ZelkRulerWidget& w) { w.ruler()->Track()->SetPosition(140); }},
    {"TrackPenThroughTheRuler", [](ZelkRulerWidget& w) { w.ruler()->Track()->Pen()->SetWidth(3); }},
    {"RangeThroughTheRuler", [](ZelkRulerWidget& w) { w.ruler()->Range()->SetPosEnd(170); }},
};

// Switches the range on, since it is off in a new widget and the range rows would then change
// nothing visible. The values differ from those the rows write, for example track 60 against 120
// and 140, or range end 100 against 150 and 170.
void SetUpOverlays(ZelkRulerWidget& widget) {
    widget.setTrackPosition(60);
    widget.setRangeEnabled(true);
    widget.setRangeToTrack(false);
    widget.setRangeStart(10);
    widget.setRangeEnd(100);
    widget.resize(300, 21);
}

class WidgetOverlay : public ::testing::TestWithParam<TOverlayRow> {};

TEST_P(WidgetOverlay, WriteRepaintsTheWidgetByItself) {
    const TOverlayRow& row = GetParam();
    ZelkRulerWidget shown;
    SetUpOverlays(shown);
    shown.show();
    Settle();
    const QImage before = Shot(shown);

    row.write(shown);
    Settle();
    const QImage after = Shot(shown);

    // The same state reached before the first paint.
    ZelkRulerWidget fresh;
    SetUpOverlays(fresh);
    row.write(fresh);
    fresh.show();
    Settle();
    const QImage expected = Shot(fresh);
    // If the new widget looked like the old picture, the check below would pass even for a widget
    // that ignored the write.
    ASSERT_NE(expected, before) << "the row must change the picture";
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetOverlay, ::testing::ValuesIn(kOverlayRows),
                         zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------

struct TMappingRow {
    std::string Name;
    ZelkRulerWidget::Measure measure;
    double measureFactor;  // for Custom
    double scaleFactor;
    double startPos;
    // The pixel at which startPos lies; it may be negative, which puts the start before the
    // widget's edge.
    int identStart;
    bool opposite;
};

const TMappingRow kMappingRows[] = {
    {"CentimetresAtTheDefaultScale", ZelkRulerWidget::Cm, 0, 5, 0, 0, false},
    {"MillimetresShiftedAndIndented", ZelkRulerWidget::Mm, 0, 1, 12.345, 21, false},
    {"InchesCountingDown", ZelkRulerWidget::Inch, 0, 2, 100, 0, true},
    {"PixelsIndentedCountingDown", ZelkRulerWidget::Pixel, 0, 1, -50, 30, true},
    {"CustomFineScaleFarOut", ZelkRulerWidget::Custom, 3.3, 0.01, 1e6, -12, false},
};

class WidgetMapping : public ::testing::TestWithParam<TMappingRow> {};

// Walks pixel by pixel and demands that each value leads back to its own pixel. With an indent of
// 30, a start of -50 and counting down, pixel 30 gives -50, pixels after it give smaller values
// and pixels before it larger ones.
TEST_P(WidgetMapping, ValueAtAndPixelOfAreInverseAndInOrder) {
    const TMappingRow& row = GetParam();
    ZelkRulerWidget widget;
    widget.setMeasure(row.measure);
    // Has to follow setMeasure(), which sets the factor of the chosen unit itself. The other rows
    // hold 0, which is not written.
    if (row.measure == ZelkRulerWidget::Custom) widget.setMeasureFactor(row.measureFactor);
    widget.setScaleFactor(row.scaleFactor);
    widget.setStartPos(row.startPos);
    widget.setIdentStart(row.identStart);
    widget.setOpposite(row.opposite);

    // Compared exactly: at the indent there is no distance to add, so a start such as 12.345 at
    // pixel 21 must come back without rounding.
    EXPECT_EQ(widget.valueAt(row.identStart), row.startPos);
    // The pixel just before the loop, so that the first step at -50 already has a neighbour to
    // compare with.
    double previous = widget.valueAt(-51);
    for (int p = -50; p <= 650; ++p) {
        const double value = widget.valueAt(p);
        // A pixelOf() that cut off the fraction would give p - 1 whenever the calculation came out
        // slightly below p.
        ASSERT_EQ(widget.pixelOf(value), p) << "value " << value;
        // The comparison is strict, so two neighbouring pixels may not share a value.
        ASSERT_TRUE(row.opposite ? value < previous : value > previous) << "at pixel " << p;
        previous = value;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetMapping, ::testing::ValuesIn(kMappingRows),
                         zelk_test::RowName{});

// ---------------------------------------------------------------------------------------------

struct TPointerRow {
    std::string Name;
    bool vertical;
    QPoint inRuler;
    Qt::MouseButton button;
};

const TPointerRow kPointerRows[] = {
    {"TopLeftButton", false, {130, 9}, Qt::LeftButton},
    {"TopRightButton", false, {7, 15}, Qt::RightButton},
    {"LeftMiddleButton", true, {10, 200}, Qt::MiddleButton},
};

class WidgetPointer : public ::testing::TestWithParam<TPointerRow> {};

TEST_P(WidgetPointer, ReachesTheRulerAndComesOutAsValues) {
    const TPointerRow& row = GetParam();
    TRulerGrid window(new QWidget);
    ZelkRulerWidget* top = window.top;
    ZelkRulerWidget* left = window.left;
    // Gives the left ruler a start other than zero, so its signals must take the start into
    // account.
    left->setStartPos(4);
    window.resize(400, 300);
    window.show();
    // The mouse events below go to the native window, and mapTo() needs the final layout, so both
    // have to be ready first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();

    ZelkRulerWidget* ruler = row.vertical ? left : top;
    std::vector<std::string> heard;
    ruler->ruler()->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int x, int y) {
        heard.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    });
    ruler->ruler()->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int x, int y) {
        heard.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    });
    // Created only after the window has settled, so the counts hold nothing from showing it.
    QSignalSpy pressed(ruler, &ZelkRulerWidget::pointerPressed);
    QSignalSpy moved(ruler, &ZelkRulerWidget::pointerMoved);
    QSignalSpy released(ruler, &ZelkRulerWidget::pointerReleased);

    // Through the window, as a user's pointer arrives: past the ruler's covering child.
    const QPoint at = ruler->mapTo(&window, row.inRuler);
    // Moves 25 pixels along the ruler and none across it: (130, 9) becomes (155, 9) on the top
    // ruler, (10, 200) becomes (10, 225) on the left one.
    const QPoint further = at + QPoint(row.vertical ? 0 : 25, row.vertical ? 25 : 0);
    QWindow* screenWindow = window.windowHandle();
    ASSERT_NE(screenWindow, nullptr);
    QTest::mousePress(screenWindow, row.button, {}, at);
    QTest::mouseMove(screenWindow, further);
    QTest::mouseRelease(screenWindow, row.button, {}, further);

    const int along = row.vertical ? row.inRuler.y() : row.inRuler.x();
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toDouble(), ruler->valueAt(along));
    EXPECT_EQ(pressed.at(0).at(1).value<Qt::MouseButton>(), row.button);
    // How many moves arrive is left open; only the last one must match the end of the drag.
    ASSERT_GE(moved.count(), 1);
    EXPECT_EQ(moved.last().at(0).toDouble(), ruler->valueAt(along + 25));
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).toDouble(), ruler->valueAt(along + 25));
    EXPECT_EQ(released.at(0).at(1).value<Qt::MouseButton>(), row.button);

    const QPoint end = row.inRuler + QPoint(row.vertical ? 0 : 25, row.vertical ? 25 : 0);
    // The ruler's handlers get pixels in its own coordinates, while the signals carry values. For
    // the first row this is "down 130,9" and then "up 155,9", with nothing else heard.
    EXPECT_EQ(heard, (std::vector<std::string>{
                         "down " + std::to_string(row.inRuler.x()) + "," + std::to_string(row.inRuler.y()),
                         "up " + std::to_string(end.x()) + "," + std::to_string(end.y())}));
}

INSTANTIATE_TEST_SUITE_P(Table, WidgetPointer, ::testing::ValuesIn(kPointerRows),
                         zelk_test::RowName{});

// A drag that starts on the ruler and leaves it (a guide pulled onto the work area) still
// reports where the pointer is across the ruler, through the grab the press gave the ruler.
TEST(WidgetPointerPosition, FollowsADragOffTheRuler) {
    TRulerGrid window(new QWidget);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();
    ZelkRulerWidget* top = window.top;
    std::vector<QPointF> seen;
    // Reads the position inside the handler, so the widget must have stored it before it emits the
    // signal.
    QObject::connect(top, &ZelkRulerWidget::pointerMoved, top, [&](double) { seen.push_back(top->pointerPosition()); });

    QWindow* screenWindow = window.windowHandle();
    ASSERT_NE(screenWindow, nullptr);
    const QPoint start = top->mapTo(&window, QPoint(120, 10));
    QTest::mousePress(screenWindow, Qt::LeftButton, {}, start);
    QTest::mouseMove(screenWindow, start + QPoint(15, 140));
    QTest::mouseRelease(screenWindow, Qt::LeftButton, {}, start + QPoint(15, 140));

    ASSERT_FALSE(seen.empty());
    // 120 + 15 and 10 + 140; at 150 the pointer is far below the 21 pixel high ruler but still
    // inside the window.
    EXPECT_EQ(seen.back(), QPointF(135, 150));
    EXPECT_EQ(top->pointerPosition(), QPointF(135, 150)) << "the release's position";
}

}  // namespace
