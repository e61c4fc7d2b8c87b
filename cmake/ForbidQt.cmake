# whorlan_forbid_qt(<target> <dir>)
#
# The model, rendering and export layers must stay usable without any window
# system. Linking no Qt target is not enough on its own: Qt's headers sit on a
# system include path, so "#include <qt6/QtCore/...>" would still compile.
# This adds a build step that scans every source under <dir> (excluding the
# Qt adapter folder "qt/") and fails the build when one includes a Qt header.
function(whorlan_forbid_qt target dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       "${dir}/*.h" "${dir}/*.hpp" "${dir}/*.cpp")
  list(FILTER _sources EXCLUDE REGEX "/qt/")
  set(_stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_no_qt.stamp")
  add_custom_command(
    OUTPUT "${_stamp}"
    COMMAND ${CMAKE_COMMAND} "-DFILES=${_sources}" "-DSTAMP=${_stamp}"
            -P "${PROJECT_SOURCE_DIR}/cmake/CheckNoQt.cmake"
    DEPENDS ${_sources} "${PROJECT_SOURCE_DIR}/cmake/CheckNoQt.cmake"
    COMMENT "Checking that ${target} includes no Qt header"
    VERBATIM)
  add_custom_target(${target}_no_qt DEPENDS "${_stamp}")
  add_dependencies(${target} ${target}_no_qt)
endfunction()
