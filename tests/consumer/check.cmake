# Installs the build tree into a scratch prefix, then configures, builds and runs a consumer against it.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
  RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "install failed: ${rc}")
endif()
# The layers' own headers (_p.h) stay in the build.
file(GLOB_RECURSE private_headers ${WORK_DIR}/prefix/include/*_p.h)
if(private_headers)
  message(FATAL_ERROR "private headers installed: ${private_headers}")
endif()
# The ruler installs the interface its callers use and nothing more; a header added to ruler/
# either joins this list or is private (_p.h).
set(ruler_include ${WORK_DIR}/prefix/include/zelkruler/ruler)
if(EXISTS ${ruler_include})
  set(published LineStep.h RulerKind.h RulerKindState.h RulerOverlay.h RulerRange.h RulerTrack.h ScaleArithmetic.h
      ZelkCustomGraphicRuler.h ZelkGraphicRuler.h)
  file(GLOB installed RELATIVE ${ruler_include} ${ruler_include}/*.h)
  list(SORT installed)
  if(NOT installed STREQUAL published)
    message(FATAL_ERROR "the ruler installs ${installed}, its published interface is ${published}")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G Ninja
    -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_BUILD_TYPE=Release -DEXAMPLE_SOURCE=${EXAMPLE_SOURCE}
    -DEXPECTED_VERSION=${PROJECT_VERSION}
  RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "consumer configure failed: ${rc}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "consumer build failed: ${rc}")
endif()
execute_process(COMMAND ${WORK_DIR}/build/consumer RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "consumer run failed: ${rc}")
endif()

# Where the package has the widget: a Qt program that uses it, and the README's example, which
# saves a screenshot and exits. Qt's offscreen platform stands in for a display.
if(WIDGET_INSTALLED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/build/widget_consumer
    RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "widget consumer run failed: ${rc}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
      ${WORK_DIR}/build/scroll_area_example --screenshot ${WORK_DIR}/example.png
    RESULT_VARIABLE rc)
  if(rc OR NOT EXISTS ${WORK_DIR}/example.png)
    message(FATAL_ERROR "the example built against the package failed: ${rc}")
  endif()
endif()

# Without CMake: the widget program built with pkg-config, as the README shows. The prefix is not
# one the loader searches, so the program is given a run path as any program built against it.
if(WIDGET_INSTALLED)
  set(ENV{PKG_CONFIG_PATH} ${WORK_DIR}/prefix/lib/pkgconfig)
  execute_process(COMMAND pkg-config --cflags --libs zelkruler-qt OUTPUT_VARIABLE flags RESULT_VARIABLE rc
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(rc)
    message(FATAL_ERROR "pkg-config does not know the installed zelkruler-qt: ${rc}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  execute_process(COMMAND ${CXX_COMPILER} -std=c++20 ${SOURCE_DIR}/widget_main.cpp ${flags}
      -Wl,-rpath,${WORK_DIR}/prefix/lib -o ${WORK_DIR}/pkg_config_widget
    RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "the widget program does not build with pkg-config's flags: ${flags}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/pkg_config_widget
    RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "the widget program built with pkg-config failed: ${rc}")
  endif()
  execute_process(COMMAND pkg-config --modversion zelkruler OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "pkg-config says version ${version}, the project is ${PROJECT_VERSION}")
  endif()
endif()

# The installed Designer plugin, loaded by a program that links the widget itself.
if(DESIGNER_INSTALLED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${WORK_DIR}/build/designer_consumer
      ${WORK_DIR}/prefix/lib/qt6/plugins/designer/libzelkrulerdesigner.so
    RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "the program loading the installed Designer plugin failed: ${rc}")
  endif()
endif()

# The installed QML module: a QML program finds it through QML_IMPORT_PATH, as the README says.
if(WIDGET_INSTALLED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
      QML_IMPORT_PATH=${WORK_DIR}/prefix/lib/qt6/qml ${WORK_DIR}/build/quick_consumer
    RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "the QML program against the installed module failed: ${rc}")
  endif()
endif()

# The demonstration program is installed with the package where it is built, and starts.
if(DEMO_INSTALLED)
  execute_process(COMMAND ${WORK_DIR}/prefix/bin/zelk-demo --help RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(rc OR NOT out MATCHES "^usage: zelk-demo")
    message(FATAL_ERROR "installed zelk-demo --help failed: ${rc}")
  endif()
  execute_process(COMMAND ${WORK_DIR}/prefix/bin/zelk-demo --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(rc OR NOT out STREQUAL "zelk-demo ${PROJECT_VERSION}\n")
    message(FATAL_ERROR "installed zelk-demo --version said '${out}' (${rc}), the project is ${PROJECT_VERSION}")
  endif()
endif()

if(VIEWER_INSTALLED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${WORK_DIR}/config
      ${WORK_DIR}/prefix/bin/zelk-viewer --version
    RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(rc OR NOT out STREQUAL "zelk-viewer ${PROJECT_VERSION}\n")
    message(FATAL_ERROR "installed zelk-viewer --version said '${out}' (${rc}), the project is ${PROJECT_VERSION}")
  endif()
endif()

# The viewer is installed beside it and runs from there: its state written offscreen shows that it
# started, laid out its window and exited.
if(VIEWER_INSTALLED)
  # Settings of its own, so that the user's remembered zoom or unit cannot change the state.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=${WORK_DIR}/config
      ${WORK_DIR}/prefix/bin/zelk-viewer --size 320x240 --state ${WORK_DIR}/viewer-state.json
    RESULT_VARIABLE rc)
  if(rc OR NOT EXISTS ${WORK_DIR}/viewer-state.json)
    message(FATAL_ERROR "installed zelk-viewer failed: ${rc}")
  endif()
  file(READ ${WORK_DIR}/viewer-state.json state)
  if(NOT state MATCHES "\"zoom\": 1")
    message(FATAL_ERROR "installed zelk-viewer wrote an unexpected state: ${state}")
  endif()
endif()
