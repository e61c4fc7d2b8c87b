# Install rules, after the GNU conventions (GNUInstallDirs), relocatable
# under any prefix and DESTDIR:
#
#   <prefix>/bin/whorlan, whorlan-cli
#   <prefix>/<libdir>/whorlan/whorlan-cli-paint.so         (whorlan-cli's painting commands, found from bin/)
#   <prefix>/share/whorlan/Help/WhorlanHtmlHelp.chm        (the program finds it from bin/)
#   <prefix>/share/applications/<id>.desktop
#   <prefix>/share/metainfo/<id>.metainfo.xml
#   <prefix>/share/icons/hicolor/{16x16,...,256x256}/apps/<id>.png, scalable/apps/<id>.svg
#   <prefix>/share/man/man1/whorlan.1.gz, whorlan-cli.1.gz
#   <prefix>/share/bash-completion/completions/whorlan-cli
#   <prefix>/share/doc/whorlan/copyright, README.md
#
# <id> is WHORLAN_APP_ID.

include(WhorlanManPages)

# Directories made by the installation are readable by everyone, whatever
# the umask of the user who installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(_whorlan_desktop_dir "${PROJECT_BINARY_DIR}/desktop")
# Where the AppStream screenshots are published: the repository's copies.
set(WHORLAN_SCREENSHOT_URL "https://raw.githubusercontent.com/whorlan/whorlan/main/res/desktop/screenshots"
  CACHE STRING "Web folder that holds the screenshots named in the AppStream data")
configure_file("${PROJECT_SOURCE_DIR}/res/desktop/whorlan.desktop.in"
  "${_whorlan_desktop_dir}/${WHORLAN_APP_ID}.desktop" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/res/desktop/whorlan.metainfo.xml.in"
  "${_whorlan_desktop_dir}/${WHORLAN_APP_ID}.metainfo.xml" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/res/package/copyright.in" "${_whorlan_desktop_dir}/copyright" @ONLY)

install(TARGETS whorlan whorlan-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS whorlan_cli_paint LIBRARY DESTINATION "${WHORLAN_PAINT_MODULE_INSTALL_DIR}")
install(FILES "${PROJECT_SOURCE_DIR}/Help/WhorlanHtmlHelp.chm" DESTINATION "${CMAKE_INSTALL_DATADIR}/whorlan/Help")
install(FILES "${_whorlan_desktop_dir}/${WHORLAN_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_whorlan_desktop_dir}/${WHORLAN_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

foreach(size png IN ZIP_LISTS WHORLAN_ICON_SIZES WHORLAN_ICON_PNGS)
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
    RENAME "${WHORLAN_APP_ID}.png")
endforeach()
install(FILES "${WHORLAN_ICON_SVG}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  RENAME "${WHORLAN_APP_ID}.svg")

install(FILES ${WHORLAN_MAN_PAGES} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_SOURCE_DIR}/res/completion/whorlan-cli.bash"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions" RENAME whorlan-cli)

# Debian's place for the licence notice; the full licence text is the
# system's own copy (common-licenses), so LICENSE itself is not installed.
install(FILES "${_whorlan_desktop_dir}/copyright" "${PROJECT_SOURCE_DIR}/README.md"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/whorlan")
