// Controls and a host that record what happens to them, for the control, form and standard
// control tests.
#pragma once

#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/core/Colors.h"

// A windowed control that notes its size messages, colour notifications and paints, and fills
// its client area with paintColor when painting (unless that is clNone).
class TSpyControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;

    std::vector<TSize> sizes;
    int colorChanges = 0;
    int fontChanges = 0;
    int paints = 0;
    TColor paintColor = clNone;

protected:
    void WndProc(TMessage& message) override {
        if (message.Msg == WM_SIZE) sizes.push_back(TSize{SizeWidth(message.LParam), SizeHeight(message.LParam)});
        if (message.Msg == CM_COLORCHANGED) ++colorChanges;
        if (message.Msg == CM_FONTCHANGED) ++fontChanges;
        TCustomControl::WndProc(message);
    }
    void Paint() override {
        ++paints;
        if (paintColor == clNone) return;
        Canvas()->Brush()->SetColor(paintColor);
        Canvas()->FillRect(ClientRect());
    }
};

// A control without a window that paints far beyond its own bounds, to show where its canvas
// lets it draw.
class TSpyGraphic : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

    int paints = 0;
    TColor paintColor = clRed;

protected:
    void Paint() override {
        ++paints;
        Canvas()->Brush()->SetColor(paintColor);
        Canvas()->FillRect(TRect{-1000, -1000, 1000, 1000});
    }
};

// The null host, noting the window events as "Created Name", "Destroyed Name", "Invalidate Name".
class TRecordingHost : public TNullHost {
public:
    std::vector<std::string> events;

    void WindowCreated(TWinControl* control) override { events.push_back("Created " + control->Name()); }
    void WindowDestroyed(TWinControl* control) override { events.push_back("Destroyed " + control->Name()); }
    void Flush(TWinControl* control, const TRect&) override { events.push_back("Flush " + control->Name()); }
};
