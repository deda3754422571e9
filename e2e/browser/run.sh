#!/usr/bin/env bash
# Browser end-to-end tests: builds the web UI against a test API port, then
# drives headless Chromium against it and a fresh local API server.
# Leaves dist/ alone (the test build goes to a temporary folder).
set -euo pipefail
cd "$(dirname "$0")/../.."

source scripts/lib/workdir.sh
workdir_create e2e-browser

# Ports free at run time, so runs side by side on one machine do not collide;
# E2E_API_PORT / E2E_UI_PORT still pick them by hand.
api_port=${E2E_API_PORT:-$(free_port)}
ui_port=${E2E_UI_PORT:-$(free_port "$api_port")}
if [[ "$ui_port" == "$api_port" ]]; then ui_port=$(free_port "$api_port"); fi
export E2E_API_PORT=$api_port E2E_UI_PORT=$ui_port
echo "browser e2e: building the web UI for http://localhost:$api_port"
PUBLIC_API_URL=http://localhost:$api_port npx vite build --outDir "$work/ui" --emptyOutDir --logLevel warn

workdir_run server/node_modules/.bin/tsx e2e/browser/main.ts --ui "$work/ui" --work "$work"
