#!/usr/bin/env bash
# Configures and builds into build/; the program folder is build/program.
# With target names as arguments only those are built (and what they need).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_TYPE="${BUILD_TYPE:-Release}"
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${LAUNCHER[@]}"
TARGETS=()
for t in "$@"; do TARGETS+=(--target "$t"); done
cmake --build build -j"$(nproc)" "${TARGETS[@]}"
