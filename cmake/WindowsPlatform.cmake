# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# The Windows game's platform, cross-built on Debian by MinGW-w64
# (scripts/build-windows.sh): the same SDL backend, with the system files of
# src/platform/win/ in place of the Linux ones, linked statically against SDL2,
# its companions, tinygettext and the C++ runtime, so solarit.exe needs no DLL
# beside it. The libraries come from SOLARIT_WINDOWS_DEPS, the folder
# scripts/build-windows-deps.sh builds them into.
#
# Included by CMakeLists.txt in place of the Linux platform; the rooms above
# it are built as on Linux, then cmake/Windows.cmake makes the game, its zip
# and its tests under Wine.

set(SOLARIT_WINDOWS_DEPS "" CACHE PATH "The libraries built for Windows (the folder scripts/build-windows-deps.sh prints)")
if(NOT EXISTS "${SOLARIT_WINDOWS_DEPS}/.complete")
  message(FATAL_ERROR "SOLARIT_WINDOWS_DEPS names no finished build of the Windows libraries: '${SOLARIT_WINDOWS_DEPS}' "
    "(scripts/build-windows.sh builds them and passes the folder)")
endif()
list(APPEND CMAKE_PREFIX_PATH "${SOLARIT_WINDOWS_DEPS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${SOLARIT_WINDOWS_DEPS}")

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image's package file asks for libpng whenever PNG is on, though the
# reader built in (stb_image) needs none: an empty stand-in answers it.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(GTest CONFIG REQUIRED)
add_library(solarit_tinygettext STATIC IMPORTED)
set_target_properties(solarit_tinygettext PROPERTIES
  IMPORTED_LOCATION "${SOLARIT_WINDOWS_DEPS}/lib/libtinygettext.a"
  INTERFACE_INCLUDE_DIRECTORIES "${SOLARIT_WINDOWS_DEPS}/include"
  INTERFACE_COMPILE_DEFINITIONS TINYGETTEXT_WITH_SDL  # its iconv is SDL's
  INTERFACE_LINK_LIBRARIES SDL2::SDL2-static)

# Windows 7 and later, as the partner offer's list of versions. M_PI and its
# kin, which glibc gives C++ anyway.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 _USE_MATH_DEFINES)
# libgcc, libstdc++ and winpthread inside the executables.
add_link_options(-static)

# ---- platform layer ----------------------------------------------------------
# The Linux files these stand in for: files, text conversion, the program's
# folder and the catalogue (common/); the command line's folders and desktop
# language, the system's log, the fonts and the offer's facilities (sdl/);
# files in memory, made of glibc's cookie streams (fake/).
set(LINUX_ONLY
  ${SRC}/platform/common/files.cpp ${SRC}/platform/common/encoding.cpp ${SRC}/platform/common/program.cpp
  ${SRC}/platform/common/catalogue.cpp
  ${SRC}/platform/sdl/sdl_system.cpp ${SRC}/platform/sdl/sdl_report_linux.cpp ${SRC}/platform/sdl/sdl_fontconfig.cpp
  ${SRC}/platform/sdl/sdl_windows_facilities.cpp
  ${SRC}/platform/fake/memory_files.cpp)

function(solarit_platform_sources variable)
  file(GLOB sources CONFIGURE_DEPENDS ${ARGN})
  list(REMOVE_ITEM sources ${LINUX_ONLY})
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

solarit_platform_sources(PLATFORM_COMMON_SOURCES ${SRC}/platform/common/*.cpp ${SRC}/platform/win/common/*.cpp)
add_library(platform_common STATIC ${PLATFORM_COMMON_SOURCES})
target_include_directories(platform_common PUBLIC ${SRC})
target_link_libraries(platform_common PUBLIC solarit_tinygettext)

solarit_platform_sources(PLATFORM_FAKE_SOURCES ${SRC}/platform/fake/*.cpp ${SRC}/platform/win/fake/*.cpp)
add_library(platform_fake STATIC ${PLATFORM_FAKE_SOURCES})
target_link_libraries(platform_fake PUBLIC platform_common)

solarit_platform_sources(PLATFORM_SDL_SOURCES ${SRC}/platform/sdl/*.cpp ${SRC}/platform/win/sdl/*.cpp)
add_library(platform_sdl STATIC ${PLATFORM_SDL_SOURCES})
target_link_libraries(platform_sdl PUBLIC platform_common
  SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static
  dwrite ole32 shell32 advapi32)
target_compile_options(platform_sdl PRIVATE -O3)
