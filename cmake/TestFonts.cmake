# Tests, fuzzers and their child processes see a fontconfig configuration of the project's own that
# admits only the fonts the bootstrap script installs (see tests/fonts/fonts.conf.in).

find_path(ZELK_TEST_FONT_DIR DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu /usr/share/fonts/TTF
  NO_DEFAULT_PATH
  DOC "Folder of the DejaVu fonts that the tests are pinned to")
if(NOT ZELK_TEST_FONT_DIR)
  message(WARNING "DejaVu fonts not found (scripts/bootstrap.sh installs them); text tests will fail")
  set(ZELK_TEST_FONT_DIR /usr/share/fonts/truetype/dejavu)
endif()
set(ZELK_TEST_FONT_CACHE ${PROJECT_BINARY_DIR}/test-fonts/cache)
set(ZELK_TEST_FONTCONFIG_FILE ${PROJECT_BINARY_DIR}/test-fonts/fonts.conf)
configure_file(${PROJECT_SOURCE_DIR}/tests/fonts/fonts.conf.in ${ZELK_TEST_FONTCONFIG_FILE} @ONLY)

# The executable points fontconfig at that configuration before main runs, so a test binary run by
# hand sees the same fonts as one run by ctest.
function(zelk_use_test_fonts target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fonts/TestFonts.cpp)
  target_compile_definitions(${target} PRIVATE ZELK_TEST_FONTCONFIG_FILE="${ZELK_TEST_FONTCONFIG_FILE}"
    ZELK_TEST_FONT_DIR="${ZELK_TEST_FONT_DIR}")
endfunction()
