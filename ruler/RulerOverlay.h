// What the track and the range have in common: both are drawn over the presented copy of the scale
// with a pen of their own, belong to a ruler (or to none, when made on their own), and tell their
// owner of every change of a setting or of the pen, with themselves as sender.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/core/Classes.h"
#include "platform/core/Events.h"
#include "platform/graphics/Pen.h"

#pragma GCC visibility push(default)

// What an overlay reads of the ruler it belongs to when it draws, and nothing more; asked afresh at
// every drawing, since the ruler's kind, indent, density and track change between drawings.
class TOverlayOwner {
public:
    // True when the ruler runs along x (a top or bottom ruler).
    virtual bool OverlayHorizontal() const = 0;
    // Where position 0 of the track lies along the ruler: the end of its start indent.
    virtual std::int32_t OverlayIndent() const = 0;
    // A built-in distance of the overlays at the ruler's density.
    virtual std::int32_t OverlayScaled(std::int32_t pixels) const = 0;
    // The track's position, for a range that ends on the track line.
    virtual std::int32_t OverlayTrackPosition() const = 0;

protected:
    ~TOverlayOwner() = default;
};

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
    TRulerOverlay(const TOverlayOwner* owner, TColor penColor);

    const TOverlayOwner* Owner() const { return owner_; }

    // Stores value and notifies only when it differs from what is held.
    template <class T>
    void Update(T& field, T value) {
        if (field == value) return;
        field = value;
        Changed();
    }

private:
    const TOverlayOwner* owner_;
    TNotifyEvent onChange_;
    std::unique_ptr<TPen> pen_;
};

#pragma GCC visibility pop
