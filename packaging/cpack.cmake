# The Debian package, made by `cpack -G DEB` in a configured and built tree (scripts/package does
# it all). Its Depends come from the libraries the program really links, found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME dravelock)
set(CPACK_PACKAGE_VENDOR "brackenwold game studio")
set(CPACK_PACKAGE_CONTACT "brackenwold game studio <games@brackenwold.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.brackenwold.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mine-clearing puzzle game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The text the game draws is set in DejaVu Sans Bold, found through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
# The summary above becomes its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[Uncover every safe cell of the board without touching a mine: a number
tells how many of a cell's eight neighbours hide one, and a right click
marks a cell. Three difficulties on a 29 x 15 board or a custom board of
up to 58 x 30 cells with up to 300 mines, seven cell sizes, best-time
tables for each difficulty, and the game in Dutch, English, French,
German, Italian, Polish and Spanish.]=])

include(CPack)
