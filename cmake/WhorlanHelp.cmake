# The help file. Its sources are the HTML pages, pictures and project files
# under res/help; the compiled file is kept in the repository as
# Help/WhorlanHtmlHelp.chm, where the program looks for it (under the
# directory it is started from), so building and running need no CHM
# compiler.
#
#   cmake --build build --target helpfile
#
# recompiles it from the sources with chmcmd (Debian package fp-utils) and
# replaces the copy in the repository. The test app.HelpFileTest fails
# while the copy differs from the sources. The target is not part of the
# default build: the compiler stamps the time into the file, so rebuilding
# it on every build would change a tracked file each time. ("help" itself is
# a name CMake reserves.)

set(WHORLAN_HELP_SOURCE_DIR "${PROJECT_SOURCE_DIR}/res/help")
set(WHORLAN_HELP_FILE "${PROJECT_SOURCE_DIR}/Help/WhorlanHtmlHelp.chm")

find_program(CHMCMD_EXECUTABLE chmcmd)
mark_as_advanced(CHMCMD_EXECUTABLE)

if(CHMCMD_EXECUTABLE)
  file(GLOB_RECURSE _whorlan_help_sources CONFIGURE_DEPENDS "${WHORLAN_HELP_SOURCE_DIR}/*")
  set(_whorlan_help_work "${CMAKE_BINARY_DIR}/help")
  set(_whorlan_help_built "${_whorlan_help_work}/WhorlanHtmlHelp.chm")
  # chmcmd writes next to the project file, so compile a copy of the
  # sources in the build tree rather than in the source tree.
  add_custom_command(
    OUTPUT "${_whorlan_help_built}"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${_whorlan_help_work}"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${WHORLAN_HELP_SOURCE_DIR}" "${_whorlan_help_work}"
    COMMAND ${CMAKE_COMMAND} -E chdir "${_whorlan_help_work}" "${CHMCMD_EXECUTABLE}" WhorlanHtmlHelp.hhp
    DEPENDS ${_whorlan_help_sources}
    COMMENT "Compiling the help file"
    VERBATIM)
  add_custom_target(helpfile
    COMMAND ${CMAKE_COMMAND} -E make_directory "${PROJECT_SOURCE_DIR}/Help"
    COMMAND ${CMAKE_COMMAND} -E copy "${_whorlan_help_built}" "${WHORLAN_HELP_FILE}"
    DEPENDS "${_whorlan_help_built}"
    COMMENT "Updating Help/WhorlanHtmlHelp.chm"
    VERBATIM)
else()
  add_custom_target(helpfile
    COMMAND ${CMAKE_COMMAND} -E echo "chmcmd was not found: install fp-utils and configure again to recompile the help file"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
