# whorlan_check_layer(<target> <dir> <layer>)
#
# The model, painting, export and analysis layers must stay usable without
# any window system, and each may lean only on the layers below it; OpenCV
# stays inside the photo layer's sources. Linking
# no Qt target is not enough on its own: Qt's headers sit on a system include
# path, so "#include <qt6/QtCore/...>" would still compile, and every layer
# sees the whole source tree, so "#include "ui/..."" would too. This adds a
# build step that scans every source under <dir> (excluding a Qt adapter
# folder "qt/") and fails the build when one includes a Qt header or a header
# of a layer that <layer> may not use, or an OpenCV header outside the
# sources (.cpp) of a layer of WHORLAN_OPENCV_LAYERS. A Qt adapter layer (its name ends in
# "_qt") and the layers of WHORLAN_QT_LAYERS may use Qt, and their whole
# folders are scanned for the other rules.
#
# What each layer may not include, by the folder its headers live in under
# src/ (tools/ and python/ are named from the repository: no layer sees
# them on an include path, but "../../tools/..." would reach them). The
# tests read the same lists, so a rule proven there is the rule the build
# applies.
#
# The command line and the Python module sit on top: nothing includes from
# their folders but themselves, and neither from the other's.
set(WHORLAN_LAYER_FORBIDS_model render export analysis growth photo figures ui app tools python)
set(WHORLAN_LAYER_FORBIDS_render render/qt growth photo figures ui app tools python)
set(WHORLAN_LAYER_FORBIDS_render_qt photo figures ui app tools python)
set(WHORLAN_LAYER_FORBIDS_export render/qt growth photo figures ui app tools python)
set(WHORLAN_LAYER_FORBIDS_export_qt render growth photo figures ui app tools python)
set(WHORLAN_LAYER_FORBIDS_analysis render/qt growth photo figures ui app tools python)
# Seed centres found in photographs, above the analysis.
set(WHORLAN_LAYER_FORBIDS_photo render growth figures ui app tools python)
# The growth models, above the analysis.
set(WHORLAN_LAYER_FORBIDS_growth render/qt photo figures ui app tools python)
# The figures, painted with Qt above the analysis and the growth models.
set(WHORLAN_LAYER_FORBIDS_figures ui app tools python)
# The window.
set(WHORLAN_LAYER_FORBIDS_ui tools python)
set(WHORLAN_LAYER_FORBIDS_app tools python)
# whorlan-cli's executable half, and its painting module.
set(WHORLAN_LAYER_FORBIDS_cli render/qt figures ui app python)
set(WHORLAN_LAYER_FORBIDS_cli_qt ui app python)
# The Python module's engine half, beside the analysis, and its painting
# half.
set(WHORLAN_LAYER_FORBIDS_python render/qt figures ui app tools)
set(WHORLAN_LAYER_FORBIDS_python_qt ui app tools)

# Layers that paint with Qt throughout, whose folders are Qt's without a
# "qt/" of their own; the others may use Qt only in a layer named "*_qt".
set(WHORLAN_QT_LAYERS figures ui app)

# The one layer that may include OpenCV's headers ("opencv2/..."), and only
# in its sources: its headers are included above it, whose builds should
# neither compile OpenCV's headers nor find them on their include paths.
set(WHORLAN_OPENCV_LAYERS photo)

# Sets <out> to whether <layer> may include OpenCV headers in its sources.
function(whorlan_layer_allows_opencv layer out)
  if(layer IN_LIST WHORLAN_OPENCV_LAYERS)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

# Sets <out> to whether <layer> may include Qt headers.
function(whorlan_layer_allows_qt layer out)
  if(layer MATCHES "_qt$" OR layer IN_LIST WHORLAN_QT_LAYERS)
    set(${out} ON PARENT_SCOPE)
  else()
    set(${out} OFF PARENT_SCOPE)
  endif()
endfunction()

function(whorlan_check_layer target dir layer)
  if(NOT DEFINED WHORLAN_LAYER_FORBIDS_${layer})
    message(FATAL_ERROR "whorlan_check_layer: no rule for the layer '${layer}'")
  endif()
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       "${dir}/*.h" "${dir}/*.hpp" "${dir}/*.cpp")
  whorlan_layer_allows_qt(${layer} _qt_allowed)
  if(_qt_allowed)
    set(_what "nothing from")
  else()
    list(FILTER _sources EXCLUDE REGEX "/qt/")
    set(_what "no Qt header and nothing from")
  endif()
  whorlan_layer_allows_opencv(${layer} _opencv_allowed)
  list(JOIN WHORLAN_LAYER_FORBIDS_${layer} ", " _names)
  set(_stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}_layer.stamp")
  add_custom_command(
    OUTPUT "${_stamp}"
    COMMAND ${CMAKE_COMMAND} "-DFILES=${_sources}" "-DFORBIDDEN=${WHORLAN_LAYER_FORBIDS_${layer}}"
            "-DQT_ALLOWED=${_qt_allowed}" "-DOPENCV_ALLOWED=${_opencv_allowed}" "-DSTAMP=${_stamp}" -P "${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake"
    DEPENDS ${_sources} "${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake"
    COMMENT "Checking that ${target} includes ${_what} ${_names}"
    VERBATIM)
  add_custom_target(${target}_layer DEPENDS "${_stamp}")
  add_dependencies(${target} ${target}_layer)
endfunction()
