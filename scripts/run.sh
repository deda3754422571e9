#!/usr/bin/env bash
# Starts the local API server (unless one already answers on its port) and the
# desktop program against it; stops the server again when the program ends.
# Without a display, explains how to get one.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=${1:-build/talvora}
api_port=${TALVORA_SERVER_PORT:-3001}
api_url="http://localhost:$api_port"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<MSG
No display found (DISPLAY and WAYLAND_DISPLAY are empty), so the window cannot open.
Run it under a virtual X server instead, for example:

  Xvfb :99 -screen 0 1600x1000x24 &
  DISPLAY=:99 openbox &
  DISPLAY=:99 make run
MSG
  exit 1
fi

api_answers() {
  node -e 'fetch(process.argv[1]).then((r) => process.exit(r.ok ? 0 : 1), () => process.exit(1))' "$api_url/public/signup-mode"
}

server_pid=""
stop_server() {
  if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
}
trap stop_server EXIT

if api_answers; then
  echo "run: using the API server already answering at $api_url"
else
  echo "run: starting the local API server at $api_url (demo users in README.md)"
  (cd server && exec node --import tsx src/main.ts --port "$api_port") &
  server_pid=$!
  for _ in $(seq 1 150); do
    api_answers && break
    kill -0 "$server_pid" 2>/dev/null || { echo "run: the API server did not start" >&2; exit 1; }
    sleep 0.2
  done
  api_answers || { echo "run: the API server did not answer at $api_url" >&2; exit 1; }
fi

"$exe"
