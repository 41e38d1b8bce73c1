#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Fuzzes every file reader and loader with AFL++ for a while each
# (seconds per target, default 30), two at a time, prints each target's
# figures, and fails listing the crash and hang files when any target
# crashed or hung.
# Usage: scripts/fuzz.sh [seconds-per-target]
set -eu
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-30}"
# Every fuzz/fuzz_<name>.cpp is a target (fuzz/CMakeLists.txt builds them all).
TARGETS=$(for f in fuzz/fuzz_*.cpp; do basename "$f" .cpp; done)
BUILD=build-fuzz

# CI runs as root in a container: no UI, no CPU tuning, no core binding,
# and a core_pattern AFL cannot change.
export AFL_NO_UI=1 AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_AFFINITY=1
export AFL_QUIET=1
# The fuzzing build runs without sanitizers: several times more inputs a
# second. A read one byte too far does not crash without AddressSanitizer, so
# every input the fuzzer kept is replayed afterwards by the sanitizer build's
# targets (build-asan, made by scripts/sanitize.sh) when it is there.
unset AFL_USE_ASAN AFL_USE_UBSAN AFL_USE_MSAN

# The targets are compiled by GCC itself with its trace-pc coverage hook and
# linked with AFL++'s runtime (fuzz/CMakeLists.txt): persistent mode with
# inputs in shared memory, and no compiler plugin that must match the exact
# GCC build. A folder left by an earlier build through AFL's compiler
# wrappers is made anew.
if [ -f "$BUILD/CMakeCache.txt" ] && grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=.*/afl-" "$BUILD/CMakeCache.txt"; then
    rm -rf "$BUILD"
fi
CXX=g++ cmake -S . -B "$BUILD" -DSOLARIT_FUZZ=ON -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1" \
    -DSOLARIT_BENCHMARKS=OFF >/dev/null
cmake --build "$BUILD" -j2 --target fuzz_all

run_target() {
    t="$1"
    rm -rf "$BUILD/findings/$t"
    mkdir -p "$BUILD/findings"
    afl-fuzz -V "$SECONDS_PER_TARGET" -i "fuzz/corpus/$t" -o "$BUILD/findings/$t" -- "$BUILD/fuzz/$t" \
        >"$BUILD/findings/$t.log" 2>&1 || {
        echo "fuzz.sh: afl-fuzz failed for $t (see $BUILD/findings/$t.log):"
        tail -n 15 "$BUILD/findings/$t.log"
        return 1
    }
}

# Two at a time: the machine has two cores.
status=0
# shellcheck disable=SC2086
set -- $TARGETS
while [ $# -gt 0 ]; do
    first="$1"
    shift
    second=""
    if [ $# -gt 0 ]; then
        second="$1"
        shift
    fi
    echo "fuzz.sh: fuzzing $first${second:+ and $second} for $SECONDS_PER_TARGET s"
    run_target "$first" &
    p1=$!
    p2=""
    if [ -n "$second" ]; then
        run_target "$second" &
        p2=$!
    fi
    wait "$p1" || status=1
    if [ -n "$p2" ]; then wait "$p2" || status=1; fi
done

# One line a target from AFL's own figures (fuzzer_stats).
figure() { sed -n "s/^$1 *: *//p" "$2"; }
printf 'fuzz.sh: %-16s %9s %10s %7s %8s %6s\n' target "execs/s" inputs corpus crashes hangs
for t in $TARGETS; do
    stats="$BUILD/findings/$t/default/fuzzer_stats"
    [ -f "$stats" ] || continue
    printf 'fuzz.sh: %-16s %9s %10s %7s %8s %6s\n' "$t" "$(figure execs_per_sec "$stats")" \
        "$(figure execs_done "$stats")" "$(figure corpus_count "$stats")" \
        "$(figure saved_crashes "$stats")" "$(figure saved_hangs "$stats")"
done

found=""
for t in $TARGETS; do
    for f in "$BUILD/findings/$t"/default/crashes/id:* "$BUILD/findings/$t"/default/hangs/id:*; do
        [ -e "$f" ] && found="$found
  $f"
    done
done
if [ -z "$found" ] && [ -d build-asan/fuzz ]; then
    for t in $TARGETS; do
        queue="$BUILD/findings/$t/default/queue"
        [ -x "build-asan/fuzz/$t" ] && [ -d "$queue" ] || continue
        echo "fuzz.sh: replaying the $(ls "$queue" | wc -l) inputs kept for $t under the sanitizers"
        if ! "build-asan/fuzz/$t" "$queue" >"$BUILD/findings/$t.replay.log" 2>&1; then
            tail -n 30 "$BUILD/findings/$t.replay.log"
            found="$found
  $queue (sanitizer replay, see $BUILD/findings/$t.replay.log)"
        fi
    done
fi
if [ -n "$found" ]; then
    echo "fuzz.sh: crashes or hangs found (replay one with a normal build: build/fuzz/<target> <file>):$found"
    exit 1
fi
[ "$status" -eq 0 ] || exit 1
echo "fuzz.sh: no crash or hang in $SECONDS_PER_TARGET s per target"
