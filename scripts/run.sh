#!/usr/bin/env bash
# Starts the desktop program; without a display, explains how to get one.
set -euo pipefail
exe=${1:-build/talvora}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<MSG
No display found (DISPLAY and WAYLAND_DISPLAY are empty), so the window cannot open.
Run it under a virtual X server instead, for example:

  Xvfb :99 -screen 0 1600x1000x24 &
  DISPLAY=:99 openbox &
  DISPLAY=:99 $exe
MSG
  exit 1
fi
exec "$exe"
