// Widgets come and go in any order, in any window and layout: many of them in a seeded random
// order, after QApplication::exec returned, during the application's shutdown and after the
// QApplication is gone. Nothing crashes, nothing leaks (the sanitizer build checks), each widget
// paints its ruler itself, and fonts are all given back.
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/qt/QtHost.h"
#include "ruler/ZelkGraphicRuler.h"
#include "ruler/qt/ZelkRulerWidget.h"
#include "tests/widget/PresentedPicture.h"
#include "tests/widget/WidgetTestApp.h"

namespace {

// The widget paints the ruler itself: no window of the ruler's, no child widget, and what it
// paints is what the ruler presents.
void ExpectShownInItsWidget(ZelkRulerWidget* widget) {
    EXPECT_EQ(QtWidgetOf(widget->ruler()), nullptr);
    EXPECT_TRUE(widget->findChildren<QWidget*>().isEmpty());
    const QImage shot = widget->grab().toImage();
    const std::unique_ptr<TBitmap> presented = PresentedPicture(*widget->ruler());
    EXPECT_EQ(DifferenceFrom(shot, presented->Width(), presented->Height(),
                             [&presented](int x, int y) { return presented->Canvas()->Pixels(x, y); }),
              "");
}

template <class T>
T* PickLive(std::vector<QPointer<T>>& list, std::mt19937& random) {
    std::erase_if(list, [](const QPointer<T>& p) { return p.isNull(); });
    if (list.empty()) return nullptr;
    return list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(random)].data();
}

TEST(WidgetLifetime, ManyWidgetsComeAndGoInRandomOrder) {
    const std::size_t fontsBefore = GdiObjectCount();
    std::mt19937 random(20240515);
    std::vector<QPointer<QWidget>> windows;
    std::vector<QPointer<ZelkRulerWidget>> rulers;

    const auto layoutOf = [](QWidget* window) { return static_cast<QBoxLayout*>(window->layout()); };
    for (int step = 0; step < 400; ++step) {
        switch (std::uniform_int_distribution<int>(0, 7)(random)) {
            case 0: {
                auto* window = new QWidget;
                new QBoxLayout(random() % 2 ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, window);
                window->resize(200 + static_cast<int>(random() % 300), 100 + static_cast<int>(random() % 200));
                if (random() % 2) window->show();
                windows.emplace_back(window);
                break;
            }
            case 1:
            case 2: {
                QWidget* window = PickLive(windows, random);
                auto* ruler = new ZelkRulerWidget(window);
                if (window != nullptr) {
                    layoutOf(window)->addWidget(ruler);
                } else {
                    ruler->show();
                }
                rulers.emplace_back(ruler);
                break;
            }
            case 3: delete PickLive(rulers, random); break;
            case 4: delete PickLive(windows, random); break;
            case 5:
                if (ZelkRulerWidget* ruler = PickLive(rulers, random)) {
                    ruler->setKind(static_cast<ZelkRulerWidget::Kind>(random() % 4));
                    ruler->setTrackPosition(static_cast<int>(random() % 200));
                    ruler->setStartPos(static_cast<double>(random() % 1000) / 7);
                }
                break;
            case 6: {
                // Into another window's layout.
                ZelkRulerWidget* ruler = PickLive(rulers, random);
                QWidget* window = PickLive(windows, random);
                if (ruler != nullptr && window != nullptr) layoutOf(window)->addWidget(ruler);
                break;
            }
            default: Settle(); break;
        }
    }
    Settle();
    std::erase_if(rulers, [](const QPointer<ZelkRulerWidget>& p) { return p.isNull(); });
    ASSERT_FALSE(rulers.empty()) << "the sequence should leave some rulers to check";
    for (const QPointer<ZelkRulerWidget>& ruler : rulers) ExpectShownInItsWidget(ruler.data());

    // Half the windows first, then the rulers left, then the rest.
    std::shuffle(windows.begin(), windows.end(), random);
    for (std::size_t i = 0; i < windows.size() / 2; ++i) delete windows[i].data();
    std::shuffle(rulers.begin(), rulers.end(), random);
    for (const QPointer<ZelkRulerWidget>& ruler : rulers) delete ruler.data();
    for (const QPointer<QWidget>& window : windows) delete window.data();
    Settle();
    EXPECT_EQ(GdiObjectCount(), fontsBefore);
}

TEST(WidgetLifetime, WidgetsWorkAfterExecReturnedAndMayGoAsItQuits) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* kept = new ZelkRulerWidget;
    layout->addWidget(kept);
    QPointer<QWidget> goesAtQuit = new QWidget;
    new ZelkRulerWidget(goesAtQuit);
    goesAtQuit->show();
    window.show();

    QPointer<ZelkRulerWidget> madeInLoop;
    const QMetaObject::Connection atQuit =
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { delete goesAtQuit.data(); });
    QTimer::singleShot(0, [&] {
        madeInLoop = new ZelkRulerWidget;
        madeInLoop->show();
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    QObject::disconnect(atQuit);
    EXPECT_TRUE(goesAtQuit.isNull());
    ASSERT_FALSE(madeInLoop.isNull());

    // Still shown as the ruler draws itself.
    kept->setTrackPosition(33);
    kept->setStartPos(2.5);
    Settle();
    ExpectShownInItsWidget(kept);

    auto* after = new ZelkRulerWidget(&window);
    layout->addWidget(after);
    delete madeInLoop.data();
    Settle();
    ExpectShownInItsWidget(after);
}

TEST(WidgetLifetime, WidgetsOutliveTheApplicationAndANewOneTakesOver) {
    const std::size_t fontsBefore = GdiObjectCount();
    std::mt19937 random(77);
    auto* window = new QWidget;
    auto* grid = new QGridLayout(window);
    for (int i = 0; i < 3; ++i) grid->addWidget(new ZelkRulerWidget, i, 0);
    window->show();
    std::vector<QWidget*> loose{window};
    for (int i = 0; i < 3; ++i) {
        auto* ruler = new ZelkRulerWidget;
        ruler->show();
        loose.push_back(ruler);
    }
    // One window goes while the application is being destroyed.
    QPointer<QWidget> goesWithApp = new QWidget;
    new ZelkRulerWidget(goesWithApp);
    goesWithApp->show();
    QObject::connect(qApp, &QObject::destroyed, [goesWithApp] { delete goesWithApp.data(); });
    Settle();
    // Closed, as the user closes windows before the application ends: Qt itself cannot delete a
    // widget that is still on screen once its QApplication is gone, whatever the widget.
    for (QWidget* w : loose) w->close();
    goesWithApp->close();
    Settle();

    EndApplication();
    EXPECT_TRUE(goesWithApp.isNull());
    std::shuffle(loose.begin(), loose.end(), random);
    for (QWidget* w : loose) delete w;
    EXPECT_EQ(GdiObjectCount(), fontsBefore);

    StartApplication();
    ZelkRulerWidget fresh;
    fresh.resize(300, 21);
    fresh.show();
    Settle();
    ExpectShownInItsWidget(&fresh);
}

}  // namespace
