#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Installs every Debian package the game, its tests and tools need, when missing.
set -eu

PACKAGES="g++ cmake make pkg-config python3
libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libfontconfig-dev fonts-ipafont-gothic
libgtest-dev libbenchmark-dev
xvfb xdotool imagemagick python3-xlib x11-utils evilwm
ccache afl++ desktop-file-utils appstream gettext clang-format
dpkg-dev lintian"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
