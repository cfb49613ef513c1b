/*
 * Keeps a windowed control's children, their layout and its drawing surface in step. Joining or
 * leaving a parent leads to UpdateHandle or DestroyHandle, so windows appear from the parent down
 * and go from the children up. Layout requests pass through Realign, which holds them back while
 * alignment is disabled, running, loading or ending, and AlignControls then moves the children.
 * Drawing starts as a request to the host; PaintArea sets the painting rectangle and sends the
 * erase and paint messages that fill the surface and draw the windowless children. The window
 * counts as existing exactly while surface_ is set.
 */
#include "platform/controls/WinControl.h"

#include <algorithm>

#include "platform/controls/AlignLayout.h"
#include "platform/controls/Host.h"
#include "platform/core/Colors.h"
#include "platform/core/RectOps.h"
#include "platform/core/ScopeGuard.h"
#include "platform/raster/RasterOps.h"

namespace {

// Fills rect (already inside the surface) with a plain colour.
void FillSurface(TSurface& surface, const TRect& rect, TColor rgb) {
    // The width becomes an unsigned count, so a rectangle with Right below Left would turn into a
    // huge span; callers pass a clipped, non-empty one.
    const auto count = static_cast<std::size_t>(rect.Width());
    for (std::int32_t y = rect.Top; y < rect.Bottom; ++y) {
        // Pixels take 3 bytes each, so a Left of 10 starts 30 bytes into the row.
        PenSpanUnclipped(surface.Row(y) + static_cast<std::size_t>(rect.Left) * 3, count, 3, rgb, pmCopy);
    }
}

TLayoutRect ToLayout(const TRect& r) { return TLayoutRect{r.Left, r.Top, r.Width(), r.Height()}; }

}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Set before anything else, so that WantsHandle answers false and Realign and InvalidateRect
    // do nothing while the control is taken apart.
    SetComponentStateFlag(csDestroying, true);
    // Must come before the child lists are cleared, because it walks winControls_ to end the child
    // windows first.
    DestroyHandle();
    // Children are owned by their owner, not by the parent: they only lose their parent here.
    for (TControl* c : graphicControls_) {
        // A child can outlive this control, and a parent_ left in place would point at freed
        // memory. The anchor base goes too, as it was measured against this parent's size.
        c->parent_ = nullptr;
        c->anchorBase_.Valid = false;
    }
    for (TControl* c : winControls_) {
        c->parent_ = nullptr;
        c->anchorBase_.Valid = false;
    }
    graphicControls_.clear();
    winControls_.clear();
    tabList_.clear();
}

// ---------------------------------------------------------------------------------------------
// Children

int TWinControl::ControlCount() const { return static_cast<int>(graphicControls_.size() + winControls_.size()); }

TControl* TWinControl::Controls(int index) const {
    // Checked while still signed: a negative index cast to size_t would become a huge position.
    // With 2 windowless and 3 windowed children, index 3 passes and yields winControls_[1].
    if (index < 0 || index >= ControlCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    const auto i = static_cast<std::size_t>(index);
    if (i < graphicControls_.size()) return graphicControls_[i];
    return winControls_[i - graphicControls_.size()];
}

// The walk starts at control itself, so a control contains itself; nullptr gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c != nullptr; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(TPoint point) const {
    // Searched backwards because WMPaint draws the list forwards, which leaves the last child on
    // top. Right and Bottom are exclusive, so of two children sharing an edge just one is hit
    // there.
    for (auto it = graphicControls_.rbegin(); it != graphicControls_.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible() || !c->Enabled()) continue;
        const TRect r = c->BoundsRect();
        if (point.X >= r.Left && point.X < r.Right && point.Y >= r.Top && point.Y < r.Bottom) return c;
    }
    return nullptr;
}

void TWinControl::InsertControl(TControl* control) {
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
        winControls_.push_back(control);
        const int pos = window->pendingTabOrder_;
        // A position equal to the list size is valid and means the end. The default of -1, or a
        // position beyond the end, appends as well.
        if (pos >= 0 && pos <= static_cast<int>(tabList_.size())) {
            tabList_.insert(tabList_.begin() + pos, control);
        } else {
            tabList_.push_back(control);
        }
        // The stored position is used up here, so joining another parent later appends unless a
        // new one is written meanwhile.
        window->pendingTabOrder_ = -1;
    } else {
        graphicControls_.push_back(control);
    }
    // Set before ParentAttached, whose UpdateHandle asks Parent() whether a window is wanted.
    control->parent_ = this;
    control->ParentAttached();
    Realign();
}

