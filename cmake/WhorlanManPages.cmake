# The manual pages whorlan(1) and whorlan-cli(1), made at build time from
# the programs' own --help, so that they always list the options the
# programs have: whorlan(1) with help2man, whorlan-cli(1) with
# CliManPage.cmake, which also writes a section for every command. The
# sections --help does not hold (description, exit statuses, examples, see
# also) are in res/man/*.h2m. Both pages are compressed, as Debian installs
# manual pages.

find_program(HELP2MAN_EXECUTABLE help2man)
find_program(GZIP_EXECUTABLE gzip)
mark_as_advanced(HELP2MAN_EXECUTABLE GZIP_EXECUTABLE)
if(NOT HELP2MAN_EXECUTABLE OR NOT GZIP_EXECUTABLE)
  message(FATAL_ERROR "The manual pages need help2man and gzip (Debian packages help2man and gzip); "
                      "./dev installs them.")
endif()

set(_whorlan_man_dir "${PROJECT_BINARY_DIR}/man")
set(_whorlan_man_source "${PROJECT_SOURCE_DIR}/res/man")
# The programs run at build time only to print their help: a sanitizer
# build's leak report at exit would be of no interest here.
set(_whorlan_man_env ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen)

add_custom_command(
  OUTPUT "${_whorlan_man_dir}/whorlan.1.gz"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_whorlan_man_dir}"
  COMMAND ${_whorlan_man_env} "${HELP2MAN_EXECUTABLE}" --no-info --section 1
          --name "explore botanical spiral arrangement (phyllotaxis)"
          --include "${_whorlan_man_source}/whorlan.h2m"
          --output "${_whorlan_man_dir}/whorlan.1" $<TARGET_FILE:whorlan>
  COMMAND "${GZIP_EXECUTABLE}" -9nf "${_whorlan_man_dir}/whorlan.1"
  DEPENDS whorlan "${_whorlan_man_source}/whorlan.h2m"
  COMMENT "Writing the manual page whorlan(1)"
  VERBATIM)

add_custom_command(
  OUTPUT "${_whorlan_man_dir}/whorlan-cli.1.gz"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${_whorlan_man_dir}"
  COMMAND ${_whorlan_man_env} ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:whorlan-cli>
          "-DINCLUDE=${_whorlan_man_source}/whorlan-cli.h2m" "-DOUTPUT=${_whorlan_man_dir}/whorlan-cli.1"
          -P "${PROJECT_SOURCE_DIR}/cmake/CliManPage.cmake"
  COMMAND "${GZIP_EXECUTABLE}" -9nf "${_whorlan_man_dir}/whorlan-cli.1"
  DEPENDS whorlan-cli "${_whorlan_man_source}/whorlan-cli.h2m" "${PROJECT_SOURCE_DIR}/cmake/CliManPage.cmake"
  COMMENT "Writing the manual page whorlan-cli(1)"
  VERBATIM)

add_custom_target(man ALL DEPENDS "${_whorlan_man_dir}/whorlan.1.gz" "${_whorlan_man_dir}/whorlan-cli.1.gz")
set(WHORLAN_MAN_PAGES "${_whorlan_man_dir}/whorlan.1.gz" "${_whorlan_man_dir}/whorlan-cli.1.gz")
