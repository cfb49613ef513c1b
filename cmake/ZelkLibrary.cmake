# How the project's libraries are built and installed: shared objects with the project's version
# (static archives with -DBUILD_SHARED_LIBS=OFF), symbols hidden but for what the installed headers
# declare, and run paths that find the libraries from wherever the package is installed.

set(CMAKE_CXX_VISIBILITY_PRESET hidden)
# The shared libraries of the build in one folder, where the package tools look for them.
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# Headers in a folder of the package's own, so that <platform/...> and <ruler/...> name nothing
# else's in a shared include directory such as /usr/include.
set(ZELK_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/zelkruler)

# The loader finds libraries in the system's own directories; anywhere else, each installed binary
# finds them relative to itself, so that a package unpacked under any prefix runs as it is.
list(FIND CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES "${CMAKE_INSTALL_FULL_LIBDIR}" zelk_system_libdir)
if(zelk_system_libdir EQUAL -1)
  set(ZELK_RELATIVE_RPATH ON)
else()
  set(ZELK_RELATIVE_RPATH OFF)
endif()

# zelk_install_rpath(target destination): the run path of a binary installed in destination (a path
# below the prefix), pointing at the installed libraries.
function(zelk_install_rpath target destination)
  if(NOT ZELK_RELATIVE_RPATH)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "")  # Qt gives QML plugins one of its own
    return()
  endif()
  file(RELATIVE_PATH up ${CMAKE_INSTALL_PREFIX}/${destination} ${CMAKE_INSTALL_FULL_LIBDIR})
  if(up STREQUAL "")
    set(up ".")
  endif()
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${up}")
endfunction()

# zelk_add_library(target [INTERNAL] [EXPORT_NAME name] [OUTPUT_NAME name]
#                  SOURCES ... | OBJECTS object-libraries ...  [PUBLIC deps] [PRIVATE deps])
# The library, installed with the package and exported as ZelkRuler::<EXPORT_NAME>, made of its
# SOURCES or of OBJECTS, object libraries compiled elsewhere. Its headers' folder is the source
# tree's root, as the installed one is the include directory.
# INTERNAL adds target_internal, a static archive of the same objects linked to the internal
# archives of the PUBLIC dependencies: the tests and tools that reach what a library keeps hidden
# (its _p.h headers) link those, with no shared object of ours, so that no program holds two
# copies of the platform.
function(zelk_add_library target)
  cmake_parse_arguments(arg "INTERNAL" "EXPORT_NAME;OUTPUT_NAME" "SOURCES;OBJECTS;PUBLIC;PRIVATE" ${ARGN})
  set(includes $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${ZELK_INSTALL_INCLUDEDIR}>)

  set(objects "")
  if(arg_SOURCES)
    add_library(${target}_objects OBJECT ${arg_SOURCES})
    target_include_directories(${target}_objects PUBLIC ${includes})
    target_compile_features(${target}_objects PUBLIC cxx_std_20)
    target_link_libraries(${target}_objects PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    set(arg_OBJECTS ${target}_objects)
  endif()
  foreach(library IN LISTS arg_OBJECTS)
    list(APPEND objects $<TARGET_OBJECTS:${library}>)
  endforeach()

  add_library(${target} ${objects})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${arg_EXPORT_NAME} OUTPUT_NAME ${arg_OUTPUT_NAME}
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  target_include_directories(${target} PUBLIC ${includes})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  zelk_install_rpath(${target} ${CMAKE_INSTALL_LIBDIR})
  install(TARGETS ${target} EXPORT ZelkRulerTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
  add_library(ZelkRuler::${arg_EXPORT_NAME} ALIAS ${target})

  if(NOT arg_INTERNAL)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    add_library(${target}_internal ALIAS ${target})
    return()
  endif()
  set(internal_deps "")
  foreach(dep IN LISTS arg_PUBLIC)
    if(TARGET ${dep}_internal)
      list(APPEND internal_deps ${dep}_internal)
    else()
      list(APPEND internal_deps ${dep})
    endif()
  endforeach()
  add_library(${target}_internal STATIC EXCLUDE_FROM_ALL ${objects})
  target_include_directories(${target}_internal PUBLIC ${includes})
  target_link_libraries(${target}_internal PUBLIC ${internal_deps} PRIVATE ${arg_PRIVATE})
endfunction()

# zelk_gzip(file): file.gz beside it, as Debian wants documentation compressed: at the highest
# level and without a time stamp, so that two builds make the same bytes.
find_program(ZELK_GZIP gzip REQUIRED)
function(zelk_gzip file)
  execute_process(COMMAND ${ZELK_GZIP} -9nkf ${file} RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "gzip ${file}: ${rc}")
  endif()
endfunction()
