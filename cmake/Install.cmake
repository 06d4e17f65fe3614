# `cmake --install <build> [--prefix P]` lays the game out the way Linux games are installed:
#   P/lib/sunnybeads/sunnybeads, game.dat           the program folder: the game reads its data
#                                                   beside the executable
#   P/bin/sunnybeads -> ../lib/sunnybeads/sunnybeads
#   P/share/applications/sunnybeads.desktop
#   P/share/icons/hicolor/<N>x<N>/apps/sunnybeads.png
#   P/share/doc/sunnybeads/README.md
include(GNUInstallDirs)

# Not CMAKE_INSTALL_LIBDIR: the program folder holds no libraries, so it stays lib/ on every
# architecture instead of moving to lib64/ or a multiarch folder.
set(SUNNYBEADS_PROGRAM_DIR lib/sunnybeads)

install(TARGETS sunnybeads RUNTIME DESTINATION "${SUNNYBEADS_PROGRAM_DIR}")
install(FILES "${CMAKE_BINARY_DIR}/game.dat" DESTINATION "${SUNNYBEADS_PROGRAM_DIR}")

# The command on the PATH is a relative link, so the tree still works when it is staged with
# DESTDIR or moved as a whole. The kernel resolves it for /proc/self/exe, so the program folder
# stays the one holding game.dat.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR must be relative to the prefix")
endif()
file(RELATIVE_PATH program_from_bin "/${CMAKE_INSTALL_BINDIR}"
  "/${SUNNYBEADS_PROGRAM_DIR}/sunnybeads")
set(command_link "${CMAKE_BINARY_DIR}/install-links/sunnybeads")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/install-links")
file(CREATE_LINK "${program_from_bin}" "${command_link}" SYMBOLIC)
install(FILES "${command_link}" DESTINATION "${CMAKE_INSTALL_BINDIR}")

install(FILES dist/sunnybeads.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The icon-theme tree that tools/icon draws.
install(DIRECTORY "${CMAKE_BINARY_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES README.md DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/sunnybeads")
