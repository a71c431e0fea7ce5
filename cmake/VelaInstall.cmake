# `cmake --install`: the programs in bin/, their files in share/vela/ (where ResourceRoot looks from
# bin/), and what a desktop needs to list the game: a .desktop entry, icons at the usual sizes
# (painted by vela-artgen into assets/art/generated/icon) and AppStream metainfo.
# CPack makes a .tar.gz and a .deb of the same tree (scripts/package).
if(EMSCRIPTEN)
  return()
endif()
include(GNUInstallDirs)

set(VELA_APP_ID org.velaslastcall.Vela)
set(VELA_SHARE ${CMAKE_INSTALL_DATADIR}/vela)

install(TARGETS vela-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET vela)
  install(TARGETS vela RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/assets DESTINATION ${VELA_SHARE})
install(FILES ${VELA_FONT_FILES} DESTINATION ${VELA_SHARE}/fonts)
install(DIRECTORY ${PROJECT_BINARY_DIR}/licenses DESTINATION ${VELA_SHARE} OPTIONAL)

set(desktop ${PROJECT_SOURCE_DIR}/cmake/desktop)
install(FILES ${desktop}/${VELA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/${VELA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/art/generated/icon/icon_${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VELA_APP_ID}.png)
endforeach()

set(CPACK_PACKAGE_NAME vela)
set(CPACK_PACKAGE_VENDOR "Vela's Last Call")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade bar service inside a roguelite run")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME vela-${PROJECT_VERSION}-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackOptions.cmake)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vela's Last Call <games@velaslastcall.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the programs link (SDL2, fmt), as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
