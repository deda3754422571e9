#!/usr/bin/env bash
# End-to-end suites: each runs real programs (browser, API server, desktop window).
# A suite that is missing or not executable fails the run: a skipped suite is not a pass.
set -euo pipefail
cd "$(dirname "$0")/.."
suites=(e2e/browser/run.sh e2e/desktop/run.sh)
for suite in "${suites[@]}"; do
  if [[ ! -x "$suite" ]]; then
    echo "e2e: $suite is missing or not executable" >&2
    exit 1
  fi
done
for suite in "${suites[@]}"; do
  printf '\n--- %s ---\n' "$suite"
  "$suite"
done
