/*
 * Holds a control's state and turns changes to it into messages, repaints and realignment. A
 * typical setter stores the value, then sends a CM_ message through Perform and WndProc to a
 * handler that asks the parent to repaint the area; mouse messages take the same route to the
 * events. Geometry goes through SetBounds, which also keeps the reference for anchoring up to
 * date. SetParent leaves the child list to the parent's RemoveControl and InsertControl. One
 * capture pointer is shared by all controls, and the destructor clears it if it still names the
 * dying control.
 */
#include "platform/controls/Control.h"

#include <algorithm>
#include <exception>

#include "platform/controls/ErrorReport.h"
#include "platform/controls/Host.h"
#include "platform/controls/WinControl.h"
#include "platform/core/Colors.h"
#include "platform/core/ScopeGuard.h"

namespace {

TControl* gCaptureControl = nullptr;

// The offsets are 64-bit, so the sum is formed without overflow and then clamped to the 32-bit
// range.
TPoint OffsetPoint(TPoint point, std::int64_t dx, std::int64_t dy) {
    return TPoint{SaturateToInt32(point.X + dx), SaturateToInt32(point.Y + dy)};
}

}  // namespace

TControl* GetCaptureControl() { return gCaptureControl; }
void SetCaptureControl(TControl* control) { gCaptureControl = control; }

TControl::TControl(TComponent* owner) : TComponent(owner), color_(clWindow), font_(std::make_unique<TFont>()) {
    // From here on a change to the font arrives in FontChanged, which decides whether ParentFont
    // still holds.
    font_->SetOnChange(TNotifyEvent(this, &TControl::FontChanged));
}

