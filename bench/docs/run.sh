#!/usr/bin/env bash
# Docs editor figures in headless Chromium: how long a page of 2,000 blocks takes to open and to
# become editable, and the typing latency (key to paint) at that size, against a 20-block baseline
# measured in the same run. Figures only: never fails on a value.
set -euo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d -t talvora-bench-docs.XXXXXX)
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

api_port=${BENCH_API_PORT:-3217}
PUBLIC_API_URL=http://localhost:$api_port npx vite build --outDir "$work/ui" --emptyOutDir --logLevel error
server/node_modules/.bin/tsx bench/docs/measure.ts --ui "$work/ui" --work "$work" --api-port "$api_port" "$@" &
runner_pid=$!
wait "$runner_pid"