// Also reached from a child's destructor, when the child is no longer of its own class: the
// lists are searched by address only.
void TWinControl::RemoveControl(TControl* control) {
    const bool windowed = std::find(winControls_.begin(), winControls_.end(), control) != winControls_.end();
    // Runs while parent_ and the lists are still intact, so the child's window ends before the
    // link to its parent's window is cut.
    control->ParentDetaching();
    // A windowless child is drawn on this control's surface, so its old area has to be painted
    // again. Visibility and bounds are taken before the child is unlinked.
    const bool repaint = !windowed && control->Visible();
    const TRect area = control->BoundsRect();
    std::erase(graphicControls_, control);
    std::erase(winControls_, control);
    std::erase(tabList_, control);
    control->parent_ = nullptr;
    control->anchorBase_.Valid = false;
    if (Destroying()) return;
    if (repaint) InvalidateRect(area);
    Realign();
}

int TWinControl::TabOrder() const {
    const TWinControl* parent = Parent();
    if (parent == nullptr) return pendingTabOrder_;
    const auto& list = parent->tabList_;
    const auto it = std::find(list.begin(), list.end(), static_cast<const TControl*>(this));
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int value) {
    TWinControl* parent = Parent();
    if (parent == nullptr) {
        pendingTabOrder_ = std::max(value, -1);
        return;
    }
    auto& list = parent->tabList_;
    TControl* self = this;
    std::erase(list, self);
    // The position counts in the list without this control. Moving A to 2 in A, B, C first leaves
    // B, C and then inserts at 2, giving B, C, A. Negative or larger values also mean the end.
    const int pos = value < 0 || value > static_cast<int>(list.size()) ? static_cast<int>(list.size()) : value;
    list.insert(list.begin() + pos, self);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Children with another owner are passed over, so a walk for one root does not report
        // components that belong to a different one.
        if (c->Owner() == root) proc(c);
    }
    TControl::GetChildren(proc, root);
}

// ---------------------------------------------------------------------------------------------
// Alignment

void TWinControl::EnableAlign() {
    // Calls nest: just the EnableAlign that brings the count back to 0 aligns, and a surplus call
    // leaves the count at 0.
    if (alignDisabled_ > 0 && --alignDisabled_ == 0) Realign();
}

void TWinControl::Realign() {
    // The aligning_ test stops recursion: a Realign reached from a SetBounds inside AlignControls
    // returns at once.
    if (alignDisabled_ > 0 || aligning_ || Loading() || Destroying()) return;
    AlignControls();
}

void TWinControl::AdjustClientRect(TRect&) const {}

void TWinControl::ChangeScale(std::int32_t m, std::int32_t d) {
    if (m == d || d <= 0) return;
    {
        // One alignment at the end instead of one per child. The guard only lowers the count: a
        // scaling that fails leaves the layout unaligned rather than aligning what it half scaled.
        DisableAlign();
        const TScopeGuard alignAgain([this] { --alignDisabled_; });
        // The control's own size first: anchored children then take their new bounds against the
        // new client size as their reference.
        TControl::ChangeScale(m, d);
        // Scaling works on a copy of the child list, so a child that joins or leaves meanwhile
        // cannot upset the loop.
        std::vector<TControl*> children;
        for (int i = 0; i < ControlCount(); ++i) children.push_back(Controls(i));
        for (TControl* child : children) child->ChangeScale(m, d);
    }
    // Reached with the guard's count already released. If a caller has alignment disabled as well,
    // the count is still above 0 and the layout waits for that caller's EnableAlign.
    if (alignDisabled_ == 0) Realign();
}

