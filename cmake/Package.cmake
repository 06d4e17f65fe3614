# `cmake --build <build> --target package` (or `cpack` in the build folder) makes the Debian
# package <build>/sunnybeads_<version>_<arch>.deb from the install rules: the layout of
# Install.cmake under /usr. Its dependencies are the packages of the shared libraries the
# program links, as dpkg-shlibdeps finds them, and the DejaVu faces: the program asks
# fontconfig for "DejaVu Sans" and refuses other families.

# The shipped program gets the hardening Debian builds its packages with, in optimised builds:
# checked libc calls and an offset table made read-only once bound at start. Sanitizer builds
# leave it out, as fortified calls would go past the sanitizers' own checks; the build's tools
# are not shipped and keep their flags.
if(NOT SUNNYBEADS_SANITIZE AND NOT SUNNYBEADS_FUZZ)
  foreach(shipped IN ITEMS platform_wince platform_displaykit platform_soundkit
      platform_sevenzip lumakit gamelib sunnybeads_game sunnybeads)
    target_compile_definitions(${shipped}
      PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  endforeach()
  target_link_options(sunnybeads PRIVATE LINKER:-z,relro LINKER:-z,now)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sunnybeads)
set(CPACK_PACKAGE_VENDOR Fablemill)
set(CPACK_PACKAGE_CONTACT "Fablemill <sunnybeads@fablemill.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Colour-bead puzzle: move beads into lines of one colour")
# Each line stays short enough for the control file; CPack indents them.
set(CPACK_PACKAGE_DESCRIPTION
  "Pick a bead on the board, pick an empty cell, and the bead rolls there along a
free path. A row or a column of beads of one colour, four or five long as the
level asks, vanishes and scores; on the block levels solid blocks of one colour
do. Every move brings new beads onto the board, and the game is over when the
board is full.

The Journey plays the levels one after another, each with a goal: points to
earn or a time bar to fill. The Arcade game plays any level reached so far,
without a goal, until the board is full.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
