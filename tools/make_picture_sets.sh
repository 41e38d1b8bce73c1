#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Draws every shipped cube picture in each look the settings offer (the
# standard or colour-blind palette, with or without symbols) with the game's
# own drawing: the award macro pictures (data/獲得マクロ画像<look>/N.bmp) and
# the speed goal pictures (data/image/クリアイメージLV<g><look>.png).
# Run from the repository root after building solarit_cube_pictures.
set -eu
tool=build/solarit_cube_pictures
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for look in "" "_見分けやすい" "_記号" "_見分けやすい_記号"; do
    options=""
    case "$look" in *見分けやすい*) options="$options --colour-blind" ;; esac
    case "$look" in *記号*) options="$options --symbols" ;; esac
    # shellcheck disable=SC2086
    "$tool" $options award data/獲得操作マクロ.csv "data/獲得マクロ画像$look/"
    for g in 1 2 3 4 5 6 7; do
        # shellcheck disable=SC2086
        "$tool" $options goal "$g" "$tmp/g$g.bmp"
        convert "$tmp/g$g.bmp" "data/image/クリアイメージLV$g$look.png"
    done
done
