# The Debian package, made by CPack from the install rules:
#
#   cmake --build build --target package     (or: cd build && cpack -G DEB)
#
# writes build/whorlan_<version>_<arch>.deb. Its dependencies are computed
# from the programs' shared libraries (dpkg-shlibdeps), plus the font the
# view's text is drawn in, which no library dependency names.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "whorlan")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Whorlan authors")
set(CPACK_PACKAGE_CONTACT "The Whorlan authors <whorlan@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "explore botanical spiral arrangement (phyllotaxis)")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}")

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long description; CPack puts the summary above it and indents it as
# the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Whorlan sets loci one after another about a centre, each turned from the
one before by a fixed fraction of a full circle and set a little farther
out, and draws every locus as a circle grown as large as the circles placed
before it allow. Two sliders change the angle and the radial separation and
redraw the pattern at once, with graphs of circle radii and space density,
animation, an exact-fraction picker and tiled printing.

The command-line companion whorlan-cli computes the same patterns without
a window, paints them into PNG, SVG or PDF files and sweeps both
separations over a grid for a surface plot.")

include(CPack)
