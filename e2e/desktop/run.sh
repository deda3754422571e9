#!/usr/bin/env bash
# The desktop program in a real window under Xvfb: the release build
# (desktop.e2e.mjs) and the test builds driven through WebDriver.
set -euo pipefail
cd "$(dirname "$0")/../.."
export TALVORA_EXE=${TALVORA_EXE:-build/talvora}
export E2E_ARTIFACTS=${E2E_ARTIFACTS:-e2e/artifacts}
mkdir -p "$E2E_ARTIFACTS"
e2e/desktop/build-test-host.sh
# Arguments pick suites (e.g. e2e/desktop/update.e2e.mjs); none: all of them.
if [[ $# -eq 0 ]]; then set -- e2e/desktop/*.e2e.mjs; fi
exec node --test --test-concurrency=1 "$@"
