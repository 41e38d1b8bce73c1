#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# The Windows game's tests, on Debian under Wine (run by .ci/run after the
# Linux tests, whose build/solarit the end-to-end tests compare with):
#   - the unit suite and the real backend's tests, cross-built and run under
#     Wine (ctest in build-windows/);
#   - the zip unpacked into a fresh folder and played under Wine and Xvfb;
#   - the recorded playthrough replayed headless by the Windows game, which
#     must leave the Linux game's save files byte for byte;
#   - the partner offer for real: the version, the registry and the shell.
# Prints how long each part took.
set -eu
cd "$(dirname "$0")/.."
START=$(date +%s)

scripts/build-windows.sh --tests
BUILT=$(date +%s)

# Xvfb, xdotool and the rest the end-to-end tests need, as for Linux.
scripts/setup.sh
[ -x build/solarit ] || { cmake -S . -B build >/dev/null && cmake --build build --target solarit -j"$(nproc)"; }

# One Wine prefix and one wineserver, kept alive (-p) for the whole ctest
# run: each test program then starts in a second instead of making a prefix
# and starting a server of its own.
wine_dir=$(mktemp -d "${TMPDIR:-/tmp}/solarit-wine-ctest.XXXXXX")
trap 'WINEPREFIX=$wine_dir/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$wine_dir"' EXIT INT TERM
scripts/wine.sh --new-prefix "$wine_dir/prefix"
WINEPREFIX=$wine_dir/prefix /usr/lib/wine/wineserver -p
# Wine's own services (winedevice.exe, ...) start with the prefix's first
# program and live as long as the server. Started here, they hold no test's
# output: otherwise the first test's would stay open, and CTest would wait
# for it until its timeout.
WINEPREFIX=$wine_dir/prefix WINEDEBUG=-all /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
(cd build-windows && WINEPREFIX=$wine_dir/prefix ctest --output-on-failure -j"$(nproc)")
WINEPREFIX=$wine_dir/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
UNIT=$(date +%s)

zip=$(ls build-windows/solarit-*-windows-x64.zip)
for test in tests/windows/test_*.py; do
    python3 "$test" --zip "$zip" --linux-game build/solarit --build build-windows --source .
done
END=$(date +%s)

echo "windows: built in $((BUILT - START)) s, unit tests $((UNIT - BUILT)) s, end to end $((END - UNIT)) s;" \
    "$((END - START)) s in all"
