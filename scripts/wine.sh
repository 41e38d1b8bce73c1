#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine, the 64-bit loader of Debian's wine64:
#
#   scripts/wine.sh PROGRAM.exe [ARGUMENT]...     (CTest's emulator for the Windows tests)
#   scripts/wine.sh --new-prefix DIR              makes DIR a fresh Wine prefix, and exits
#
# A program runs in the prefix WINEPREFIX names or, without one, in a fresh
# prefix made for the run and removed after it. A fresh prefix is a copy of a
# prepared one kept per Wine version in
# ${XDG_CACHE_HOME:-$HOME/.cache}/solarit/wine/<version>, since a new prefix's
# first start takes half a minute or more: the libraries are linked from it
# (Wine never writes them), everything else is copied. Wine's own messages are
# off (WINEDEBUG=-all) unless WINEDEBUG asks for them. The exit status is the
# program's.
set -eu

WINE64=/usr/lib/wine/wine64
[ -x "$WINE64" ] || { echo "wine.sh: no $WINE64 (Debian package wine64)" >&2; exit 127; }
export WINEDEBUG="${WINEDEBUG:--all}"
# No menu entries or file associations of Wine's on the host.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-winemenubuilder.exe=d}"

prepared() {
    version=$("$WINE64" --version | tr -c 'A-Za-z0-9.\n-' _)
    cache=${XDG_CACHE_HOME:-$HOME/.cache}
    case "$cache" in /*) ;; *) cache=$HOME/.cache ;; esac
    root=$cache/solarit/wine
    ready=$root/$version
    if [ ! -f "$ready/.complete" ]; then
        mkdir -p "$root"
        (
            flock 9
            if [ ! -f "$ready/.complete" ]; then
                partial=$root/.$version.partial
                rm -rf "$partial"
                WINEPREFIX=$partial "$WINE64" wineboot --init >/dev/null 2>&1 || true
                WINEPREFIX=$partial /usr/lib/wine/wineserver -w
                [ -f "$partial/system.reg" ] || { echo "wine.sh: wineboot made no prefix" >&2; exit 1; }
                rm -f "$partial/wineserver"
                date >"$partial/.complete"
                mv -T "$partial" "$ready"
            fi
        ) 9>"$root/.lock"
    fi
    echo "$ready"
}

new_prefix() {
    from=$(prepared)
    mkdir -p "$1"
    cp -al "$from/." "$1/"
    rm -f "$1/.complete"
    # Copies of everything but the libraries and programs, so the prepared
    # prefix never changes.
    find "$1" -type f ! \( -name '*.dll' -o -name '*.exe' -o -name '*.nls' -o -name '*.sys' -o -name '*.drv' \
        -o -name '*.ocx' -o -name '*.cpl' -o -name '*.acm' -o -name '*.tlb' -o -name '*.ds' -o -name '*.ax' \
        -o -name '*.com' -o -name '*.msstyles' -o -name '*.icm' \) \
        -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +
}

if [ "${1:-}" = "--new-prefix" ]; then
    new_prefix "$2"
    exit 0
fi

if [ -n "${WINEPREFIX:-}" ]; then
    exec "$WINE64" "$@"
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/solarit-wine.XXXXXX")
trap 'WINEPREFIX=$scratch/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT INT TERM
new_prefix "$scratch/prefix"
export WINEPREFIX="$scratch/prefix"
status=0
"$WINE64" "$@" || status=$?
exit $status
