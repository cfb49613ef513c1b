// The standard controls whose state lives in the core and which a host shows: a label painted on
// its parent, a drop-down list and a check box. The host reports what the user does through
// SelectByUser, EditByUser and ClickByUser.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/controls/GraphicControl.h"
#include "platform/controls/WinControl.h"

#pragma GCC visibility push(default)

// A caption in the label's font, painted on the parent over the label's colour (unless
// Transparent), placed by Alignment across the label's width.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    ~TLabel() override;

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    // While set (the default) the label takes the size of its caption in its font whenever
    // either changes and once loaded, keeping its left edge (its right edge when right-justified),
    // so a face wider than the one a form was laid out with does not cut the caption off.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);

    void Loaded() override;

protected:
    void Paint() override;
    void CMTextChanged(TMessage& message) override;
    void CMFontChanged(TMessage& message) override;

private:
    void AdjustSize();

    bool transparent_ = false;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
};

enum TComboBoxStyle : std::uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// A list of texts of which one may be selected. OnChange fires when the user changes the
// selection or the typed text, never for the program's or the form reader's writes.
class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;

    // csDropDownList only chooses; csDropDown and csSimple may also be typed into.
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle value);
    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* value) { items_->Assign(value); }
    // -1 while nothing is selected; writing a value outside 0..Count-1 selects nothing. A list
    // change that removes the selected position selects nothing.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);
    // The selected item's text in a csDropDownList (empty without a selection), else the typed
    // text. Writing selects the item with exactly that text; a text that is no item selects
    // nothing (the other styles keep it as the typed text).
    std::string Text() const override;
    void SetText(const std::string& value) override;
    std::int32_t ItemHeight() const { return itemHeight_; }
    void SetItemHeight(std::int32_t value);

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

    // The user picked item index in the host's list: it becomes the selection and OnChange
    // fires (also for the item already selected, as every pick in the list does). An index
    // outside the list is ignored. Exceptions go to the application.
    void SelectByUser(int index);
    // The user typed value into the edit field (not in a csDropDownList): OnChange fires.
    void EditByUser(const std::string& value);

    void Loaded() override;

protected:
    virtual void Change();

private:
    void ItemsChanged(TObject* sender);
    void Select(int index);

    TComboBoxStyle style_ = csDropDown;
    std::unique_ptr<TStrings> items_;
    int itemIndex_ = -1;
    // An ItemIndex read from a stored form before its items: applied in Loaded.
    int loadedItemIndex_ = -1;
    std::string editText_;
    std::int32_t itemHeight_ = 16;
    TNotifyEvent onChange_;
};

enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };

// A box with a caption on one side (Alignment taRightJustify: text right of the box). OnClick
// fires whenever the state changes, also by the program's writes, but not while loading.
class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* owner);
    ~TCheckBox() override;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool value) { allowGrayed_ = value; }
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState value);

    // The user clicked the box: unchecked becomes checked (or grayed when AllowGrayed), checked
    // becomes unchecked, grayed becomes checked. Exceptions go to the application.
    void ClickByUser();

protected:
    virtual void Toggle();
    // A left press and release inside the control is a click on the box.
    void WMMouseDown(TMessage& message, TMouseButton button) override;
    void WMMouseUp(TMessage& message, TMouseButton button) override;

private:
    TAlignment alignment_ = taRightJustify;
    bool allowGrayed_ = false;
    TCheckBoxState state_ = cbUnchecked;
    bool pressed_ = false;
};

#pragma GCC visibility pop
