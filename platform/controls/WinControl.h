// A control with a window: it holds child controls in order, places them by their alignment and
// anchors, and, while its parent has a window (a form has one from creation), owns a window of
// its own: a 24-bit surface of its client size that the host shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/Control.h"
#include "platform/raster/Surface.h"

#pragma GCC visibility push(default)

// Raised for an index outside a control list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

class TWinControl : public TControl {
public:
    // A window's surface holds at most this many pixels along each side; drawing beyond is clipped.
    static constexpr std::int32_t MaxSurfaceSide = 16384;
    // The side limit that surfaces are made with: MaxSurfaceSide unless a program lowers it to bound
    // the memory and the drawing work of every window (a fuzzing harness does, a unit test may).
    // Windows take a new limit at their next resize. Clamped to 1..MaxSurfaceSide.
    static std::int32_t SurfaceSideLimit();
    static void SetSurfaceSideLimit(std::int32_t value);

    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // ---- Children, in the parent's own order: controls without a window first, then windowed
    // ones, each group in the order they joined. ----
    int ControlCount() const;
    // Raises EListError for an index outside 0..ControlCount()-1.
    TControl* Controls(int index) const;
    bool ContainsControl(const TControl* control) const;
    // The topmost child without a window that is visible and enabled at point (client
    // coordinates), or nullptr: such children take the mouse over their area.
    TControl* ControlAtPos(TPoint point) const;

    // Place in the parent's tab order, 0 first; -1 without a parent (a value written then is
    // kept for when the control joins one). Writing moves the control, the others close up.
    int TabOrder() const;
    void SetTabOrder(int value);

    // ---- Window ----
    bool HandleAllocated() const { return surface_ != nullptr; }
    // A window that the platform does not own (a widget of the host's toolkit), for a control
    // without a Parent: the control then has a window of its own inside that one, as a child of a
    // windowed parent would. The handle means something to the host only; nullptr for none. A
    // control with a Parent keeps the value for when it has none, and takes its window from the
    // Parent meanwhile.
    void* ParentWindow() const { return parentWindow_; }
    void SetParentWindow(void* value);
    // The window's pixels; nullptr without a window.
    TSurface* Surface() const { return surface_.get(); }

    // ---- Alignment of the children: not while disabled, loading or being destroyed. ----
    void DisableAlign() { ++alignDisabled_; }
    void EnableAlign();
    void Realign();
    bool Aligning() const { return aligning_; }

    // ---- Painting ----
    // Asks the host to paint rect (client coordinates) of the window.
    void InvalidateRect(const TRect& rect);
    // Paints rect of the window now: WM_ERASEBKGND, then WM_PAINT. A request that arrives while
    // the window is painting is dropped.
    void PaintArea(const TRect& rect);
    // PaintArea, then the host shows the result; only while the control is visible.
    void RepaintArea(const TRect& rect);
    // The rectangle being painted while WM_ERASEBKGND and WM_PAINT run.
    const TRect& PaintingRect() const { return paintRect_; }
    bool Painting() const { return painting_; }

    void Invalidate() override;
    void Repaint() override;

    // Scales the control, then its children, and aligns once at the end.
    void ChangeScale(std::int32_t m, std::int32_t d) override;

    // Leaving the parent for none brings back the window in ParentWindow, if there is one.
    void SetParent(TWinControl* parent) override;
    void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
    void Loaded() override;

protected:
    void WndProc(TMessage& message) override;
    // The window's surface was made or has gone (Surface() is then null): whatever draws on it
    // follows here. Resizes keep the same surface. Not called for the window's end in the
    // destructor, where the classes above this one are gone already.
    virtual void SurfaceReplaced() {}
    virtual void WMSize(TMessage& message);
    // Paints the children without a window, in order, each on its area.
    virtual void WMPaint(TMessage& message);
    // Fills the painting rectangle with Color and answers 1.
    virtual void WMEraseBkgnd(TMessage& message);
    void CMColorChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;
    void CMVisibleChanged(TMessage& message) override;
    void CMEnabledChanged(TMessage& message) override;
    void CMTextChanged(TMessage& message) override;

    // The part of the client area that aligned children share; a class with a frame drawn
    // inside its client area narrows it.
    virtual void AdjustClientRect(TRect& rect) const;
    virtual void AlignControls();
    // Children get msg (CM_PARENTCOLORCHANGED, CM_PARENTFONTCHANGED...).
    void NotifyControls(std::uint32_t msg);

    void BoundsChanged(const TRect& oldBounds, bool resized) override;
    void ParentAttached() override;
    void ParentDetaching() override;

    // Whether the control should have a window now: while its parent has one, or without a
    // parent while it has a ParentWindow.
    virtual bool WantsHandle() const;
    // Creates or destroys the window to match WantsHandle.
    void UpdateHandle();
    void CreateHandle();
    void DestroyHandle();
    // Tells the host about a change it may show (only with a window). Not while the control's
    // stored values are being read: the host is told once, when the control has them all (Loaded).
    void NotifyHostState();

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void ResizeSurface();
    TSize SurfaceSize() const;

    // Kept as TControl pointers, converted while the children are whole: a child that leaves
    // from its destructor is found by address alone.
    std::vector<TControl*> graphicControls_;
    std::vector<TControl*> winControls_;
    std::vector<TControl*> tabList_;
    int pendingTabOrder_ = -1;
    void* parentWindow_ = nullptr;
    std::unique_ptr<TSurface> surface_;
    int alignDisabled_ = 0;
    bool aligning_ = false;
    bool painting_ = false;
    TRect paintRect_;
};

#pragma GCC visibility pop
