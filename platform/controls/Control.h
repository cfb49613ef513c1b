// The base of everything placed on a form: a component with a parent, bounds, alignment and
// anchors, visibility, a colour and a font that follow the parent's while ParentColor and
// ParentFont hold, a caption, mouse events, and messages dispatched by number through WndProc.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls/AlignLayout.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/Messages.h"
#include "platform/core/Classes.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Types.h"
#include "platform/graphics/Font.h"

#pragma GCC visibility push(default)

class TWinControl;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // ---- Parent. The writer is also what the form reader calls (SetParentComponent). A parent
    // that is this control or lies inside it raises EInvalidOperation. ----
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    // ---- Bounds, in the parent's client coordinates. Every writer goes through SetBounds. ----
    std::int32_t Left() const { return left_; }
    std::int32_t Top() const { return top_; }
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    void SetLeft(std::int32_t value) { SetBounds(value, top_, width_, height_); }
    void SetTop(std::int32_t value) { SetBounds(left_, value, width_, height_); }
    void SetWidth(std::int32_t value) { SetBounds(left_, top_, value, height_); }
    void SetHeight(std::int32_t value) { SetBounds(left_, top_, width_, value); }
    // Negative sizes count as 0. The parent then re-aligns its children.
    virtual void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    // Right and Bottom saturate at the 32-bit limits.
    TRect BoundsRect() const;

    // The area inside the control's frame, at (0, 0); the whole control unless a class has a frame.
    virtual TRect ClientRect() const;
    std::int32_t ClientWidth() const;
    std::int32_t ClientHeight() const;
    // Resize so that the client area gets this size; the frame keeps its width.
    void SetClientWidth(std::int32_t value);
    void SetClientHeight(std::int32_t value);
    // Where the client area's (0, 0) lies on the desktop, and conversions to and from it.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint point) const;
    TPoint ScreenToClient(TPoint point) const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);
    // Default [akLeft, akTop]. Only controls without alignment are anchored.
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors value);

    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);

    // ---- Colour and font. Writing either makes it the control's own (ParentColor/ParentFont
    // false); the colour writer sends CM_COLORCHANGED only when the value changes. While
    // ParentColor/ParentFont hold, the control takes its parent's and follows its changes. ----
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* value) { font_->Assign(value); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);

    // Caption and Text are one value; a change sends CM_TEXTCHANGED.
    virtual std::string Text() const { return text_; }
    virtual void SetText(const std::string& value);
    std::string Caption() const { return Text(); }
    void SetCaption(const std::string& value) { SetText(value); }

    // ---- Stored with a form, otherwise left to a host. ----
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value) { hint_ = value; }
    THelpType HelpType() const { return helpType_; }
    void SetHelpType(THelpType value) { helpType_ = value; }
    const std::string& HelpKeyword() const { return helpKeyword_; }
    void SetHelpKeyword(const std::string& value) { helpKeyword_ = value; }
    std::int32_t HelpContext() const { return helpContext_; }
    void SetHelpContext(std::int32_t value) { helpContext_ = value; }

    // ---- Events ----
    const TNotifyEvent& OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }
    const TMouseEvent& OnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent handler) { onMouseDown_ = std::move(handler); }
    const TMouseMoveEvent& OnMouseMove() const { return onMouseMove_; }
    void SetOnMouseMove(TMouseMoveEvent handler) { onMouseMove_ = std::move(handler); }
    const TMouseEvent& OnMouseUp() const { return onMouseUp_; }
    void SetOnMouseUp(TMouseEvent handler) { onMouseUp_ = std::move(handler); }

    TControlStyle ControlStyle() const { return controlStyle_; }
    // While a control holds the capture, the mouse goes to it wherever the pointer is. A left
    // press captures (csCaptureMouse), the left release lets go.
    bool MouseCapture() const;
    void SetMouseCapture(bool value);

    // Sends a message through WndProc and returns its Result.
    std::intptr_t Perform(std::uint32_t msg, std::intptr_t wparam = 0, std::intptr_t lparam = 0);

    // ---- Density. Scales what the control measures in pixels by m / d: a stored form read on a
    // screen of another density than it was laid out for, a widget moved to such a screen. The
    // base scales the bounds (edges, so that neighbours stay neighbours) and the height of a font
    // of the control's own; a class adds its own pixel values. m == d or d <= 0 changes nothing. ----
    virtual void ChangeScale(std::int32_t m, std::int32_t d);

    // Asks for a paint of the control's area; nothing without a window to paint on.
    virtual void Invalidate();
    // Paints the control's area before returning.
    virtual void Repaint();
    void Refresh() { Repaint(); }

    void SetParentComponent(TComponent* parent) override;
    TComponent* GetParentComponent() const override;
    void Loaded() override;

