# Menu entries, icons and the viewer's software-centre metadata, installed with the programs so a
# desktop lists them and offers the viewer for the image types it opens.

# The release in the metadata is the project's version; the tests validate this configured copy.
set(ZELK_VIEWER_METAINFO ${PROJECT_BINARY_DIR}/desktop/org.zelk.Viewer.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/Viewer/desktop/org.zelk.Viewer.metainfo.xml.in ${ZELK_VIEWER_METAINFO} @ONLY)

install(FILES ${PROJECT_SOURCE_DIR}/Viewer/desktop/org.zelk.Viewer.desktop
              ${PROJECT_SOURCE_DIR}/Demo/desktop/org.zelk.Demo.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT programs)
install(FILES ${ZELK_VIEWER_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT programs)
install(FILES ${PROJECT_SOURCE_DIR}/Viewer/desktop/org.zelk.Viewer.svg
              ${PROJECT_SOURCE_DIR}/Demo/desktop/org.zelk.Demo.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT programs)
# Bitmaps for menus and docks that do not draw SVG icons.
foreach(size 48 256)
  install(FILES ${PROJECT_SOURCE_DIR}/Viewer/desktop/org.zelk.Viewer-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME org.zelk.Viewer.png COMPONENT programs)
endforeach()

# Manual pages, compressed as Debian wants them: at the highest level, without a time stamp.
foreach(page IN ITEMS Viewer/desktop/zelk-viewer.1 Demo/desktop/zelk-demo.1)
  get_filename_component(name ${page} NAME)
  set(compressed ${PROJECT_BINARY_DIR}/man/${name}.gz)
  configure_file(${PROJECT_SOURCE_DIR}/${page} ${PROJECT_BINARY_DIR}/man/${name} COPYONLY)
  zelk_gzip(${PROJECT_BINARY_DIR}/man/${name})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programs)
endforeach()