// Works in two passes over one snapshot of the children: anchored children without an alignment
// first, then the visible aligned ones, which share the client area.
void TWinControl::AlignControls() {
    if (ControlCount() == 0) return;
    const auto aligning = ScopedValue(aligning_, true);
    std::vector<TControl*> children;
    for (int i = 0; i < ControlCount(); ++i) children.push_back(Controls(i));

    const TSize size{ClientWidth(), ClientHeight()};
    const TAnchors plain{akLeft, akTop};
    for (TControl* c : children) {
        const TAnchorBase& base = c->AnchorBase();
        if (c->Align() != alNone || !base.Valid || c->Anchors() == plain) continue;
        // Computed from the recorded base bounds and parent size, not from the current bounds, so
        // rounding does not build up over repeated resizes.
        const TLayoutRect r = AnchoredBounds(c->Anchors(), base.Bounds, base.ParentSize, size);
        c->SetBounds(SaturateToInt32(r.Left), SaturateToInt32(r.Top), SaturateToInt32(r.Width),
                     SaturateToInt32(r.Height));
    }

    std::vector<TAlignItem> items;
    std::vector<TControl*> aligned;
    for (TControl* c : children) {
        // A hidden child takes no space, so the other aligned children close over its place.
        if (c->Align() == alNone || !c->Visible()) continue;
        items.push_back(TAlignItem{c->Align(), TLayoutRect{c->Left(), c->Top(), c->Width(), c->Height()}});
        aligned.push_back(c);
    }
    if (items.empty()) return;
    TRect client = ClientRect();
    AdjustClientRect(client);
    // Rewrites Bounds inside items. That list and aligned were filled in parallel, so entry i of
    // one belongs to entry i of the other.
    ArrangeAligned(items, ToLayout(client));
    for (std::size_t i = 0; i < aligned.size(); ++i) {
        const TLayoutRect& r = items[i].Bounds;
        aligned[i]->SetBounds(SaturateToInt32(r.Left), SaturateToInt32(r.Top), SaturateToInt32(r.Width),
                              SaturateToInt32(r.Height));
    }
}

// ---------------------------------------------------------------------------------------------
// Window

bool TWinControl::WantsHandle() const {
    if (Destroying()) return false;
    // Without a parent the outer host window decides; otherwise the parent must have its own
    // window first.
    if (Parent() == nullptr) return parentWindow_ != nullptr;
    return Parent()->HandleAllocated();
}

void TWinControl::SetParent(TWinControl* parent) {
    TControl::SetParent(parent);
    // With a new parent, ParentAttached has already matched the window. Without one, a control
    // that has a ParentWindow gets its window back here.
    if (Parent() == nullptr) UpdateHandle();
}

void TWinControl::SetParentWindow(void* value) {
    if (value == parentWindow_) return;
    // A window belongs to the window it was made in: a new outer window means a new window.
    if (Parent() == nullptr) DestroyHandle();
    parentWindow_ = value;
    if (Parent() == nullptr) UpdateHandle();
}

void TWinControl::UpdateHandle() {
    const bool wants = WantsHandle();
    if (wants && !HandleAllocated()) {
        CreateHandle();
    } else if (!wants && HandleAllocated()) {
        DestroyHandle();
    }
}

namespace {
std::int32_t surfaceSideLimit = TWinControl::MaxSurfaceSide;
}  // namespace

std::int32_t TWinControl::SurfaceSideLimit() { return surfaceSideLimit; }

void TWinControl::SetSurfaceSideLimit(std::int32_t value) { surfaceSideLimit = std::clamp(value, 1, MaxSurfaceSide); }

TSize TWinControl::SurfaceSize() const {
    const TRect client = ClientRect();
    // With the default limit, a client area of 20000 by 300 gets a surface of 16384 by 300; a
    // negative side becomes 0.
    return TSize{static_cast<std::int32_t>(std::clamp<std::int64_t>(client.Width(), 0, surfaceSideLimit)),
                 static_cast<std::int32_t>(std::clamp<std::int64_t>(client.Height(), 0, surfaceSideLimit))};
}

void TWinControl::ResizeSurface() {
    if (!HandleAllocated()) return;
    const TSize size = SurfaceSize();
    surface_->Resize(size.cx, size.cy);
}

void TWinControl::CreateHandle() {
    if (HandleAllocated()) return;
    const TSize size = SurfaceSize();
    // From here HandleAllocated is true, which the host call, the WM_SIZE handlers and the
    // children's WantsHandle below depend on.
    surface_ = std::make_unique<TSurface>(size.cx, size.cy);
    SurfaceReplaced();
    Host()->WindowCreated(this);
    const TRect client = ClientRect();
    // Carries the full client size, which can exceed the surface when the side limit cut it.
    Perform(WM_SIZE, SIZE_RESTORED, MakeSizeLParam(client.Width(), client.Height()));
    const std::vector<TControl*> children = winControls_;
    for (TControl* c : children) static_cast<TWinControl*>(c)->UpdateHandle();
    Invalidate();
}

void TWinControl::DestroyHandle() {
    if (!HandleAllocated()) return;
    for (TControl* c : winControls_) static_cast<TWinControl*>(c)->DestroyHandle();
    // The host is told while the surface still exists; SurfaceReplaced follows once it is gone, so
    // overrides see a null Surface().
    Host()->WindowDestroyed(this);
    surface_.reset();
    SurfaceReplaced();
}

void TWinControl::NotifyHostState() {
    if (HandleAllocated() && !ComponentState().Contains(csReading)) Host()->StateChanged(this);
}

