#!/usr/bin/env bash
# Board figures with 2,000 cards in headless Chromium (first paint, scrolling, remote moves,
# memory over time). Figures only. Extra arguments go to measure.ts (--cards N, --minutes N,
# --profile: what runs in the long tasks of the scroll, from a Chromium trace and a CPU profile).
set -euo pipefail
cd "$(dirname "$0")/../.."

source scripts/lib/workdir.sh
workdir_create bench-board

workdir_run server/node_modules/.bin/tsx bench/board/measure.ts --work "$work" "$@"
