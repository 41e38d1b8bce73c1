# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Writes the game's version header: the project version and, in a git
# checkout, what `git describe` says of it. Run at every build; the header is
# only replaced when its text changes.
#
#   cmake -DSOURCE_DIR=... -DOUTPUT=.../solarit_version.h -DVERSION=1.04 -P cmake/Version.cmake
set(text "${VERSION}")
find_program(GIT_PROGRAM git)
if(GIT_PROGRAM AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_PROGRAM}" -C "${SOURCE_DIR}" describe --tags --always --dirty
    OUTPUT_VARIABLE described RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND described)
    set(text "${VERSION} (${described})")
  endif()
endif()
file(WRITE "${OUTPUT}.new" "// Written by cmake/Version.cmake.\n#pragma once\n#define SOLARIT_VERSION \"${text}\"\n")
execute_process(COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${OUTPUT}.new" "${OUTPUT}")
file(REMOVE "${OUTPUT}.new")
