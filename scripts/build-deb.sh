#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
#
# Builds the Debian package solarit_<version>_amd64.deb into DIR (the
# current folder unless given), installing what the build needs first:
#
#   scripts/build-deb.sh [DIR]
#
# It builds only the game in build/ (the tests' build folder too) and packs
# it with CPack (cmake/Package.cmake): dependencies by dpkg-shlibdeps.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(cd "${1:-.}" && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target solarit -j"$(nproc)"
cpack -G DEB --config "$root/build/CPackConfig.cmake" -B "$out"
rm -rf "$out/_CPack_Packages"
ls "$out"/solarit_*_amd64.deb
