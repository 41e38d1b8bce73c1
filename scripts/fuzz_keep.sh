#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Keeps what the last scripts/fuzz.sh run found in the repository's corpora,
# so the next run (and CI) starts from it and every normal build replays it
# (CTest fuzz_corpus.*). For each target, the corpus and every input the run
# kept are minimised by afl-cmin; the inputs it chooses beyond the hand-made
# seeds become fuzz/corpus/<target>/found-<hash>, unless they come to more
# than 100 KiB (the repository keeps small corpora only; the menus and the
# offer find many variants of a whole settings file). Hand-made seeds stay.
# Usage: scripts/fuzz_keep.sh (after scripts/fuzz.sh, from its build-fuzz/)
set -eu
cd "$(dirname "$0")/.."
BUILD=build-fuzz
LIMIT_KIB=100
export AFL_QUIET=1 AFL_NO_AFFINITY=1 AFL_SKIP_CPUFREQ=1

for t in $(for f in fuzz/fuzz_*.cpp; do basename "$f" .cpp; done); do
    queue="$BUILD/findings/$t/default/queue"
    [ -d "$queue" ] || continue
    work="$BUILD/keep/$t"
    rm -rf "$work"
    mkdir -p "$work/all"
    cp fuzz/corpus/"$t"/* "$work/all/"
    # The run's copies of the corpus (",orig:" in their names) are there already.
    for f in "$queue"/id:*; do
        case "$f" in *,orig:*) ;; *) cp "$f" "$work/all/" ;; esac
    done
    afl-cmin -i "$work/all" -o "$work/min" -- "$BUILD/fuzz/$t" >"$work.log" 2>&1 || {
        echo "fuzz_keep.sh: afl-cmin failed for $t (see $work.log)"
        exit 1
    }
    mkdir -p "$work/found"
    for f in "$work/min"/*; do
        name=$(basename "$f")
        case "$name" in found-*) ;; *) [ -f "fuzz/corpus/$t/$name" ] && continue ;; esac  # a hand-made seed
        cp "$f" "$work/found/found-$(sha1sum <"$f" | cut -c1-12)"
    done
    bytes=$(cat "$work/found"/* 2>/dev/null | wc -c)
    rm -f fuzz/corpus/"$t"/found-*
    if [ "$bytes" -gt $((LIMIT_KIB * 1024)) ]; then
        echo "fuzz_keep.sh: $t: $bytes bytes found, over $LIMIT_KIB KiB: only the hand-made seeds are kept"
        continue
    fi
    cp "$work/found"/* "fuzz/corpus/$t/" 2>/dev/null || true
    echo "fuzz_keep.sh: $t: $(ls fuzz/corpus/"$t" | wc -l) files, $(cat fuzz/corpus/"$t"/* | wc -c) bytes"
done
echo "fuzz_keep.sh: fuzz/corpus/ holds $(cat fuzz/corpus/*/* | wc -c) bytes"
