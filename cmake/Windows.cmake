# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# The Windows game, cross-built on Debian by MinGW-w64 (scripts/build-windows.sh):
# the same rooms and the same SDL backend, with the system files of
# src/platform/win/ in place of the Linux ones, linked statically against SDL2,
# its companions, tinygettext and the C++ runtime, so solarit.exe needs no DLL
# beside it. The libraries come from SOLARIT_WINDOWS_DEPS, the folder
# scripts/build-windows-deps.sh builds them into. The tests run under Wine
# (scripts/wine.sh, the emulator CTest puts before every test program).
#
# Included by CMakeLists.txt after the settings every build shares; the rest
# of CMakeLists.txt (the Linux platform, installation, fuzzing, benchmarks and
# the end-to-end tests under Xvfb) is Linux's.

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

# ---- the game ---------------------------------------------------------------
file(GLOB_RECURSE CORE_SOURCES CONFIGURE_DEPENDS
  ${SRC}/base/*.cpp ${SRC}/data/*.cpp ${SRC}/ui/*.cpp ${SRC}/cube/*.cpp
  ${SRC}/progress/*.cpp ${SRC}/offer/*.cpp ${SRC}/macro/*.cpp ${SRC}/screens/*.cpp
  ${SRC}/play/*.cpp ${SRC}/app/*.cpp)
list(FILTER CORE_SOURCES EXCLUDE REGEX ".*/app/メイン\\.cpp$")
add_library(solarit_core STATIC ${CORE_SOURCES})
target_include_directories(solarit_core PUBLIC ${SRC})
# The catalogues live beside the program (locale/), found first.
target_compile_definitions(solarit_core PRIVATE SOLARIT_LOCALE_FROM_PROGRAM="locale")

set(VERSION_HEADER ${CMAKE_BINARY_DIR}/generated/solarit_version.h)
add_custom_target(solarit_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${VERSION_HEADER}
    -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/Version.cmake
  BYPRODUCTS ${VERSION_HEADER} VERBATIM)
add_dependencies(solarit_core solarit_version)
target_include_directories(solarit_core PRIVATE ${CMAKE_BINARY_DIR}/generated)

# The icon, the version and a manifest: the game runs as the user who
# starts it (no elevation, no file virtualisation) on the Windows versions it
# names.
enable_language(RC)
set(ICON ${CMAKE_BINARY_DIR}/generated/solarit.ico)
add_custom_command(OUTPUT ${ICON}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/windows_icon.py ${CMAKE_SOURCE_DIR}/share/solarit-icon-256.png ${ICON}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/windows_icon.py ${CMAKE_SOURCE_DIR}/share/solarit-icon-256.png VERBATIM)
string(REPLACE "." "," SOLARIT_VERSION_COMMAS "${PROJECT_VERSION}.0.0")
set(MANIFEST ${CMAKE_SOURCE_DIR}/share/windows/solarit.manifest)
configure_file(${CMAKE_SOURCE_DIR}/share/windows/solarit.rc.in ${CMAKE_BINARY_DIR}/generated/solarit.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/generated/solarit.rc PROPERTIES OBJECT_DEPENDS "${ICON};${MANIFEST}")

add_executable(solarit WIN32 ${SRC}/app/メイン.cpp ${CMAKE_BINARY_DIR}/generated/solarit.rc)
target_link_libraries(solarit PRIVATE solarit_core platform_sdl)
set_target_properties(solarit PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The Japanese gothic shipped beside the game, for systems without MS Gothic.
set(SOLARIT_FALLBACK_FONT /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf CACHE FILEPATH "IPA Gothic (Debian: fonts-ipafont-gothic)")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/fonts/ipag.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${SOLARIT_FALLBACK_FONT} ${CMAKE_BINARY_DIR}/fonts/ipag.ttf
  DEPENDS ${SOLARIT_FALLBACK_FONT} VERBATIM)
add_custom_target(fallback_font ALL DEPENDS ${CMAKE_BINARY_DIR}/fonts/ipag.ttf)

# ---- translations -----------------------------------------------------------
# The catalogue Linux builds (msgfmt), written back as the .po file
# tinygettext reads: both systems translate with exactly the same entries.
find_program(MSGFMT msgfmt REQUIRED)
find_program(MSGUNFMT msgunfmt REQUIRED)
function(solarit_windows_catalogue po folder target)
  set(mo ${CMAKE_BINARY_DIR}/catalogues/${target}.mo)
  set(out ${CMAKE_BINARY_DIR}/${folder}/LC_MESSAGES/solarit.po)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/catalogues ${CMAKE_BINARY_DIR}/${folder}/LC_MESSAGES
    COMMAND ${MSGFMT} ${ARGN} --output-file=${mo} ${po}
    COMMAND ${MSGUNFMT} --no-wrap --output-file=${out} ${mo}
    DEPENDS ${po} VERBATIM)
  set(CATALOGUE_FILE ${out} PARENT_SCOPE)
