/*
 * Gives a form its two roles: without a parent it is a top-level window whose client area lies
 * inside the host's frame, and with one it defers to TCustomControl for geometry, scaling and
 * window need. Construction makes the window and registers the form classes, so a derived
 * constructor can finish with LoadFromText. That call reads the stored values, then fires
 * OnCreate.
 */
#include "platform/forms/Form.h"

#include <algorithm>

#include "platform/controls/Host.h"
#include "platform/core/Colors.h"
#include "platform/core/Streaming.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormsInfo.h"
#include "platform/graphics/Screen.h"

TForm::TForm(TComponent* owner) : TCustomControl(owner), pixelsPerInch_(Screen->PixelsPerInch()) {
    SetVisible(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    CreateHandle();
    RegisterFormClasses();
}

TForm::~TForm() = default;

TRect TForm::ClientRect() const {
    if (Parent() != nullptr) return TCustomControl::ClientRect();
    const TRect frame = Host()->FormFrame();
    const std::int64_t w = std::int64_t{Width()} - frame.Left - frame.Right;
    const std::int64_t h = std::int64_t{Height()} - frame.Top - frame.Bottom;
    // A form smaller than its frame gets an empty client area, not a negative one: height 20 with
    // a 30-pixel top frame gives 0.
    return TRect{0, 0, static_cast<std::int32_t>(std::max<std::int64_t>(w, 0)),
                 static_cast<std::int32_t>(std::max<std::int64_t>(h, 0))};
}

TPoint TForm::ClientOrigin() const {
    if (Parent() != nullptr) return TCustomControl::ClientOrigin();
    const TRect frame = Host()->FormFrame();
    return TPoint{SaturateToInt32(std::int64_t{Left()} + frame.Left), SaturateToInt32(std::int64_t{Top()} + frame.Top)};
}

void TForm::SetWindowState(TWindowState value) {
    if (windowState_ == value) return;
    windowState_ = value;
    NotifyHostState();
}

void TForm::SetPosition(TPosition value) {
    if (position_ == value) return;
    position_ = value;
    NotifyHostState();
}

void TForm::LoadFromText(std::string_view text) {
    ReadComponent(text, this);
    DoCreate();
}

void TForm::StoredValuesRead() {
    const std::int32_t screen = Screen->PixelsPerInch();
    // Zero or negative cannot serve as a divisor. Matching resolutions need no scaling, which also
    // makes a repeated call harmless.
    if (pixelsPerInch_ <= 0 || pixelsPerInch_ == screen) return;
    const std::int32_t stored = pixelsPerInch_;
    ChangeScale(screen, stored);
    textHeight_ = MulDiv(textHeight_, screen, stored);
    pixelsPerInch_ = screen;
}

void TForm::ScaleBounds(std::int32_t m, std::int32_t d) {
    if (Parent() != nullptr) {
        TCustomControl::ScaleBounds(m, d);
        return;
    }
    // Client sizes are taken before SetBounds and scaled without the frame: a 312-pixel client in
    // a 320-pixel form doubles to 624, making the form 632 wide, not 640.
    const std::int32_t width = MulDiv(ClientWidth(), m, d);
    const std::int32_t height = MulDiv(ClientHeight(), m, d);
    SetBounds(MulDiv(Left(), m, d), MulDiv(Top(), m, d), Width(), Height());
    SetClientWidth(width);
    SetClientHeight(height);
}

void TForm::DoCreate() { OnCreate()(this); }

void TForm::Close() {
    if (Application->MainForm() == this) Application->Terminate();
    Hide();
}

bool TForm::WantsHandle() const {
    // A top-level form wants its window even while hidden, until destruction begins.
    if (Parent() == nullptr) return !Destroying();
    return TCustomControl::WantsHandle();
}

void TForm::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    // A top-level window and a child window are different windows: the host makes a new one.
    DestroyHandle();
    try {
        TCustomControl::SetParent(parent);
    } catch (...) {
        // The old window is already gone, so a failed parent change must restore one before
        // rethrowing.
        UpdateHandle();
        throw;
    }
    UpdateHandle();
}

void TForm::WndProc(TMessage& message) {
    if (message.Msg == WM_CLOSE) {
        Close();
        return;
    }
    TCustomControl::WndProc(message);
}
