/*
 * Declares a one-field glyph record under pushed default symbol visibility.
 */
#pragma once

#pragma GCC visibility push(default)

struct TGlyph {
    int Advance = 0;
};

#pragma GCC visibility pop
