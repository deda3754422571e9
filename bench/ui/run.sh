#!/usr/bin/env bash
# Web UI figures: the entry chunk's gzip size, how the pages are split into
# chunks, and the time to first render of "/login" and "/board" in headless
# Chromium (median of several cold loads). Figures only: never fails on a value.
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

PUBLIC_API_URL=http://localhost:3151 npx vite build --outDir "$work/ui" --emptyOutDir --logLevel warn
server/node_modules/.bin/tsx bench/ui/measure.ts --ui "$work/ui" --work "$work" "$@" &
runner_pid=$!
wait "$runner_pid"
