// Window and control messages: the record that Perform and WndProc pass around, the numbers a
// control answers, and the packing of their parameters.
#pragma once

#include <algorithm>
#include <cstdint>

#pragma GCC visibility push(default)

struct TMessage {
    std::uint32_t Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

// Window messages, numbered as the desktop system numbers them.
constexpr std::uint32_t WM_SIZE = 0x0005;
constexpr std::uint32_t WM_PAINT = 0x000F;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr std::uint32_t WM_MBUTTONUP = 0x0208;

// Notifications between controls of this framework.
constexpr std::uint32_t CM_BASE = 0xB000;
constexpr std::uint32_t CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr std::uint32_t CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr std::uint32_t CM_VISIBLECHANGED = CM_BASE + 10;
constexpr std::uint32_t CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr std::uint32_t CM_COLORCHANGED = CM_BASE + 13;
constexpr std::uint32_t CM_FONTCHANGED = CM_BASE + 14;
constexpr std::uint32_t CM_CURSORCHANGED = CM_BASE + 15;
constexpr std::uint32_t CM_TEXTCHANGED = CM_BASE + 18;

// WM_SIZE's wparam for an ordinary resize.
constexpr std::intptr_t SIZE_RESTORED = 0;

// WM_SIZE carries the new client size as two unsigned 16-bit halves of lparam.
inline std::intptr_t MakeSizeLParam(std::int64_t width, std::int64_t height) {
    const auto w = static_cast<std::uint32_t>(std::clamp<std::int64_t>(width, 0, 0xFFFF));
    const auto h = static_cast<std::uint32_t>(std::clamp<std::int64_t>(height, 0, 0xFFFF));
    return static_cast<std::intptr_t>(w | (h << 16));
}
inline std::int32_t SizeWidth(std::intptr_t lparam) { return static_cast<std::int32_t>(lparam & 0xFFFF); }
inline std::int32_t SizeHeight(std::intptr_t lparam) { return static_cast<std::int32_t>((lparam >> 16) & 0xFFFF); }

// Mouse messages carry the point relative to the control, each coordinate a full 32-bit value
// (a captured pointer may lie far outside, negative included), and the shift state in wparam.
static_assert(sizeof(std::intptr_t) >= 8, "mouse points are packed into 64 bits");
inline std::intptr_t MakePointLParam(std::int32_t x, std::int32_t y) {
    const std::uint64_t bits = std::uint64_t{static_cast<std::uint32_t>(x)} |
                               (std::uint64_t{static_cast<std::uint32_t>(y)} << 32);
    return static_cast<std::intptr_t>(bits);
}
inline std::int32_t PointX(std::intptr_t lparam) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(lparam) & 0xFFFFFFFFu));
}
inline std::int32_t PointY(std::intptr_t lparam) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(lparam) >> 32));
}

#pragma GCC visibility pop
