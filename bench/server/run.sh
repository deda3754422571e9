#!/usr/bin/env bash
# The API server's engine comparison (embedded SQLite through Kysely against PGlite). Figures only.
set -euo pipefail
cd "$(dirname "$0")/../../server"
node --import tsx ../bench/server/engines.ts
