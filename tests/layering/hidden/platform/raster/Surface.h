#pragma once

#include "platform/core/Types.h"

// Compiled with hidden symbols, so a caller of the installed library could not link this.
int SurfaceStride(int width);
