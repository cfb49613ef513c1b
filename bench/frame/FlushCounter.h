// Counts the update requests that reach one top-level window: handling one paints the window's
// changed widgets into its backing store and flushes it. The frame benchmarks end a frame there.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

class TFlushCounter final : public QObject {
public:
    explicit TFlushCounter(QWidget* window) : window_(window) { QCoreApplication::instance()->installEventFilter(this); }
    ~TFlushCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && (watched == window_ || watched == window_->windowHandle()))
            ++count_;
        return false;
    }

private:
    QWidget* window_;
    int count_ = 0;
};

