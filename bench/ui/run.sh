#!/usr/bin/env bash
# Web UI figures: the entry chunk's gzip size, how the pages are split into
# chunks, and how fast "/login" and "/board" are ready in headless Chromium,
# against a blank page in the same run (medians of fresh loads), and a page of
# React and the router alone (bench/ui/floor), the least this stack costs.
# Figures only: never fails on a value.
# To compare a change, pass --baseline DIR: an earlier build made with
# PUBLIC_API_URL=http://localhost:$BENCH_API_PORT (set BENCH_API_PORT for both).
set -euo pipefail
cd "$(dirname "$0")/../.."

source scripts/lib/workdir.sh
workdir_create bench-ui

# A port free now, so the bench can run beside the test suites.
BENCH_API_PORT=${BENCH_API_PORT:-$(free_port)}
export BENCH_API_PORT
PUBLIC_API_URL=http://localhost:$BENCH_API_PORT npx vite build --outDir "$work/ui" --emptyOutDir --logLevel warn
# The framework floor: React and the router alone, measured beside the app.
npx vite build --config bench/ui/floor/vite.config.ts --outDir "$work/floor"
workdir_run server/node_modules/.bin/tsx bench/ui/measure.ts --ui "$work/ui" --floor "$work/floor" --work "$work" "$@"
