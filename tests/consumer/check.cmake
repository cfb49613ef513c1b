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
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G Ninja
    -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix -DCMAKE_BUILD_TYPE=Release -DEXAMPLE_SOURCE=${EXAMPLE_SOURCE}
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
endif()

# The viewer is installed beside it and runs from there: its state written offscreen shows that it
# started, laid out its window and exited.
if(VIEWER_INSTALLED)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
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