protected:
    friend class TWinControl;

    // Dispatches by message number to the handlers below; others go to DefaultHandler.
    virtual void WndProc(TMessage& message);
    // What happens to a message nobody handles: nothing, Result stays as it is.
    virtual void DefaultHandler(TMessage& message);

    virtual void WMMouseDown(TMessage& message, TMouseButton button);
    virtual void WMMouseUp(TMessage& message, TMouseButton button);
    virtual void WMMouseMove(TMessage& message);
    virtual void CMColorChanged(TMessage& message);
    virtual void CMFontChanged(TMessage& message);
    virtual void CMParentColorChanged(TMessage& message);
    virtual void CMParentFontChanged(TMessage& message);
    virtual void CMVisibleChanged(TMessage& message);
    virtual void CMEnabledChanged(TMessage& message);
    virtual void CMTextChanged(TMessage& message);

    // Fire the events; subclasses extend them.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();

    // ChangeScale's part for the bounds; a top-level form scales its client area instead.
    virtual void ScaleBounds(std::int32_t m, std::int32_t d);

    // The bounds have just changed from oldBounds; resized says whether the size did.
    virtual void BoundsChanged(const TRect& oldBounds, bool resized);
    // The control has just joined its parent's list, or is about to leave it.
    virtual void ParentAttached();
    virtual void ParentDetaching();

    void SetControlStyle(TControlStyle value) { controlStyle_ = value; }
    // Asks the parent to place its children again.
    void RequestAlign();
    bool Loading() const { return ComponentState().Contains(csLoading); }
    bool Destroying() const { return ComponentState().Contains(csDestroying); }

    // The anchoring reference: bounds and parent client size when the bounds were last set
    // from outside the parent's alignment.
    struct TAnchorBase {
        TLayoutRect Bounds;
        TSize ParentSize;
        bool Valid = false;
    };
    const TAnchorBase& AnchorBase() const { return anchorBase_; }
    void UpdateAnchorBase();

private:
    void FontChanged(TObject* sender);
    // The parent's colour and font, where ParentColor and ParentFont ask for them.
    void TakeParentValues();

    TWinControl* parent_ = nullptr;
    std::int32_t left_ = 0;
    std::int32_t top_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    TAlign align_ = alNone;
    TAnchors anchors_{akLeft, akTop};
    TAnchorBase anchorBase_;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_;
    bool parentColor_ = true;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    bool takingParentFont_ = false;
    std::string text_;
    TCursor cursor_ = crDefault;
    std::string hint_;
    THelpType helpType_ = htContext;
    std::string helpKeyword_;
    std::int32_t helpContext_ = 0;
    TControlStyle controlStyle_{csCaptureMouse, csClickEvents};
    bool clicked_ = false;

    TNotifyEvent onClick_;
    TMouseEvent onMouseDown_;
    TMouseMoveEvent onMouseMove_;
    TMouseEvent onMouseUp_;
};

// The control that holds the mouse capture, or nullptr.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* control);

#pragma GCC visibility pop
