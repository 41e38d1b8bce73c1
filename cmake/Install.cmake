# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Installation rules: the game, its shipped data, a launcher, a desktop entry and an icon.
#
#   cmake --install build --prefix P
#
#   P/libexec/solarit/solarit                      the game
#   P/share/solarit/data, P/share/solarit/バンドルソフト   what it ships with (never a player's saves)
#   P/bin/solarit                                  the launcher: plays in the player's own folder
#                                                  (the Debian package: /usr/games/solarit)
#   P/share/applications/io.github.solarit.solarit.desktop   (named as the AppStream id)
#   P/share/icons/hicolor/256x256/apps/solarit.png
#   P/share/man/man6/solarit.6.gz                  the manual page (Package.cmake)
#   P/share/doc/solarit/copyright, changelog.gz    as Debian keeps them (Package.cmake)
#   P/share/metainfo/io.github.solarit.solarit.metainfo.xml   AppStream metadata
#   P/share/locale/<language>/LC_MESSAGES/solarit.mo   the translations
include(GNUInstallDirs)

install(TARGETS solarit RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/solarit)
# The game finds these from its own folder (SOLARIT_LOCALE_FROM_PROGRAM).
install(DIRECTORY ${CMAKE_BINARY_DIR}/locale/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR})
install(FILES ${CMAKE_SOURCE_DIR}/share/solarit-icon-256.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME solarit.png)
install(FILES ${CMAKE_SOURCE_DIR}/share/io.github.solarit.solarit.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The data, launcher and desktop entry are chosen and filled in at install
# time: files may have been added since configuring, and --prefix may name
# another prefix than the configured one.
# A package may put the launcher elsewhere (Debian's games: /usr/games).
install(CODE "
  set(SOLARIT_SOURCE_DIR [==[${CMAKE_SOURCE_DIR}]==])
  set(SOLARIT_BINARY_DIR [==[${CMAKE_BINARY_DIR}]==])
  if(NOT DEFINED SOLARIT_LAUNCHER_DIR)
    set(SOLARIT_LAUNCHER_DIR [==[${CMAKE_INSTALL_BINDIR}]==])
  endif()
  set(SOLARIT_BINDIR \${SOLARIT_LAUNCHER_DIR})
  set(SOLARIT_LIBEXECDIR [==[${CMAKE_INSTALL_LIBEXECDIR}]==])
  set(SOLARIT_DATADIR [==[${CMAKE_INSTALL_DATADIR}]==])
")
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallData.cmake)
install(SCRIPT ${CMAKE_SOURCE_DIR}/cmake/InstallLauncher.cmake)
