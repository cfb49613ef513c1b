// Linked into every test and fuzzing program: fontconfig reads FONTCONFIG_FILE when it first sets
// itself up, which is always after static initialisation, and child processes inherit it.
#include <cstdlib>

namespace {
[[maybe_unused]] const bool pinned = setenv("FONTCONFIG_FILE", ZELK_TEST_FONTCONFIG_FILE, 1) == 0;
}  // namespace