endfunction()
file(GLOB PO_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(CATALOGUES)
foreach(po ${PO_FILES})
  get_filename_component(language ${po} NAME_WE)
  solarit_windows_catalogue(${po} locale/${language} ${language} --check)
  list(APPEND CATALOGUES ${CATALOGUE_FILE})
endforeach()
add_custom_target(translations ALL DEPENDS ${CATALOGUES})
add_dependencies(solarit translations fallback_font)

# ---- the zip ---------------------------------------------------------------------
# build-windows/solarit-<version>-windows-x64.zip: what a player unpacks.
set(ZIP_NAME solarit-${PROJECT_VERSION}-windows-x64)
add_custom_target(zip
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
    -DDEPS_DIR=${SOLARIT_WINDOWS_DEPS} -DNAME=${ZIP_NAME} -DGAME=$<TARGET_FILE:solarit> -DSTRIP=${CMAKE_STRIP}
    -P ${CMAKE_SOURCE_DIR}/cmake/WindowsZip.cmake
  DEPENDS solarit translations fallback_font VERBATIM)

# ---- tests under Wine ---------------------------------------------------------------
enable_testing()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine.sh)
# Wine shows the machine's / as drive Z:, where the tests find the sources
# and the catalogues.
set(WINE_SOURCE_DIR "Z:${CMAKE_SOURCE_DIR}")
set(WINE_BINARY_DIR "Z:${CMAKE_BINARY_DIR}")

file(GLOB_RECURSE UNIT_TEST_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tests/support/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/base/*.cpp ${CMAKE_SOURCE_DIR}/tests/data/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/ui/*.cpp ${CMAKE_SOURCE_DIR}/tests/cube/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/progress/*.cpp ${CMAKE_SOURCE_DIR}/tests/offer/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/macro/*.cpp ${CMAKE_SOURCE_DIR}/tests/screens/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/play/*.cpp ${CMAKE_SOURCE_DIR}/tests/app/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/damage/*.cpp)
# Files in memory are Linux's (see above).
list(REMOVE_ITEM UNIT_TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/data/MemoryFilesTest.cpp)
add_executable(solarit_tests ${UNIT_TEST_SOURCES})
target_include_directories(solarit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(solarit_tests PRIVATE -fexec-charset=UTF-8)
target_compile_definitions(solarit_tests PRIVATE SOLARIT_SOURCE_DIR="${WINE_SOURCE_DIR}"
  SOLARIT_LOCALE_DIR="${WINE_BINARY_DIR}/locale" SOLARIT_TEST_LOCALE_DIR="${WINE_BINARY_DIR}/test-locale")
target_link_libraries(solarit_tests PRIVATE solarit_core platform_fake GTest::gtest_main)
solarit_windows_catalogue(${CMAKE_SOURCE_DIR}/tests/base/test-catalogue.po test-locale/xx test-catalogue)
add_custom_target(test_translations DEPENDS ${CATALOGUE_FILE})
add_dependencies(solarit_tests translations test_translations)

# The real backend: the tests Linux runs on it, but for the Linux facilities,
# and the Windows backend's own.
file(GLOB PLATFORM_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/windows/*.cpp)
list(REMOVE_ITEM PLATFORM_TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/platform/SystemTest.cpp)
add_executable(platform_sdl_tests ${PLATFORM_TEST_SOURCES})
target_include_directories(platform_sdl_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(platform_sdl_tests PRIVATE SOLARIT_SOURCE_DIR="${WINE_SOURCE_DIR}")
target_link_libraries(platform_sdl_tests PRIVATE platform_sdl GTest::gtest_main)
# The partner offer's installer in the tests (and in the end-to-end test of the offer).
add_executable(solarit_test_installer ${CMAKE_SOURCE_DIR}/tests/platform/windows/installer/test_installer.cpp)
add_dependencies(platform_sdl_tests fallback_font solarit_test_installer)

# Each suite runs as one program: a Wine process takes a while to start.
# Wine reads this machine's (UTF-8) file names by LC_CTYPE, which the game
# never reads: under a C locale, or one not generated here, it would find no
# file with a Japanese name.
set(WINE_FILE_NAMES "LC_CTYPE=C.UTF-8")
add_test(NAME windows.unit COMMAND solarit_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(windows.unit PROPERTIES ENVIRONMENT "${WINE_FILE_NAMES}")
add_test(NAME windows.platform COMMAND platform_sdl_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(windows.platform PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;${WINE_FILE_NAMES}")
# The draw-log transcripts again with the game's translation started under a
# C or a Japanese locale, the English catalogue beside it: not a byte may
# change (as on Linux).
foreach(locale C ja_JP.UTF-8)
  if(locale STREQUAL "ja_JP.UTF-8")
    set(language "")
  else()
    set(language "en")
  endif()
  add_test(NAME windows.transcripts_unchanged.${locale}
    COMMAND solarit_tests --gtest_filter=-Translation*:EnglishFit*
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(windows.transcripts_unchanged.${locale} PROPERTIES
    ENVIRONMENT "SOLARIT_TEST_START_TRANSLATION=1;LANG=${locale};LC_ALL=;LC_MESSAGES=;LANGUAGE=${language};${WINE_FILE_NAMES}")
endforeach()
