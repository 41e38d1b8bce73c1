#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Builds the libraries the Windows game links, as static libraries for
# x86_64 MinGW-w64, from the pinned source archives in $SOLARIT_DEPS (default
# ../shared/deps beside the clone; its SHA256SUMS names each archive's hash):
# SDL2, SDL2_ttf with FreeType (no HarfBuzz), SDL2_image (its own PNG reader),
# SDL2_mixer (WAV, and OGG by its built-in reader), tinygettext, and
# GoogleTest from Debian's googletest sources for the tests.
#
# They are built once per machine into
#   ${XDG_CACHE_HOME:-$HOME/.cache}/solarit/windows-deps/<key>
# where the key hashes the archives, the toolchain file, this script and the
# compilers' versions, so a change to any of them builds afresh. The folder
# is filled under another name and renamed into place when complete: a build
# cut short never leaves a cache that looks finished.
#
# Prints the folder (the prefix to build the game against) on standard output.
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$here/cmake/mingw-w64-x86_64.cmake
deps=${SOLARIT_DEPS:-$here/../shared/deps}
jobs=${SOLARIT_JOBS:-$(nproc)}

[ -d "$deps" ] || { echo "build-windows-deps: no source archives in $deps (set SOLARIT_DEPS)" >&2; exit 1; }
deps=$(cd "$deps" && pwd)

SDL=SDL2-2.32.10
TTF=SDL2_ttf-2.24.0+freetype-2.13.2
TTF_DIR=SDL2_ttf-2.24.0
IMAGE=SDL2_image-2.8.12
MIXER=SDL2_mixer-2.8.2
GETTEXT=tinygettext-a1ccbc9
GTEST_SOURCE=/usr/src/googletest

# Every archive must be the one SHA256SUMS names.
(
    cd "$deps"
    for archive in $SDL $TTF $IMAGE $MIXER $GETTEXT; do
        grep -q "  $archive.tar.gz\$" SHA256SUMS || { echo "build-windows-deps: $archive.tar.gz is not in SHA256SUMS" >&2; exit 1; }
    done
    for archive in $SDL $TTF $IMAGE $MIXER $GETTEXT; do grep "  $archive.tar.gz\$" SHA256SUMS; done |
        sha256sum -c --quiet - >&2
) || { echo "build-windows-deps: the archives in $deps do not match SHA256SUMS" >&2; exit 1; }

key=$(
    {
        for archive in $SDL $TTF $IMAGE $MIXER $GETTEXT; do sha256sum "$deps/$archive.tar.gz" | cut -d' ' -f1; done
        sha256sum "$toolchain" "$0" | cut -d' ' -f1
        x86_64-w64-mingw32-gcc-posix --version | head -n1
        x86_64-w64-mingw32-g++-posix --version | head -n1
        dpkg-query -W -f='${Version}\n' mingw-w64-x86-64-dev googletest 2>/dev/null || true
    } | sha256sum | cut -c1-16
)
cache=${XDG_CACHE_HOME:-$HOME/.cache}
case "$cache" in /*) ;; *) cache=$HOME/.cache ;; esac
root=$cache/solarit/windows-deps
prefix=$root/$key
mkdir -p "$root"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# One build at a time per machine: a second one waits and then finds the cache.
exec 9>"$root/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d "$root/.build.XXXXXX")
partial=$root/.$key.partial
rm -rf "$partial"
trap 'rm -rf "$work" "$partial"' EXIT INT TERM
mkdir "$partial"

log() { echo "build-windows-deps: $*" >&2; }
started=$(date +%s)

# cmake_build NAME SOURCE [OPTION]...: configure, build and install one library.
cmake_build() {
    name=$1
    source=$2
    shift 2
    log "building $name"
    cmake -S "$source" -B "$work/build-$name" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$partial" -DCMAKE_PREFIX_PATH="$partial" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; exit 1; }
    cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; exit 1; }
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; exit 1; }
}

for archive in $SDL $TTF $IMAGE $MIXER $GETTEXT; do tar -xzf "$deps/$archive.tar.gz" -C "$work"; done

cmake_build sdl2 "$work/$SDL" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF

cmake_build sdl2_ttf "$work/$TTF_DIR" -DSDL2TTF_VENDORED=ON -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$partial/lib/cmake/SDL2"

# PNG (and BMP) is all the game loads: every other format stays out.
cmake_build sdl2_image "$work/$IMAGE" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_INSTALL=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2_DIR="$partial/lib/cmake/SDL2" \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

# WAV, and OGG through the reader built into SDL_mixer, as on Linux.
cmake_build sdl2_mixer "$work/$MIXER" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2_DIR="$partial/lib/cmake/SDL2" -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_GME=OFF -DSDL2MIXER_VORBIS=STB

# tinygettext's own build wants a helper submodule the archive lacks; its
# sources are few and plain, so they are built here, with SDL's iconv.
mkdir -p "$work/tinygettext"
cat >"$work/tinygettext/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.16)
project(tinygettext CXX)
find_package(SDL2 REQUIRED CONFIG)
file(GLOB sources $work/$GETTEXT/src/*.cpp)
add_library(tinygettext STATIC \${sources})
set_target_properties(tinygettext PROPERTIES CXX_STANDARD 17 CXX_EXTENSIONS OFF)
target_include_directories(tinygettext PRIVATE $work/$GETTEXT/include)
target_compile_definitions(tinygettext PRIVATE TINYGETTEXT_WITH_SDL)
target_link_libraries(tinygettext PRIVATE SDL2::SDL2-static)
install(TARGETS tinygettext ARCHIVE DESTINATION lib)
install(DIRECTORY $work/$GETTEXT/include/tinygettext DESTINATION include)
EOF
cmake_build tinygettext "$work/tinygettext" -DSDL2_DIR="$partial/lib/cmake/SDL2"

# GoogleTest for the unit tests run under Wine (not shipped).
[ -f "$GTEST_SOURCE/CMakeLists.txt" ] || { log "no GoogleTest sources in $GTEST_SOURCE (Debian package googletest)"; exit 1; }
cmake_build googletest "$GTEST_SOURCE" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON

# The licences of what the game ships, for the zip.
mkdir -p "$partial/licences"
cp "$work/$SDL/LICENSE.txt" "$partial/licences/SDL2.txt"
cp "$work/$TTF_DIR/LICENSE.txt" "$partial/licences/SDL2_ttf.txt"
cp "$work/$TTF_DIR/external/freetype/LICENSE.TXT" "$partial/licences/FreeType.txt"
cp "$work/$TTF_DIR/external/freetype/docs/FTL.TXT" "$partial/licences/FreeType-FTL.txt"
cp "$work/$IMAGE/LICENSE.txt" "$partial/licences/SDL2_image.txt"
cp "$work/$MIXER/LICENSE.txt" "$partial/licences/SDL2_mixer.txt"
cp "$work/$GETTEXT/LICENSE.md" "$partial/licences/tinygettext.txt"

rm -rf "$work/build-"*
echo "built in $(($(date +%s) - started)) s" >"$partial/.complete"
# Renamed into place only now, complete; -T: never into a folder already there.
mv -T "$partial" "$prefix"
log "built in $(($(date +%s) - started)) s: $prefix"
echo "$prefix"
