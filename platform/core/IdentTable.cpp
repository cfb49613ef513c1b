/*
 * Folds ASCII capitals to small letters, byte by byte, for both equality and order, so two names
 * are equivalent under IdentLess exactly when SameIdent holds.
 */
#include "platform/core/IdentTable.h"

#include <algorithm>
#include <cstddef>

namespace {

// Not std::tolower: the form format's identifiers are ASCII whatever the locale says.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameIdent(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

bool IdentLess(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = LowerAscii(a[i]);
        const char y = LowerAscii(b[i]);
        if (x != y) return x < y;
    }
    // When one name begins the other, the shorter sorts first: "Font" before "FontSize".
    return a.size() < b.size();
}
