# Debian packages, split as Debian splits a library: `cpack -G DEB` in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr. Each install() rule names the component its files go with:
#   runtime      libzelkruler0            the shared libraries
#   qml          qml6-module-zelk-ruler   the QML module Zelk.Ruler
#   development  libzelkruler-dev         headers, CMake package, pkg-config files, Designer plugin
#   programs     zelk-viewer              zelk-viewer and zelk-demo, their menu entries and icons

set(ZELK_MAINTAINER "The Zelk developers <zelk-developers@example.org>")
# The date of this version's changelog entry: a fixed text, so that two builds of one version make
# the same packages.
set(ZELK_RELEASE_DATE "Fri, 18 Dec 2026 00:00:00 +0000")

set(CPACK_PACKAGE_NAME zelkruler)
set(CPACK_PACKAGE_VENDOR "The Zelk developers")
set(CPACK_PACKAGE_CONTACT "${ZELK_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
if(ZELK_BUILD_DEMO)
  set(CPACK_COMPONENTS_ALL runtime qml development programs)
else()
  set(CPACK_COMPONENTS_ALL runtime development)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZELK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends from what the binaries link (dpkg-shlibdeps), and between our packages by version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
# Our own libraries, which the other packages link, are found in the build; the Depends on their
# package comes from the components' dependencies below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")

set(ZELK_SUMMARY_runtime "ruler control for Qt applications - shared libraries")
set(ZELK_SUMMARY_qml "ruler control for Qt applications - QML module")
set(ZELK_SUMMARY_development "ruler control for Qt applications - development files")
set(ZELK_SUMMARY_programs "image viewer that measures between rulers")
set(ZELK_ABOUT [[
A ruler draws a measuring scale along one edge of a work area: ticks and
numbers in millimetres, centimetres, inches or pixels, a unit caption, a
line that tracks the pointer and a band that shows a range. It follows a
scrolled or zoomed content and stays exact to the device pixel at any
screen density.]])
set(ZELK_DETAILS_runtime [[
This package holds the shared libraries: the ruler, the platform it is
built on, and its Qt Widgets widget and Qt Quick item.]])
set(ZELK_DETAILS_qml [[
This package holds the QML module Zelk.Ruler, whose type Ruler a Qt Quick
program imports.]])
set(ZELK_DETAILS_development [[
This package holds the headers, the CMake package ZelkRuler, the pkg-config
files zelkruler and zelkruler-qt, and the widget's Qt Designer plugin.]])
set(ZELK_DETAILS_programs [[
This package holds zelk-viewer, which shows an image between rulers that
measure it in pixels, millimetres, centimetres or inches, with zoom and
guides, and zelk-demo, the ruler's demonstration window.]])

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libzelkruler${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The loader's cache is refreshed by dpkg's trigger once the libraries are unpacked.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/cmake/debian/triggers)
set(CPACK_DEBIAN_QML_PACKAGE_NAME qml6-module-zelk-ruler)
set(CPACK_DEBIAN_QML_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libzelkruler-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
# The installed headers include Qt's; the CMake package finds Qt 6 Widgets, Gui, Quick and Qml.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev, qt6-declarative-dev")
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_NAME zelk-viewer)
set(CPACK_DEBIAN_PROGRAMS_PACKAGE_SECTION graphics)
set(CPACK_COMPONENT_QML_DEPENDS runtime)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_COMPONENT_PROGRAMS_DEPENDS runtime)

# What Debian wants in every package's documentation folder: the copyright and the changelog
# (compressed, without a time stamp, at the highest level).
set(changelog_text "${CPACK_PACKAGE_NAME} (${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium\n\n  * Release ${PROJECT_VERSION}.\n\n -- ${ZELK_MAINTAINER}  ${ZELK_RELEASE_DATE}\n")
set(package_docs ${PROJECT_BINARY_DIR}/package-docs)
file(CONFIGURE OUTPUT ${package_docs}/changelog.Debian CONTENT "${changelog_text}")
zelk_gzip(${package_docs}/changelog.Debian)
foreach(component IN LISTS CPACK_COMPONENTS_ALL)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  set(CPACK_COMPONENT_${upper}_DESCRIPTION "${ZELK_SUMMARY_${component}}\n${ZELK_ABOUT}\n\n${ZELK_DETAILS_${component}}")
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright ${package_docs}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

include(CPack)
