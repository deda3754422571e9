#!/usr/bin/env bash
# Realtime relay figures (latency, server CPU and memory) with one server process and with
# two sharing Redis. Figures only: never fails on a value. Extra arguments go to measure.ts
# (--clients N, --seconds N).
set -euo pipefail
cd "$(dirname "$0")/../.."

source scripts/lib/workdir.sh
workdir_create bench-realtime

workdir_run server/node_modules/.bin/tsx bench/realtime/measure.ts --work "$work" "$@"
