// A top-level window: it has a window from creation, a frame around its client area (Width and
// Height are the outer size), a caption, a window state, and a stored form that builds its
// components and then fires OnCreate.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/controls/CustomControl.h"

#pragma GCC visibility push(default)

enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TPosition : std::uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

class TForm : public TCustomControl {
public:
    // The form starts hidden, with its window already made.
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Inside the host's frame (see THost::FormFrame).
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;

    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value);
    // The resolution and text height at which the form is laid out. A form read from a text
    // stored at another resolution than the screen's is scaled to the screen when the read ends,
    // and then holds the screen's.
    std::int32_t PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(std::int32_t value) { pixelsPerInch_ = value; }
    std::int32_t TextHeight() const { return textHeight_; }
    void SetTextHeight(std::int32_t value) { textHeight_ = value; }

    // Fired once the form's stored values and components are loaded (see LoadFromText).
    const TNotifyEvent& OnCreate() const { return onCreate_; }
    void SetOnCreate(TNotifyEvent handler) { onCreate_ = std::move(handler); }

    // Reads the stored form text into this form (its class must be the one the text names),
    // creating the components it describes, and then fires OnCreate. A form class calls this at
    // the end of its constructor. A malformed text raises EReadError and OnCreate does not fire.
    void LoadFromText(std::string_view text);

    // Hides the form; closing the main form ends the application's event loop.
    void Close();

    void SetParent(TWinControl* parent) override;
    void StoredValuesRead() override;

protected:
    // A top-level form scales its place and its client area: its frame is the host's and keeps
    // its size.
    void ScaleBounds(std::int32_t m, std::int32_t d) override;
    virtual void DoCreate();
    bool WantsHandle() const override;
    // WM_CLOSE (the host's close button) closes the form.
    void WndProc(TMessage& message) override;

private:
    TWindowState windowState_ = wsNormal;
    TPosition position_ = poDesigned;
    std::int32_t pixelsPerInch_;
    std::int32_t textHeight_ = 13;
    TNotifyEvent onCreate_;
};

#pragma GCC visibility pop
