#!/usr/bin/env bash
# Browser end-to-end tests: builds the web UI against a test API port, then
# drives headless Chromium against it and a fresh local API server.
# Leaves dist/ alone (the test build goes to a temporary folder).
set -euo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d -t talvora-e2e-browser.XXXXXX)
runner_pid=""
cleanup() {
  # Stop whatever this run started, even when it failed half-way.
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

# Ports free at run time, so runs side by side on one machine do not collide;
# E2E_API_PORT / E2E_UI_PORT still pick them by hand.
api_port=${E2E_API_PORT:-$(node e2e/chromium.mjs free-port)}
ui_port=${E2E_UI_PORT:-$(node e2e/chromium.mjs free-port)}
while [[ "$ui_port" == "$api_port" ]]; do ui_port=$(node e2e/chromium.mjs free-port); done
export E2E_API_PORT=$api_port E2E_UI_PORT=$ui_port
echo "browser e2e: building the web UI for http://localhost:$api_port"
PUBLIC_API_URL=http://localhost:$api_port npx vite build --outDir "$work/ui" --emptyOutDir --logLevel warn

server/node_modules/.bin/tsx e2e/browser/main.ts --ui "$work/ui" --work "$work" &
runner_pid=$!
wait "$runner_pid"
