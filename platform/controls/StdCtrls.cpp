/*
 * Implements a label that sizes itself to its caption, a combo box and a check box. The label
 * paints on its parent's surface; the other two do no painting here and pass state changes on
 * through NotifyHostState. SelectByUser, EditByUser and ClickByUser stand for user actions and run
 * inside Deliver. In the combo box only the user paths call Change, whereas the check box calls
 * Click for a state set by code as well, except while loading.
 */
#include "platform/controls/StdCtrls.h"

#include "platform/controls/HostInput.h"
#include "platform/core/Colors.h"

// ---------------------------------------------------------------------------------------------
// TLabel

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 65, 17); }

TLabel::~TLabel() = default;

void TLabel::SetTransparent(bool value) {
    if (transparent_ == value) return;
    transparent_ = value;
    Invalidate();
}

void TLabel::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    Invalidate();
}

void TLabel::SetAutoSize(bool value) {
    if (autoSize_ == value) return;
    autoSize_ = value;
    AdjustSize();
}

void TLabel::AdjustSize() {
    // While loading, caption, font and bounds may still be incomplete, so measuring waits for
    // Loaded.
    if (!autoSize_ || Loading() || Destroying()) return;
    // A canvas of its own measures without a parent, and avoids Canvas(), which outside painting
    // would report a surface change to the host.
    TCanvas measure;
    measure.SetFont(Font());
    // An empty caption keeps the height of a line.
    const std::string caption = Caption();
    const TSize extent = measure.TextExtent(caption.empty() ? std::string_view(" ") : std::string_view(caption));
    const std::int32_t width = caption.empty() ? 0 : extent.cx;
    std::int64_t left = Left();
    // Keeps the right edge in place: Left 100 and Width 65 with a new width of 40 give Left 125,
    // and the edge stays at 165.
    if (alignment_ == taRightJustify) left += std::int64_t{Width()} - width;
    SetBounds(SaturateToInt32(left), Top(), width, extent.cy);
}

void TLabel::CMTextChanged(TMessage& message) {
    TGraphicControl::CMTextChanged(message);
    AdjustSize();
}

void TLabel::CMFontChanged(TMessage& message) {
    TGraphicControl::CMFontChanged(message);
    AdjustSize();
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustSize();
}

void TLabel::Paint() {
    TCanvas* canvas = Canvas();
    const TRect rect = ClientRect();
    if (!transparent_) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(rect);
    }
    const std::string caption = Caption();
    if (caption.empty()) return;
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetFont(Font());
    // Must follow SetFont, which would otherwise put the label's own colour back.
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    const std::int32_t width = canvas->TextWidth(caption);
    std::int64_t x = 0;
    switch (alignment_) {
        case taRightJustify: x = rect.Width() - width; break;
        case taCenter: x = (rect.Width() - width) / 2; break;
        case taLeftJustify: break;
    }
    canvas->TextOut(SaturateToInt32(x), 0, caption);
}

// ---------------------------------------------------------------------------------------------
// TComboBox

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), items_(std::make_unique<TStrings>()) {
    SetControlStyle(TControlStyle{});
    SetColor(clWindow);
    SetBounds(0, 0, 145, 21);
    items_->SetOnChange(TNotifyEvent(this, &TComboBox::ItemsChanged));
}

// Unhooks the handler before the members go, so the list cannot call ItemsChanged on a combo box
// being torn down.
TComboBox::~TComboBox() { items_->SetOnChange(nullptr); }

void TComboBox::SetStyle(TComboBoxStyle value) {
    if (style_ == value) return;
    style_ = value;
    NotifyHostState();
}

void TComboBox::Select(int index) {
    if (index < 0 || index >= items_->Count()) index = -1;
    // The text is refreshed before the equality test, so choosing the current item again replaces
    // whatever was typed over it. Index -1 leaves the text alone.
    if (index >= 0) editText_ = (*items_)[index];
    if (itemIndex_ == index) return;
    itemIndex_ = index;
    NotifyHostState();
}

void TComboBox::SetItemIndex(int value) {
    // The items may not have been read yet, in which case Select turns the index into -1; Loaded
    // applies the remembered value again.
    if (Loading()) loadedItemIndex_ = value;
    Select(value);
}

std::string TComboBox::Text() const {
    if (style_ == csDropDownList) return itemIndex_ >= 0 ? (*items_)[itemIndex_] : std::string();
    return editText_;
}

void TComboBox::SetText(const std::string& value) {
    if (style_ != csDropDownList) editText_ = value;
    // Text that matches no item clears the selection; in the csDropDownList style Text() is then
    // empty, because it reads only the selected item.
    Select(items_->IndexOf(value));
    if (HandleAllocated()) Perform(CM_TEXTCHANGED);
}

void TComboBox::SetItemHeight(std::int32_t value) {
    if (itemHeight_ == value) return;
    itemHeight_ = value;
    NotifyHostState();
}

void TComboBox::ItemsChanged(TObject*) {
    // With three items and index 2, removing one leaves a count of 2, so the selection is dropped
    // before Text() can read past the end.
    if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
    NotifyHostState();
}

void TComboBox::Change() { onChange_(this); }

void TComboBox::SelectByUser(int index) {
    Deliver([&] {
        if (index < 0 || index >= items_->Count()) return;
        Select(index);
        Change();
    });
}

void TComboBox::EditByUser(const std::string& value) {
    Deliver([&] {
        if (style_ == csDropDownList) return;
        editText_ = value;
        Select(items_->IndexOf(value));
        // Runs for every accepted edit, even when Select found the index unchanged.
        Change();
    });
}

void TComboBox::Loaded() {
    TWinControl::Loaded();
    // Here -1 means that no index is waiting to be applied.
    if (loadedItemIndex_ >= 0) Select(loadedItemIndex_);
    loadedItemIndex_ = -1;
}

// ---------------------------------------------------------------------------------------------
// TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    SetControlStyle(TControlStyle{csCaptureMouse});
    SetBounds(0, 0, 97, 17);
}

TCheckBox::~TCheckBox() = default;

void TCheckBox::SetAlignment(TAlignment value) {
    if (alignment_ == value) return;
    alignment_ = value;
    NotifyHostState();
}

void TCheckBox::SetState(TCheckBoxState value) {
    if (state_ == value) return;
    state_ = value;
    NotifyHostState();
    // Reading a stored state is not a click, so handlers stay quiet while loading.
    if (!Loading()) Click();
}

void TCheckBox::Toggle() {
    switch (state_) {
        // With grayed allowed the cycle is unchecked, grayed, checked, unchecked; otherwise grayed
        // is skipped, though a box already grayed still goes to checked.
        case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TCheckBox::ClickByUser() {
    Deliver([&] { Toggle(); });
}

void TCheckBox::WMMouseDown(TMessage& message, TMouseButton button) {
    if (button == mbLeft) pressed_ = true;
    TWinControl::WMMouseDown(message, button);
}

void TCheckBox::WMMouseUp(TMessage& message, TMouseButton button) {
    const bool click = button == mbLeft && pressed_;
    // Cleared before the base handler runs, so an exception from there leaves no stale press
    // behind.
    if (button == mbLeft) pressed_ = false;
    const int x = PointX(message.LParam);
    const int y = PointY(message.LParam);
    TWinControl::WMMouseUp(message, button);
    // Capture can deliver a release far outside, which must not toggle. At Width 97, x = 96 still
    // counts and x = 97 does not.
    if (click && x >= 0 && x < Width() && y >= 0 && y < Height()) Toggle();
}
