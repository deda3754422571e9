#!/usr/bin/env bash
# Builds and runs the asset benchmark in a release build (figures only; it
# never fails on a time). BUILD names the build folder, `build` by default
# (the one `make host` makes, whose executable's size is reported too).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD:-build}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
nice cmake --build "$build" -j 2 --target talvora_asset_bench
"$build/bench/assets/talvora_asset_bench" --exe "$build/talvora" "$@"
