#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Builds the Windows game on Debian and writes
# build-windows/solarit-<version>-windows-x64.zip, the zip a player unpacks.
#
#   scripts/build-windows.sh            the game and the zip
#   scripts/build-windows.sh --tests    also the unit tests for Wine (ctest in build-windows/)
#
# It installs the Debian packages it needs (MinGW-w64, Wine, ...) with
# apt-get, builds SDL2 and its companions from the pinned source archives in
# $SOLARIT_DEPS (default ../shared/deps) once per machine
# (scripts/build-windows-deps.sh), and cross-compiles the game against them.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="g++-mingw-w64-x86-64-posix cmake make python3 gettext fonts-ipafont-gothic googletest
wine wine64 zip ccache"
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

targets="solarit zip"
[ "${1:-}" = "--tests" ] && targets="$targets solarit_tests platform_sdl_tests platform_fake_disk_tests"

deps=$(scripts/build-windows-deps.sh)
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLARIT_WINDOWS_DEPS="$deps" -DSOLARIT_WERROR="${SOLARIT_WERROR:-OFF}" >/dev/null
for target in $targets; do
    cmake --build build-windows --target "$target" -j"${SOLARIT_JOBS:-$(nproc)}"
done
ls -l build-windows/solarit-*-windows-x64.zip
