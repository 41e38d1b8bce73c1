# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Stages and zips the Windows game (the zip target of cmake/Windows.cmake):
#   <NAME>/solarit.exe          stripped
#   <NAME>/data/, バンドルソフト/  the shipped files (cmake/InstallData.cmake leaves a player's out)
#   <NAME>/fonts/ipag.ttf       IPA Gothic, for systems without MS Gothic
#   <NAME>/locale/              the message catalogues
#   <NAME>/README.txt           for players, in Japanese and English
#   <NAME>/licences/            the licences of everything inside
foreach(variable SOURCE_DIR BINARY_DIR DEPS_DIR NAME GAME STRIP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "WindowsZip.cmake needs -D${variable}=...")
  endif()
endforeach()

set(stage ${BINARY_DIR}/zip/${NAME})
file(REMOVE_RECURSE ${BINARY_DIR}/zip)
file(MAKE_DIRECTORY ${stage}/licences)

execute_process(COMMAND ${STRIP} -o ${stage}/solarit.exe ${GAME} RESULT_VARIABLE stripped)
if(NOT stripped EQUAL 0)
  message(FATAL_ERROR "cannot strip ${GAME}")
endif()

set(SOLARIT_SOURCE_DIR ${SOURCE_DIR})
set(SOLARIT_DATADIR ${BINARY_DIR}/zip/shipped)
include(${SOURCE_DIR}/cmake/InstallData.cmake)
file(RENAME ${BINARY_DIR}/zip/shipped/solarit/data ${stage}/data)
file(RENAME ${BINARY_DIR}/zip/shipped/solarit/バンドルソフト ${stage}/バンドルソフト)
file(REMOVE_RECURSE ${BINARY_DIR}/zip/shipped)

file(COPY ${BINARY_DIR}/fonts ${BINARY_DIR}/locale DESTINATION ${stage})

configure_file(${SOURCE_DIR}/share/windows/README.txt ${stage}/README.txt COPYONLY)

file(GLOB game_licences ${SOURCE_DIR}/LICENSE* ${SOURCE_DIR}/COPYING*)
foreach(licence ${game_licences})
  get_filename_component(name ${licence} NAME_WE)
  configure_file(${licence} ${stage}/licences/solarit-${name}.txt COPYONLY)
endforeach()
file(GLOB library_licences ${DEPS_DIR}/licences/*)
file(COPY ${library_licences} DESTINATION ${stage}/licences)
configure_file(/usr/share/doc/fonts-ipafont-gothic/copyright ${stage}/licences/IPAfont.txt COPYONLY)
configure_file(/usr/share/doc/fonts-ipafont-gothic/Readme_IPAfont00303.txt ${stage}/licences/IPAfont-Readme.txt COPYONLY)
configure_file(/usr/share/doc/mingw-w64-x86-64-dev/copyright ${stage}/licences/mingw-w64-runtime.txt COPYONLY)

execute_process(COMMAND python3 ${SOURCE_DIR}/tools/windows_zip.py ${stage} ${BINARY_DIR}/${NAME}.zip
  RESULT_VARIABLE zipped)
if(NOT zipped EQUAL 0)
  message(FATAL_ERROR "cannot write ${BINARY_DIR}/${NAME}.zip")
endif()
message(STATUS "Wrote ${BINARY_DIR}/${NAME}.zip")
