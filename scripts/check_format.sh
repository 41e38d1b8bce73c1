#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Fails when a C++ file of the repository differs from what .clang-format
# makes of it, and names each such file. `scripts/check_format.sh --fix`
# formats them instead. (The output is compared with the file: clang-format's
# own --dry-run flags namespace comments with Japanese names that it would
# leave as they are.)
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || scripts/setup.sh
if [ "${1:-}" = "--fix" ]; then
    git -c core.quotepath=off ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format -i
    exit 0
fi
bad=$(git -c core.quotepath=off ls-files -z -- '*.cpp' '*.h' |
    xargs -0 -n 50 sh -c 'for f; do clang-format "$f" | cmp -s - "$f" || echo "$f"; done' sh)
if [ -n "$bad" ]; then
    echo "Not formatted as .clang-format says (scripts/check_format.sh --fix mends them):"
    echo "$bad"
    exit 1
fi
echo "format: every C++ file is as .clang-format lays it out"
