#!/usr/bin/env bash
# Builds a test-hooks variant of the host and runs every benchmark. Figures
# only: nothing here fails on a time.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVORA_TESTS=OFF -DTALVORA_TEST_HOOKS=ON
cmake --build build-bench -j "$(nproc)"
node bench/startup/run.mjs
for extra in bench/*/run.sh; do
  [[ -x "$extra" ]] && "$extra"
done
