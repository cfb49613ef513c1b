// Finds the installed font file that best serves a logical font's name, weight, slant and pitch,
// and says which of bold and italic the renderer has to synthesise because the file lacks them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct TFontRequest {
    std::string Family;          // empty: the system's default sans face
    bool Bold = false;
    bool Italic = false;
    bool FixedPitch = false;
    friend bool operator==(const TFontRequest&, const TFontRequest&) = default;
};

struct TFontMatch {
    std::string File;
    std::int32_t Index = 0;      // face index inside a collection file
    bool SyntheticBold = false;
    bool SyntheticItalic = false;
    friend bool operator==(const TFontMatch&, const TFontMatch&) = default;
};

// The answer for one request is looked up once and remembered for the life of the process.
// Empty only when no scalable font is installed at all.
std::optional<TFontMatch> MatchFont(const TFontRequest& request);
