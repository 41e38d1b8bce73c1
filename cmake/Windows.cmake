# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# The Windows game (scripts/build-windows.sh), once its platform
# (cmake/WindowsPlatform.cmake) and the rooms are built as on Linux: the
# executable with its icon and manifest, the catalogues tinygettext reads,
# the zip, and the tests under Wine (scripts/wine.sh, the emulator CTest puts
# before every test program).
#
# The rest of CMakeLists.txt (installation, fuzzing, benchmarks, the link
# checks and the end-to-end tests under Xvfb) is Linux's.

# ---- the game ---------------------------------------------------------------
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
target_link_libraries(solarit PRIVATE solarit_app platform_sdl)
set_target_properties(solarit PROPERTIES SOLARIT_PLATFORM platform_sdl)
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

set(TEST_DEFINITIONS SOLARIT_SOURCE_DIR="${WINE_SOURCE_DIR}"
  SOLARIT_LOCALE_DIR="${WINE_BINARY_DIR}/locale" SOLARIT_TEST_LOCALE_DIR="${WINE_BINARY_DIR}/test-locale")
include(cmake/UnitTests.cmake)
# Files in memory are Linux's (src/platform/win/fake/win_memory_files.cpp).
get_target_property(data_sources solarit_data_tests SOURCES)
list(REMOVE_ITEM data_sources ${CMAKE_SOURCE_DIR}/tests/data/MemoryFilesTest.cpp)
set_target_properties(solarit_data_tests PROPERTIES SOURCES "${data_sources}")
solarit_windows_catalogue(${CMAKE_SOURCE_DIR}/tests/base/test-catalogue.po test-locale/xx test-catalogue)
add_custom_target(test_translations DEPENDS ${CATALOGUE_FILE})

# The real backend: the tests Linux runs on it, but for the Linux facilities,
# the Windows backend's own, and the platform cases every backend passes; the
# same cases on the test backend with its files on the disk (files in memory
# are Linux's).
set(CONTRACT ${CMAKE_SOURCE_DIR}/tests/platform/contract)
file(GLOB PLATFORM_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/platform/*.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/windows/*.cpp)
list(REMOVE_ITEM PLATFORM_TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/platform/SystemTest.cpp)
add_executable(platform_sdl_tests ${PLATFORM_TEST_SOURCES} ${CONTRACT}/PlatformContractTest.cpp ${CONTRACT}/SdlBackend.cpp)
target_include_directories(platform_sdl_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(platform_sdl_tests PRIVATE SOLARIT_SOURCE_DIR="${WINE_SOURCE_DIR}")
target_link_libraries(platform_sdl_tests PRIVATE platform_sdl GTest::gtest_main)
add_executable(platform_fake_disk_tests ${CONTRACT}/PlatformContractTest.cpp ${CONTRACT}/FakeBackend.cpp)
target_include_directories(platform_fake_disk_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(platform_fake_disk_tests PRIVATE platform_fake GTest::gtest_main)
# The partner offer's installer in the tests (and in the end-to-end test of the offer).
add_executable(solarit_test_installer ${CMAKE_SOURCE_DIR}/tests/platform/windows/installer/test_installer.cpp)
add_dependencies(platform_sdl_tests fallback_font solarit_test_installer)

# Each program is one test, one Wine start: a Wine process takes a second or
# more to start, which thousands of tests one by one would pay each.
# Wine reads this machine's (UTF-8) file names by LC_CTYPE, which the game
# never reads: under a C locale, or one not generated here, it would find no
# file with a Japanese name.
set(WINE_FILE_NAMES "LC_CTYPE=C.UTF-8")
set(UNIT_TEST_FILES)
foreach(program ${UNIT_TEST_PROGRAMS})
  string(REGEX REPLACE "^solarit_(.*)_tests$" "\\1" room ${program})
  add_test(NAME windows.unit.${room} COMMAND ${program} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(windows.unit.${room} PROPERTIES ENVIRONMENT "${WINE_FILE_NAMES}")
  list(APPEND UNIT_TEST_FILES $<TARGET_FILE:${program}>)
endforeach()
add_test(NAME windows.platform COMMAND platform_sdl_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(windows.platform PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;${WINE_FILE_NAMES}")
add_test(NAME windows.fake_disk COMMAND platform_fake_disk_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(windows.fake_disk PROPERTIES ENVIRONMENT "${WINE_FILE_NAMES}")
# The draw-log transcripts again with the game's translation started under a
# C or a Japanese locale, the English catalogue beside it: not a byte may
# change (as on Linux). The damaged-file cases (Damaged*) are left out of
# these two runs: each copies the data folder, which under Wine makes them
# most of the time of a run; they run once in the unit run above, and both
# locales on Linux.
list(JOIN UNIT_TEST_FILES "|" UNIT_TEST_FILES)
foreach(locale C ja_JP.UTF-8)
  if(locale STREQUAL "ja_JP.UTF-8")
    set(language "")
  else()
    set(language "en")
  endif()
  add_test(NAME windows.transcripts_unchanged.${locale}
    COMMAND ${CMAKE_COMMAND} "-DPROGRAMS=${UNIT_TEST_FILES}" "-DARGUMENTS=--gtest_filter=-Translation*:EnglishFit*:Damaged*"
      "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" -P ${CMAKE_SOURCE_DIR}/cmake/RunEach.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(windows.transcripts_unchanged.${locale} PROPERTIES
    ENVIRONMENT "SOLARIT_TEST_START_TRANSLATION=1;LANG=${locale};LC_ALL=;LC_MESSAGES=;LANGUAGE=${language};${WINE_FILE_NAMES}")
endforeach()