TControl::~TControl() {
    // Set before the control leaves its parent, so that code reached from RemoveControl can
    // already see it through Destroying. The derived parts are gone by now, so virtual calls on
    // this control end in TControl's own versions.
    SetComponentStateFlag(csDestroying, true);
    if (gCaptureControl == this) gCaptureControl = nullptr;
    if (parent_ != nullptr) {
        // Leaving the parent realigns the controls that stay, and what that sets off (resizes and
        // the handlers they reach) can fail. An error cannot leave a destructor, so it is reported
        // as the message loop reports one; the control has left its parent by then.
        try {
            parent_->RemoveControl(this);
        } catch (const std::exception& e) {
            ReportError(e);
        }
    }
    // The font is destroyed after this body; without a handler it cannot call back into a control
    // that is half gone.
    font_->SetOnChange(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Parent

void TControl::SetParent(TWinControl* parent) {
    if (parent_ == parent) return;
    // Walks up from the new parent to the top. The check comes before anything is changed, so a
    // refused parent leaves the control where it was.
    for (const TControl* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) throw EInvalidOperation("A control cannot be a parent of itself or of its parents");
    }
    if (parent_ != nullptr) parent_->RemoveControl(this);
    if (parent != nullptr) parent->InsertControl(this);
}

void TControl::SetParentComponent(TComponent* parent) {
    if (parent == nullptr) {
        SetParent(nullptr);
        return;
    }
    // The form reader hands over a plain component, so the type is checked at run time before it
    // becomes a parent.
    auto* window = dynamic_cast<TWinControl*>(parent);
    if (window == nullptr) {
        throw EInvalidOperation("'" + parent->Name() + "' (" + parent->ClassName() + ") cannot hold controls");
    }
    SetParent(window);
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::ParentAttached() {
    // While loading, the stored values come first; Loaded then takes what is still the parent's.
    if (!Loading()) TakeParentValues();
    // The old reference was measured against another parent, or there was none; anchoring starts
    // afresh from the present sizes.
    UpdateAnchorBase();
    Invalidate();
}

void TControl::ParentDetaching() {}

// ---------------------------------------------------------------------------------------------
// Bounds, alignment and anchors

void TControl::SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    // Clamped before the comparison, so setting a width of -5 on a control of width 0 counts as no
    // change.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // Taken before the fields are overwritten, because the area the control leaves must be
    // repainted too.
    const TRect old = BoundsRect();
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // Bounds given by the parent's own alignment do not become the reference. If they did,
    // rounding would add up and a squeezed size would be lost: a width of 50 stretched with a
    // parent going from 200 to 120 becomes 0, and returns to 50 at 200 only because the old
    // reference was kept.
    if (parent_ == nullptr || !parent_->Aligning()) UpdateAnchorBase();
    BoundsChanged(old, resized);
    // An unaligned control takes no space from its siblings, so moving it needs no new layout.
    if (align_ != alNone) RequestAlign();
}

void TControl::ChangeScale(std::int32_t m, std::int32_t d) {
    if (m == d || d <= 0) return;
    ScaleBounds(m, d);
    // A font that follows the parent is left alone: changing it here would reach FontChanged as a
    // change of the control's own and end ParentFont.
    if (!parentFont_) font_->SetHeight(MulDiv(font_->Height(), m, d));
}

void TControl::ScaleBounds(std::int32_t m, std::int32_t d) {
    // Edges rather than sizes: controls that touched still touch, whatever the rounding.
    const TRect edges = BoundsRect();
    const std::int32_t left = MulDiv(edges.Left, m, d);
    const std::int32_t top = MulDiv(edges.Top, m, d);
    const std::int32_t right = MulDiv(edges.Right, m, d);
    const std::int32_t bottom = MulDiv(edges.Bottom, m, d);
    // The size is what lies between the scaled edges: edges 8 and 24 at 120 / 96 become 10 and 30,
    // a width of 20. The difference is taken in 64 bits because two 32-bit edges can lie further
    // apart than 32 bits hold.
    SetBounds(left, top, SaturateToInt32(std::int64_t{right} - left), SaturateToInt32(std::int64_t{bottom} - top));
}

TRect TControl::BoundsRect() const {
    return TRect{left_, top_, SaturateToInt32(std::int64_t{left_} + width_),
                 SaturateToInt32(std::int64_t{top_} + height_)};
}

void TControl::BoundsChanged(const TRect& oldBounds, bool) {
    if (parent_ == nullptr || !visible_) return;
    parent_->InvalidateRect(oldBounds);
    parent_->InvalidateRect(BoundsRect());
}

TRect TControl::ClientRect() const { return TRect{0, 0, width_, height_}; }

std::int32_t TControl::ClientWidth() const { return SaturateToInt32(ClientRect().Width()); }
std::int32_t TControl::ClientHeight() const { return SaturateToInt32(ClientRect().Height()); }

void TControl::SetClientWidth(std::int32_t value) {
    // The frame is the outer width less the client width. With 104 outside and 100 inside it is 4,
    // so a client width of 200 asks for 204 outside.
    const std::int64_t frame = std::int64_t{width_} - ClientWidth();
    SetBounds(left_, top_, SaturateToInt32(std::int64_t{value} + frame), height_);
}

void TControl::SetClientHeight(std::int32_t value) {
    const std::int64_t frame = std::int64_t{height_} - ClientHeight();
    SetBounds(left_, top_, width_, SaturateToInt32(std::int64_t{value} + frame));
}

// Adds up the offsets along the parent chain; a control without a parent counts its own position
// as a desktop position.
TPoint TControl::ClientOrigin() const {
    const TPoint own{left_, top_};
    if (parent_ == nullptr) return own;
    const TPoint base = parent_->ClientOrigin();
    return OffsetPoint(own, base.X, base.Y);
}

TPoint TControl::ClientToScreen(TPoint point) const {
    const TPoint origin = ClientOrigin();
    return OffsetPoint(point, origin.X, origin.Y);
}

TPoint TControl::ScreenToClient(TPoint point) const {
    const TPoint origin = ClientOrigin();
    // Widened before negating, since the lowest 32-bit value has no positive counterpart in 32
    // bits.
    return OffsetPoint(point, -std::int64_t{origin.X}, -std::int64_t{origin.Y});
}

void TControl::SetAlign(TAlign value) {
    if (align_ == value) return;
    const TAlign old = align_;
    align_ = value;
    // Anchoring takes over from the place where alignment left the control.
    if (value == alNone) UpdateAnchorBase();
    if (old != alNone || value != alNone) RequestAlign();
}

void TControl::SetAnchors(TAnchors value) {
    if (anchors_ == value) return;
    anchors_ = value;
    // The new anchors start from the present bounds, so changing them does not move the control by
    // itself.
    UpdateAnchorBase();
}

void TControl::UpdateAnchorBase() {
    // Without a parent there is no size to measure against, so the reference is marked unusable
    // until the control is attached again.
    if (parent_ == nullptr) {
        anchorBase_.Valid = false;
        return;
    }
    anchorBase_.Bounds = TLayoutRect{left_, top_, width_, height_};
    anchorBase_.ParentSize = TSize{parent_->ClientWidth(), parent_->ClientHeight()};
    anchorBase_.Valid = true;
}

void TControl::RequestAlign() {
    if (parent_ != nullptr) parent_->Realign();
}

// ---------------------------------------------------------------------------------------------
// Visibility, colour, font, text

void TControl::SetVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    Perform(CM_VISIBLECHANGED, value ? 1 : 0);
    if (align_ != alNone) RequestAlign();
}

