# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Installs the launcher <prefix>/<bindir>/solarit and the desktop entry,
# with the installed paths written into them (run by `cmake --install`).
function(solarit_installed_path variable folder)
  if(IS_ABSOLUTE "${folder}")
    set(${variable} "${folder}" PARENT_SCOPE)
  else()
    set(${variable} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
  endif()
endfunction()

solarit_installed_path(bindir "${SOLARIT_BINDIR}")
solarit_installed_path(libexecdir "${SOLARIT_LIBEXECDIR}")
solarit_installed_path(datadir "${SOLARIT_DATADIR}")
set(launcher "${bindir}/solarit")

# One sh word: single quotes, each ' written as '\''.
function(solarit_sh_word variable text)
  string(REPLACE "'" "'\\''" text "${text}")
  set(${variable} "'${text}'" PARENT_SCOPE)
endfunction()
solarit_sh_word(SOLARIT_SHIPPED_SH "${datadir}/solarit")
solarit_sh_word(SOLARIT_GAME_SH "${libexecdir}/solarit/solarit")

# One quoted argument of a desktop entry's Exec key: \ " ` $ escaped inside
# the quotes, then every \ doubled again because the value is a string;
# % doubled since it starts a field code.
set(exec "${launcher}")
string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
string(REPLACE "\"" "\\\\\"" exec "${exec}")
string(REPLACE "`" "\\\\`" exec "${exec}")
string(REPLACE "$" "\\\\$" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(SOLARIT_EXEC "\"${exec}\"")

set(staging "${SOLARIT_BINARY_DIR}/install-staging")
configure_file("${SOLARIT_SOURCE_DIR}/share/solarit.sh.in" "${staging}/solarit" @ONLY)
configure_file("${SOLARIT_SOURCE_DIR}/share/io.github.solarit.solarit.desktop.in"
  "${staging}/io.github.solarit.solarit.desktop" @ONLY)

file(INSTALL FILES "${staging}/solarit" DESTINATION "${bindir}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(INSTALL FILES "${staging}/io.github.solarit.solarit.desktop" DESTINATION "${datadir}/applications")
