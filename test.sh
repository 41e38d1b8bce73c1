#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Solarit project
# SPDX-License-Identifier: MIT
# Builds everything (installing what it needs) and runs every test.
set -eu
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLARIT_WERROR="${SOLARIT_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)"
