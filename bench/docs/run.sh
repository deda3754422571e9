#!/usr/bin/env bash
# Docs editor figures in headless Chromium: how long a page of 2,000 blocks takes to open and to
# become editable, and the typing latency (key to paint) at that size, against a 20-block baseline
# measured in the same run. Figures only: never fails on a value.
set -euo pipefail
cd "$(dirname "$0")/../.."

source scripts/lib/workdir.sh
workdir_create bench-docs

api_port=${BENCH_API_PORT:-3217}
PUBLIC_API_URL=http://localhost:$api_port npx vite build --outDir "$work/ui" --emptyOutDir --logLevel error
workdir_run server/node_modules/.bin/tsx bench/docs/measure.ts --ui "$work/ui" --work "$work" --api-port "$api_port" "$@"
