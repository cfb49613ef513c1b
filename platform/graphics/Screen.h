// The screen the program shows its forms on: its resolution in pixels per inch, which scales
// physical units to pixels. 96 until a host or a test says otherwise.
#pragma once

#include <cstdint>

#include "platform/core/Classes.h"

#pragma GCC visibility push(default)

class TScreen : public TObject {
public:
    std::int32_t PixelsPerInch() const { return pixelsPerInch_; }
    // Values below 1 raise EInvalidOperation.
    void SetPixelsPerInch(std::int32_t value);

private:
    std::int32_t pixelsPerInch_ = 96;
};

// The program's screen; never null.
extern TScreen* Screen;

#pragma GCC visibility pop
