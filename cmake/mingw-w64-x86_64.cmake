# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the -posix
# compilers: std::thread and friends work, and it is GCC, so the game's
# Shift-JIS literals compile as they do on Linux).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SOLARIT_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SOLARIT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SOLARIT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${SOLARIT_MINGW}-windres)

# Libraries and headers only from the MinGW tree and the folders on
# CMAKE_PREFIX_PATH (the dependencies built for Windows), never the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${SOLARIT_MINGW} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
