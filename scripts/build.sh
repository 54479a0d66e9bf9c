#!/usr/bin/env bash
# Configures (once) and builds into ./build: the targets named as arguments,
# or everything when none are named.
set -euo pipefail
cd "$(dirname "$0")/.."
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${LAUNCHER[@]}"
fi
TARGETS=()
[ "$#" -gt 0 ] && TARGETS=(--target "$@")
cmake --build build -j "$(nproc)" "${TARGETS[@]}"
