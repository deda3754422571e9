#!/usr/bin/env bash
# Realtime relay figures (latency, server CPU and memory) with one server process and with
# two sharing Redis. Figures only: never fails on a value. Extra arguments go to measure.ts
# (--clients N, --seconds N).
set -euo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d -t talvora-bench-realtime.XXXXXX)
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

server/node_modules/.bin/tsx bench/realtime/measure.ts --work "$work" "$@" &
runner_pid=$!
wait "$runner_pid"
