# The Debian package, made by CPack from the install rules: cpack -G DEB in the build folder,
# or scripts/package. Its dependencies on shared libraries are computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kaleidex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kaleidex developers")
set(CPACK_PACKAGE_CONTACT "The Kaleidex developers <developers@kaleidex.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "browse the type information of a GUI class library")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kaleidex.org/)
# The summary above is the first line; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kaleidex shows what the run-time type information of a GUI class library says
about its types: a sorted list of 190 types and a plain-text description of the
one picked, with a history, keyboard navigation and a find dialog.
.
kaleidex-describe prints the same descriptions without the window, or each
type's record as JSON, and tells which types use a type.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins, so no library link names them: the icon's SVG renderer.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
include(CPack)
