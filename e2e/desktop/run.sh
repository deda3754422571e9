#!/usr/bin/env bash
# The desktop program in a real window under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
export TALVORA_EXE=${TALVORA_EXE:-build/talvora}
export E2E_ARTIFACTS=${E2E_ARTIFACTS:-e2e/artifacts}
mkdir -p "$E2E_ARTIFACTS"
exec node --test --test-concurrency=1 e2e/desktop/*.e2e.mjs
