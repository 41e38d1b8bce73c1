# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
#
# The Debian package, solarit_<version>_amd64.deb: the installation rules of
# Install.cmake under /usr, with its dependencies found by dpkg-shlibdeps.
#
#   cpack -G DEB --config build/CPackConfig.cmake     (or scripts/build-deb.sh)
#
# Also the files Debian wants in every installation: the copyright (from
# LICENSE), a changelog, and the manual page compressed.

set(SOLARIT_PACKAGE_MAINTAINER "The Solarit project <solarit@users.noreply.github.com>"
  CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

set(package_files ${CMAKE_BINARY_DIR}/package)

# The copyright in Debian's machine-readable form, the MIT text from LICENSE.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\nCopyright \\(c\\) [^\n]*\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n$" "" licence "${licence}")
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence " ${licence}")
file(CONFIGURE OUTPUT ${package_files}/copyright CONTENT "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: solarit
Upstream-Contact: https://github.com/solarit/solarit/issues
Source: https://github.com/solarit/solarit
Comment: The libraries and fonts the game uses are listed, with their licences,
 in THIRD-PARTY.md of the sources.

Files: *
Copyright: 2026 The Solarit project
License: MIT
${licence}
")
configure_file(${CMAKE_SOURCE_DIR}/share/debian/changelog.in ${package_files}/changelog @ONLY)

# Compressed as Debian compresses them: the most, with no time stamp.
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT ${package_files}/changelog.gz ${package_files}/solarit.6.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${package_files}/changelog > ${package_files}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/share/solarit.6 > ${package_files}/solarit.6.gz
  DEPENDS ${package_files}/changelog ${CMAKE_SOURCE_DIR}/share/solarit.6 VERBATIM)
add_custom_target(package_files ALL DEPENDS ${package_files}/changelog.gz ${package_files}/solarit.6.gz)
add_dependencies(solarit package_files)

install(FILES ${package_files}/solarit.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${package_files}/copyright ${package_files}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solarit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Solarit project")
set(CPACK_PACKAGE_CONTACT "${SOLARIT_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian keeps the commands of games in /usr/games.
set(CPACK_CUSTOM_INSTALL_VARIABLES SOLARIT_LAUNCHER_DIR=games)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3x3x3 colour-cube puzzle with an undoable history and macros")
# The summary above comes first; an empty line parts paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ソラリット (Solarit) shows a colour cube as a flat net and two perspective
views: turn it layer by layer or as a whole with the keyboard, the mouse or a
gamepad until every face shows one colour.

Every move goes into a history that can be walked back and forth and cut,
and any run of it can be kept as a named macro and played again. Macros can
also be read from and copied as standard cube notation. Besides free play
there are a trial mode and a speed mode, with XP, levels, titles and
ready-made macros to win. The game speaks Japanese and English.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/solarit/solarit)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text is drawn in IPA Gothic, found through fontconfig: no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
