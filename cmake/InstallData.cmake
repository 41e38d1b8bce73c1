# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Installs the game's shipped files from SOLARIT_SOURCE_DIR (data/ and
# バンドルソフト/) into <prefix>/<SOLARIT_DATADIR>/solarit, leaving out the
# files a player's game writes there (the names .gitignore lists), so a
# source tree someone has played in installs as cleanly as a fresh clone.
#
# Run by `cmake --install`; also on its own:
#   cmake -DSOLARIT_SOURCE_DIR=SRC -DCMAKE_INSTALL_PREFIX=P -P cmake/InstallData.cmake
if(NOT DEFINED SOLARIT_DATADIR)
  set(SOLARIT_DATADIR share)
endif()

set(player_files
  "^data/キューブの状態\\.csv$"
  "^data/操作履歴\\.csv$"
  "^data/操作マクロ\\.csv$"
  "^data/操作マクロ\\.csv\\."
  "^data/マクロ画像/"
  "^data/トライアルモード情報リスト\\.csv$"
  "^data/スピードモード情報リスト\\.csv$"
  "^data/プレイヤー情報\\.csv$"
  "^data/設定\\.ini$"
  "^バンドルソフト/バンドルソフト確認結果\\.txt$"
  "\\.tmp$")  # a save cut short before its rename

if(IS_ABSOLUTE "${SOLARIT_DATADIR}")
  set(destination "${SOLARIT_DATADIR}/solarit")
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/${SOLARIT_DATADIR}/solarit")
endif()

foreach(folder data バンドルソフト)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOLARIT_SOURCE_DIR}"
    "${SOLARIT_SOURCE_DIR}/${folder}/*")
  list(SORT files)
  foreach(file IN LISTS files)
    set(shipped TRUE)
    foreach(pattern IN LISTS player_files)
      if(file MATCHES "${pattern}")
        set(shipped FALSE)
      endif()
    endforeach()
    if(shipped)
      get_filename_component(subfolder "${file}" DIRECTORY)
      file(INSTALL FILES "${SOLARIT_SOURCE_DIR}/${file}" DESTINATION "${destination}/${subfolder}"
        USE_SOURCE_PERMISSIONS)
    endif()
  endforeach()
endforeach()
