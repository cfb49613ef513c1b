// The demonstration window on the null host, sized so that its rulers have the lengths a
// benchmark asks for: the rulers then carry exactly the demo's settings.
#pragma once

#include <cstdint>
#include <memory>

#include "Demo/MainForm.h"
#include "platform/Forms.h"

// A window whose client area is width x height (the top and bottom rulers are width long, the
// side rulers height - 42).
inline std::unique_ptr<TForm1> MakeDemoWindow(std::int32_t width, std::int32_t height) {
    Screen->SetPixelsPerInch(96);
    auto form = std::make_unique<TForm1>(nullptr);
    form->SetClientWidth(width);
    form->SetClientHeight(height);
    return form;
}
