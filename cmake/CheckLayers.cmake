# Fails when an include line crosses the platform's layers the wrong way:
#   - a file of a platform layer includes a header of a layer above it (or the flat platform/X.h
#     path, which exists only in the installed package);
#   - ruler/ (its Qt widget and Qt Quick item aside) or the platform below qt/ includes Qt;
#   - an installed header (not ending in _p.h) of ruler/ or the platform includes a private one;
#   - an installed header that declares anything leaves it hidden: the libraries hide every symbol
#     that an installed header does not declare between `#pragma GCC visibility push(default)` and
#     its pop, and a private header that opens such a region publishes what it should keep.
# The linker catches upward calls; this catches the includes that compile without calling.
# Usage: cmake -DROOT=<source tree> -P CheckLayers.cmake
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckLayers.cmake")
endif()

set(layers core raster text graphics controls forms qt)
# The umbrella headers at the top of platform/ belong to the layer they gather.
set(umbrella_Graphics graphics)
set(umbrella_Controls controls)
set(umbrella_Forms forms)

set(qt_include "^(Qt[A-Za-z]*/|Q[A-Za-z]+$|Q[A-Za-z]+\\.h$|platform/qt/|ruler/qt/|ruler/quick/)")

# The layer of a path under platform/ ("platform/text/Glyph_p.h", "platform/Forms.h"); empty when
# it has none.
function(layer_of path out)
  set(layer "")
  if(path MATCHES "^platform/([a-z]+)/")
    set(layer ${CMAKE_MATCH_1})
  elseif(path MATCHES "^platform/([A-Za-z]+)\\.h$")
    if(DEFINED umbrella_${CMAKE_MATCH_1})
      set(layer ${umbrella_${CMAKE_MATCH_1}})
    endif()
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp ${ROOT}/ruler/*.h
     ${ROOT}/ruler/*.cpp)
set(faults "")
foreach(file IN LISTS files)
  set(file_layer "")
  if(file MATCHES "^platform/")
    layer_of(${file} file_layer)
    if(NOT file_layer)
      continue()
    endif()
    list(FIND layers ${file_layer} file_rank)
  endif()
  set(public FALSE)
  if(file MATCHES "\\.h$" AND NOT file MATCHES "_p\\.h$")
    set(public TRUE)
  endif()
  if(file MATCHES "^ruler/qt/designer/")
    set(public FALSE)  # the Designer plugin's own, not installed
  endif()
  if(file MATCHES "\\.h$")
    file(STRINGS ${ROOT}/${file} declarations REGEX "^[ \t]*[^ \t#/]")
    file(STRINGS ${ROOT}/${file} opens REGEX "^#pragma GCC visibility push\\(default\\)")
    file(STRINGS ${ROOT}/${file} closes REGEX "^#pragma GCC visibility pop")
    list(LENGTH opens open_count)
    list(LENGTH closes close_count)
    if(public AND declarations AND (NOT open_count EQUAL 1 OR NOT close_count EQUAL 1))
      list(APPEND faults "${file}: an installed header declares outside one exported region")
    elseif(NOT public AND opens)
      list(APPEND faults "${file}: a header that is not installed exports what it declares")
    endif()
  endif()
  set(below_qt TRUE)
  if(file_layer STREQUAL "qt" OR file MATCHES "^ruler/(qt|quick)/")
    set(below_qt FALSE)
  endif()

  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    if(below_qt AND included MATCHES "${qt_include}")
      list(APPEND faults "${file}: includes ${included}, but only qt/, ruler/qt/ and ruler/quick/ may know Qt")
      continue()
    endif()
    if(public AND included MATCHES "_p\\.h$")
      list(APPEND faults "${file}: an installed header includes the private ${included}")
    endif()
    if(NOT included MATCHES "^platform/")
      continue()
    endif()
    layer_of(${included} included_layer)
    if(NOT included_layer)
      list(APPEND faults "${file}: includes ${included}, but inside the tree a header is included by its layer's path")
      continue()
    endif()
    if(NOT file_layer)
      continue()
    endif()
    list(FIND layers ${included_layer} included_rank)
    if(included_rank GREATER file_rank)
      list(APPEND faults "${file}: includes ${included}, but ${file_layer} lies below ${included_layer}")
    endif()
  endforeach()
endforeach()

if(faults)
  # One line a fault, unwrapped, so that each reads (and greps) as a whole.
  foreach(fault IN LISTS faults)
    message(NOTICE "${fault}")
  endforeach()
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} line(s) cross the layers or their exports")
endif()
