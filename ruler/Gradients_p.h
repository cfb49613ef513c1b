// The ruler's colour blends: its background across the thickness, and the indent corner where a
// horizontal ruler's rows meet a vertical ruler's columns. One pen-colour change and one line per
// column or row; the canvas brush is left clear so that text drawn afterwards has no background box.
#pragma once

#include "platform/core/Types.h"

class TCanvas;

// One vertical line per x from Left to Right inclusive, stepping from start to end over Right - Left.
void GradientAlongX(TCanvas* canvas, TColor start, TColor end, TRect rect);
// One horizontal line per y from Top to Bottom inclusive, stepping over Bottom - Top.
void GradientAlongY(TCanvas* canvas, TColor start, TColor end, TRect rect);
// Each pixel (Left + i, Top + j) of the rectangle gets step min(i, j) of a blend across its shorter
// side: the colour follows the distance to the nearer of the top and left edges.
void GradientCorner(TCanvas* canvas, TColor start, TColor end, TRect rect);
