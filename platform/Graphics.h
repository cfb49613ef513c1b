// Everything a caller needs to draw: colours, pen, brush, font, bitmap and canvas.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Brush.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Font.h"
#include "platform/Pen.h"