void TWinControl::ParentAttached() {
    TControl::ParentAttached();
    UpdateHandle();
}

void TWinControl::ParentDetaching() { DestroyHandle(); }

void TWinControl::BoundsChanged(const TRect&, bool resized) {
    if (resized) {
        // The surface is resized and the children are placed before WM_SIZE goes out, so its
        // handlers meet the new layout. Without a window the children are still aligned.
        ResizeSurface();
        Realign();
        if (HandleAllocated()) {
            const TRect client = ClientRect();
            Perform(WM_SIZE, SIZE_RESTORED, MakeSizeLParam(client.Width(), client.Height()));
        }
    }
    if (!HandleAllocated()) return;
    Host()->BoundsChanged(this);
    // A mere move leaves the pixels valid, so the host hears of the new bounds and no repaint is
    // requested.
    if (resized) Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Painting

void TWinControl::InvalidateRect(const TRect& rect) {
    if (!HandleAllocated() || !Visible() || Loading() || Destroying()) return;
    const TRect r = Intersect(rect, ClientRect());
    if (IsEmpty(r)) return;
    Host()->InvalidateRect(this, r);
}

void TWinControl::Invalidate() { InvalidateRect(ClientRect()); }

void TWinControl::PaintArea(const TRect& rect) {
    if (!HandleAllocated() || painting_) return;
    // Clipped to the surface and not to the client area, since the surface may be the smaller one
    // and FillSurface writes without clipping.
    const TRect r = Intersect(rect, TRect{0, 0, surface_->Width(), surface_->Height()});
    if (IsEmpty(r)) return;
    const auto painting = ScopedValue(painting_, true);
    paintRect_ = r;
    Perform(WM_ERASEBKGND);
    Perform(WM_PAINT);
}

void TWinControl::RepaintArea(const TRect& rect) {
    if (!Visible() || !HandleAllocated()) return;
    PaintArea(rect);
    const TRect r = Intersect(rect, TRect{0, 0, surface_->Width(), surface_->Height()});
    if (!IsEmpty(r)) Host()->Flush(this, r);
}

void TWinControl::Repaint() { RepaintArea(ClientRect()); }

// ---------------------------------------------------------------------------------------------
// Messages

void TWinControl::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_SIZE: WMSize(message); break;
        case WM_PAINT: WMPaint(message); break;
        case WM_ERASEBKGND: WMEraseBkgnd(message); break;
        case CM_CURSORCHANGED: NotifyHostState(); break;
        default: TControl::WndProc(message); break;
    }
}

void TWinControl::WMSize(TMessage&) {}

void TWinControl::WMPaint(TMessage&) {
    // A WM_PAINT sent from outside PaintArea is ignored, because paintRect_ would then hold the
    // area of an earlier painting.
    if (!painting_) return;
    const std::vector<TControl*> children = graphicControls_;
    for (TControl* c : children) {
        if (!c->Visible() || IsEmpty(Intersect(c->BoundsRect(), paintRect_))) continue;
        c->Perform(WM_PAINT);
    }
}

void TWinControl::WMEraseBkgnd(TMessage& message) {
    if (HandleAllocated() && painting_) FillSurface(*surface_, paintRect_, ColorToRGB(Color()));
    // Answers 1 even when nothing was filled.
    message.Result = 1;
}

void TWinControl::NotifyControls(std::uint32_t msg) {
    for (int i = 0; i < ControlCount(); ++i) Controls(i)->Perform(msg);
}

void TWinControl::CMColorChanged(TMessage& message) {
    TControl::CMColorChanged(message);
    NotifyControls(CM_PARENTCOLORCHANGED);
    NotifyHostState();
}

void TWinControl::CMFontChanged(TMessage& message) {
    TControl::CMFontChanged(message);
    NotifyControls(CM_PARENTFONTCHANGED);
    NotifyHostState();
}

void TWinControl::CMVisibleChanged(TMessage&) {
    if (!HandleAllocated()) return;
    Host()->VisibleChanged(this);
    if (Visible()) Invalidate();
}

void TWinControl::CMEnabledChanged(TMessage& message) {
    TControl::CMEnabledChanged(message);
    NotifyHostState();
}

void TWinControl::CMTextChanged(TMessage& message) {
    TControl::CMTextChanged(message);
    // Goes to the host directly and not through NotifyHostState, so text changes are reported
    // during reading too.
    if (HandleAllocated()) Host()->TextChanged(this);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Both calls make up for what was held back during loading: the state report that
    // NotifyHostState skips while reading, and the layout that Realign skips while loading.
    NotifyHostState();
    Realign();
}
