#!/usr/bin/env bash
# Board figures with 2,000 cards in headless Chromium (first paint, scrolling, remote moves,
# memory over time). Figures only. Extra arguments go to measure.ts (--cards N, --minutes N,
# --profile: what runs in the long tasks of the scroll, from a Chromium trace and a CPU profile).
set -euo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d -t talvora-bench-board.XXXXXX)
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

server/node_modules/.bin/tsx bench/board/measure.ts --work "$work" "$@" &
runner_pid=$!
wait "$runner_pid"