void TControl::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetColor(TColor value) {
    // An explicit write makes the colour the control's own, also when it is the parent's value.
    parentColor_ = false;
    if (color_ == value) return;
    color_ = value;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool value) {
    // Switching it off keeps the current colour as the control's own; switching it on fetches the
    // parent's colour at once.
    if (parentColor_ == value) return;
    parentColor_ = value;
    if (value) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetParentFont(bool value) {
    if (parentFont_ == value) return;
    parentFont_ = value;
    if (value) Perform(CM_PARENTFONTCHANGED);
}

void TControl::FontChanged(TObject*) {
    // Tells the two sources of a change apart: a change made while CMParentFontChanged copies the
    // parent's font keeps ParentFont, and another one makes the font the control's own.
    if (!takingParentFont_) parentFont_ = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetText(const std::string& value) {
    if (text_ == value) return;
    text_ = value;
    Perform(CM_TEXTCHANGED);
}

void TControl::SetCursor(TCursor value) {
    if (cursor_ == value) return;
    cursor_ = value;
    Perform(CM_CURSORCHANGED);
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool TControl::MouseCapture() const { return gCaptureControl == this; }

void TControl::SetMouseCapture(bool value) {
    // Taking the capture replaces the previous holder without telling it. Letting go has an effect
    // only for the holder, so one control cannot drop another's capture.
    if (value) {
        gCaptureControl = this;
    } else if (gCaptureControl == this) {
        gCaptureControl = nullptr;
    }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    onMouseDown_(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) { onMouseMove_(this, shift, x, y); }

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    onMouseUp_(this, button, shift, x, y);
}

void TControl::Click() { onClick_(this); }

// ---------------------------------------------------------------------------------------------
// Messages

std::intptr_t TControl::Perform(std::uint32_t msg, std::intptr_t wparam, std::intptr_t lparam) {
    TMessage message{msg, wparam, lparam, 0};
    WndProc(message);
    return message.Result;
}

// CM_CURSORCHANGED has no case here, so it goes to DefaultHandler unless a subclass picks it up
// first.
void TControl::WndProc(TMessage& message) {
    switch (message.Msg) {
        case WM_MOUSEMOVE: WMMouseMove(message); break;
        // A double click stands in for the second press, so it arms a click like a plain press and
        // differs by ssDouble in the shift state.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: WMMouseDown(message, mbLeft); break;
        case WM_RBUTTONDOWN: WMMouseDown(message, mbRight); break;
        case WM_MBUTTONDOWN: WMMouseDown(message, mbMiddle); break;
        case WM_LBUTTONUP: WMMouseUp(message, mbLeft); break;
        case WM_RBUTTONUP: WMMouseUp(message, mbRight); break;
        case WM_MBUTTONUP: WMMouseUp(message, mbMiddle); break;
        case CM_COLORCHANGED: CMColorChanged(message); break;
        case CM_FONTCHANGED: CMFontChanged(message); break;
        case CM_PARENTCOLORCHANGED: CMParentColorChanged(message); break;
        case CM_PARENTFONTCHANGED: CMParentFontChanged(message); break;
        case CM_VISIBLECHANGED: CMVisibleChanged(message); break;
        case CM_ENABLEDCHANGED: CMEnabledChanged(message); break;
        case CM_TEXTCHANGED: CMTextChanged(message); break;
        default: DefaultHandler(message); break;
    }
}

void TControl::DefaultHandler(TMessage&) {}

namespace {
TShiftState ShiftOf(const TMessage& message) {
    return TShiftState::FromMask(static_cast<std::uint64_t>(message.WParam));
}
}  // namespace

void TControl::WMMouseDown(TMessage& message, TMouseButton button) {
    TShiftState shift = ShiftOf(message);
    if (message.Msg == WM_LBUTTONDBLCLK) shift.Include(ssDouble);
    if (button == mbLeft) {
        if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(true);
        // Remembers that the press began on this control; WMMouseUp needs this to tell a click
        // from a release alone.
        if (controlStyle_.Contains(csClickEvents)) clicked_ = true;
    }
    MouseDown(button, shift, PointX(message.LParam), PointY(message.LParam));
}

void TControl::WMMouseUp(TMessage& message, TMouseButton button) {
    const int x = PointX(message.LParam);
    const int y = PointY(message.LParam);
    if (button == mbLeft) {
        if (controlStyle_.Contains(csCaptureMouse)) SetMouseCapture(false);
        // The mark is cleared before Click runs, and also when the release lies outside, so one
        // press yields at most one click.
        const bool wasClicked = clicked_;
        clicked_ = false;
        const TRect client = ClientRect();
        // Right and bottom are exclusive: in a client area 50 wide, x = 49 clicks and x = 50 does
        // not. OnClick comes before OnMouseUp.
        if (wasClicked && x >= client.Left && x < client.Right && y >= client.Top && y < client.Bottom) Click();
    }
    MouseUp(button, ShiftOf(message), x, y);
}

void TControl::WMMouseMove(TMessage& message) {
    MouseMove(ShiftOf(message), PointX(message.LParam), PointY(message.LParam));
}

void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMFontChanged(TMessage&) { Invalidate(); }

void TControl::TakeParentValues() {
    if (parentColor_) Perform(CM_PARENTCOLORCHANGED);
    if (parentFont_) Perform(CM_PARENTFONTCHANGED);
}

void TControl::CMParentColorChanged(TMessage&) {
    // While loading, the request is dropped; Loaded repeats it once the stored properties have
    // been read.
    if (!parentColor_ || parent_ == nullptr || Loading()) return;
    const TColor value = parent_->Color();
    if (color_ == value) return;
    // Written directly, because SetColor would clear ParentColor and the control would stop
    // following its parent.
    color_ = value;
    Perform(CM_COLORCHANGED);
}

void TControl::CMParentFontChanged(TMessage&) {
    if (!parentFont_ || parent_ == nullptr || Loading()) return;
    // Holds until the end of the function, so the change notice that Assign sets off still finds
    // the flag set.
    const auto taking = ScopedValue(takingParentFont_, true);
    font_->Assign(parent_->Font());
}

void TControl::CMVisibleChanged(TMessage&) {
    // Goes to the parent directly: Invalidate does nothing for a hidden control, and the area of
    // one just hidden must be repainted as well.
    if (parent_ != nullptr) parent_->InvalidateRect(BoundsRect());
}

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }

void TControl::CMTextChanged(TMessage&) { Invalidate(); }

// ---------------------------------------------------------------------------------------------
// Painting

void TControl::Invalidate() {
    // Requests made while loading are dropped; Loaded makes one at its end instead.
    if (!visible_ || parent_ == nullptr || Loading()) return;
    parent_->InvalidateRect(BoundsRect());
}

void TControl::Repaint() {
    if (!visible_ || parent_ == nullptr) return;
    parent_->RepaintArea(BoundsRect());
}

void TControl::Loaded() {
    // Comes first because the parent value handlers and Invalidate do nothing while Loading holds.
    TComponent::Loaded();
    if (parent_ != nullptr) {
        TakeParentValues();
        // While the parent is itself still loading, no layout is asked for on behalf of this one
        // child.
        if (!parent_->Loading()) RequestAlign();
    }
    Invalidate();
}
