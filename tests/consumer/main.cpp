// Built against the installed package: proves that the headers and libraries are complete.
#include <platform/Surface.h>
#include <platform/SysUtils.h>

int main() {
    TSurface surface(4, 2);
    surface.SetPixel(1, 1, 0x00C8643C);
    return surface.Pixel(1, 1) == 0x00C8643C ? 0 : 1;
}
