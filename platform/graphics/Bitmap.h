// An off-screen picture: a 24-bit surface of its own with a canvas to draw on it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Classes.h"

#pragma GCC visibility push(default)

class TCanvas;
class TSurface;

// The pixel format a caller asked for; storage is 24-bit whatever it says.
enum TPixelFormat : std::uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

class TBitmap : public TPersistent {
public:
    TBitmap();
    ~TBitmap() override;

    // Resizing keeps the pixels that still fit (new ones are black); negative sizes count as 0.
    std::int32_t Width() const;
    void SetWidth(std::int32_t value);
    std::int32_t Height() const;
    void SetHeight(std::int32_t value);
    void SetSize(std::int32_t width, std::int32_t height);

    TPixelFormat PixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TPixelFormat value) { pixelFormat_ = value; }

    TCanvas* Canvas() const { return canvas_.get(); }
    TSurface* Surface() const { return surface_.get(); }

    // From another bitmap: its size, pixels and pixel format.
    void Assign(TPersistent* source) override;

private:
    std::unique_ptr<TSurface> surface_;
    std::unique_ptr<TCanvas> canvas_;
    TPixelFormat pixelFormat_ = pfDevice;
};

#pragma GCC visibility pop
