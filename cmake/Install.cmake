# `cmake --install <build> [--prefix P]` lays the game out as Debian lays out its games, under
# any prefix (/usr for the package, /usr/local by default):
#   P/lib/games/sunnybeads/sunnybeads, game.dat     the program folder: the game reads its data
#                                                   beside the executable
#   P/games/sunnybeads -> ../lib/games/sunnybeads/sunnybeads    the command
#   P/share/applications/com.fablemill.sunnybeads.desktop
#   P/share/icons/hicolor/<N>x<N>/apps/com.fablemill.sunnybeads.png, and scalable/ the SVG
#   P/share/metainfo/com.fablemill.sunnybeads.metainfo.xml    what software centres list
#   P/share/doc/sunnybeads/README.md, copyright
#   P/share/doc/sunnybeads/changelog.gz                      the releases, as Debian keeps them
#   P/share/man/man6/sunnybeads.6.gz
include(GNUInstallDirs)

# Folders the install makes are rwxr-xr-x whatever the umask, so a package made from the
# staged tree has the permissions the system's own folders have.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian's games layout: games' commands in games/, their program folders in lib/games/. Not
# CMAKE_INSTALL_LIBDIR: the program folder holds no libraries, so it stays lib/games/ on every
# architecture instead of moving to lib64/ or a multiarch folder.
set(SUNNYBEADS_COMMAND_DIR games)
set(SUNNYBEADS_PROGRAM_DIR lib/games/sunnybeads)

install(TARGETS sunnybeads RUNTIME DESTINATION "${SUNNYBEADS_PROGRAM_DIR}")
install(FILES "${CMAKE_BINARY_DIR}/game.dat" DESTINATION "${SUNNYBEADS_PROGRAM_DIR}")
# A stripping install (`cmake --install --strip`, and the package) also drops the compiler's
# .comment notes, as Debian strips its programs.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SUNNYBEADS_PROGRAM_DIR}/sunnybeads\"
      RESULT_VARIABLE comment_stripped)
    if(NOT comment_stripped EQUAL 0)
      message(FATAL_ERROR \"cannot strip the .comment section of the program\")
    endif()
  endif()")

# The command is a relative link, so the tree still works when it is staged with DESTDIR or
# moved as a whole. The kernel resolves it for /proc/self/exe, so the program folder stays the
# one holding game.dat.
file(RELATIVE_PATH program_from_command "/${SUNNYBEADS_COMMAND_DIR}"
  "/${SUNNYBEADS_PROGRAM_DIR}/sunnybeads")
set(command_link "${CMAKE_BINARY_DIR}/install-links/sunnybeads")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/install-links")
file(CREATE_LINK "${program_from_command}" "${command_link}" SYMBOLIC)
install(FILES "${command_link}" DESTINATION "${SUNNYBEADS_COMMAND_DIR}")

# The desktop entry and the icons are named by the AppStream id, as the metadata names them.
install(FILES dist/com.fablemill.sunnybeads.desktop
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
# The icon-theme tree that tools/icon draws.
install(DIRECTORY "${CMAKE_BINARY_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES README.md dist/copyright DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/sunnybeads")
install(FILES dist/com.fablemill.sunnybeads.metainfo.xml
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The manual page and the changelog are installed compressed, as man and Debian's tools look
# for them; -n keeps the build's time out of the file, so the same text gives the same bytes.
find_program(SUNNYBEADS_GZIP gzip REQUIRED)
function(sunnybeads_install_gzipped source destination)
  get_filename_component(name "${source}" NAME)
  set(copy "${CMAKE_BINARY_DIR}/gzipped/${name}")
  add_custom_command(OUTPUT "${copy}.gz"
    COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_CURRENT_SOURCE_DIR}/${source}" "${copy}"
    COMMAND "${SUNNYBEADS_GZIP}" -9nf "${copy}"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${source}"
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target("gzipped_${name}" ALL DEPENDS "${copy}.gz")
  install(FILES "${copy}.gz" DESTINATION "${destination}")
endfunction()
sunnybeads_install_gzipped(dist/sunnybeads.6 "${CMAKE_INSTALL_MANDIR}/man6")
sunnybeads_install_gzipped(dist/changelog "${CMAKE_INSTALL_DATADIR}/doc/sunnybeads")
