#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# The unit tests and one played session of the real game, built with
# AddressSanitizer and UndefinedBehaviorSanitizer, with leak checking on.
# Any sanitizer report fails the script. Builds in build-asan/ only.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD="$ROOT/build-asan"
START=$(date +%s)

scripts/setup.sh
# -O1 with line tables: what the sanitizers recommend, and it builds faster.
cmake -S . -B "$BUILD" -DSOLARIT_SANITIZE=ON -DSOLARIT_BENCHMARKS=OFF \
    -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1" >/dev/null
# The fuzz targets too (fuzz_all: every fuzz/fuzz_*.cpp): scripts/fuzz.sh
# replays what it found through them.
make -C "$BUILD" -j"$(nproc)" solarit_tests platform_sdl_tests platform_fake_disk_tests platform_fake_memory_tests \
    solarit fuzz_all

# Leaks of system libraries the game does not own are listed in lsan.supp;
# a leak from the game's own code is never suppressed.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

echo "== unit tests (sanitized)"
# One test program per room (the target solarit_tests builds them all).
for program in "$BUILD"/solarit_*_tests; do
    "$program" --gtest_brief=1
done
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$BUILD/platform_sdl_tests" --gtest_brief=1
# The platform cases again on the test backend.
for program in "$BUILD"/platform_fake_*_tests; do
    "$program" --gtest_brief=1
done

echo "== played session (sanitized, leak-checked)"
python3 tests/e2e/leak_session.py --game "$BUILD/solarit" --source "$ROOT"

echo "== sanitizer run passed in $(($(date +%s) - START)) s"
