#!/usr/bin/env bash
# Runs every test suite, one step per suite; stops at the first failing one.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc)

step() { printf '\n=== %s ===\n' "$*"; }

step "web UI: type check and build"
npm run build

step "lint: web UI, API server, end-to-end tests"
npm run lint

step "host: unit tests (sanitizers, warnings as errors)"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVORA_TESTS=ON -DTALVORA_SANITIZE=ON -DTALVORA_WERROR=ON
cmake --build build-test -j "$JOBS"
# A test build that registered no test is a failure, not a pass.
(cd build-test && ctest --output-on-failure --no-tests=error -j "$JOBS")

step "host: release build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALVORA_WERROR=ON
cmake --build build -j "$JOBS"

step "Debian package: lintian, desktop entry, AppStream, the unpacked program"
scripts/package-test.sh build

step "host: fuzz targets"
scripts/fuzz.sh

step "web UI: unit tests"
npx vitest run

step "API server: the same suite on PostgreSQL"
scripts/server-postgres.sh

step "end to end"
scripts/e2e.sh
