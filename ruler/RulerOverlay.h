// What the track and the range have in common: both are drawn over the presented copy of the scale
// with a pen of their own, belong to a ruler (or to none, when made on their own), and tell their
// owner of every change of a setting or of the pen, with themselves as sender.
#pragma once

#include <memory>
#include <utility>

#include "platform/core/Classes.h"
#include "platform/core/Events.h"
#include "platform/graphics/Pen.h"

#pragma GCC visibility push(default)

class TZelkCustomGraphicRuler;

class TRulerOverlay : public TPersistent {
public:
    ~TRulerOverlay() override;

    TPen* Pen() const { return pen_.get(); }
    void SetPen(TPen* value) { pen_->Assign(value); }

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
    virtual void Changed();

protected:
    // The pen inverts what lies under it, so drawing the overlay twice takes it away again; it is
    // set up before it is connected, so construction notifies nobody.
    TRulerOverlay(TZelkCustomGraphicRuler* owner, TColor penColor);

    TZelkCustomGraphicRuler* Owner() const { return owner_; }

    // Stores value and notifies only when it differs from what is held.
    template <class T>
    void Update(T& field, T value) {
        if (field == value) return;
        field = value;
        Changed();
    }

private:
    TZelkCustomGraphicRuler* owner_;
    TNotifyEvent onChange_;
    std::unique_ptr<TPen> pen_;
};

#pragma GCC visibility pop
