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

work=$(mktemp -d -t talvora-bench-ui.XXXXXX)
runner_pid=""
cleanup() {
  if [[ -n "$runner_pid" ]] && kill -0 "$runner_pid" 2>/dev/null; then kill "$runner_pid" 2>/dev/null || true; fi
  if [[ -f "$work/pids" ]]; then
    while read -r pid; do
      [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    done <"$work/pids"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A port free now, so the bench can run beside the test suites.
BENCH_API_PORT=${BENCH_API_PORT:-$(node e2e/chromium.mjs free-port)}
export BENCH_API_PORT
PUBLIC_API_URL=http://localhost:$BENCH_API_PORT npx vite build --outDir "$work/ui" --emptyOutDir --logLevel warn
# The framework floor: React and the router alone, measured beside the app.
npx vite build --config bench/ui/floor/vite.config.ts --outDir "$work/floor"
server/node_modules/.bin/tsx bench/ui/measure.ts --ui "$work/ui" --floor "$work/floor" --work "$work" "$@" &
runner_pid=$!
wait "$runner_pid"
