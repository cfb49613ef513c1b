// Everything a caller needs to draw: colours, pen, brush, font, bitmap and canvas.
#pragma once

#include "platform/core/Colors.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
