#!/usr/bin/env bash
# End-to-end suites: each runs real programs (browser, API server, desktop window).
set -euo pipefail
cd "$(dirname "$0")/.."
for suite in e2e/browser/run.sh e2e/desktop/run.sh; do
  if [[ -x "$suite" ]]; then
    printf '\n--- %s ---\n' "$suite"
    "$suite"
  fi
done
