#!/usr/bin/env bash
# Runs the API server's test suite once against a throw-away PostgreSQL cluster
# (the usual run, on SQLite, is part of the unit tests). The cluster lives in a
# temporary folder, listens on a free loopback port and is removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [[ -z "$pg_bin" ]]; then
  echo "server-postgres: PostgreSQL is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

work=$(mktemp -d -t talvora-pg.XXXXXX)
# PostgreSQL refuses to run as root: as root, the cluster belongs to the postgres account.
as_owner=()
if [[ $(id -u) -eq 0 ]]; then
  chown postgres "$work"
  as_owner=(runuser -u postgres --)
fi
stop() {
  "${as_owner[@]}" "$pg_bin/pg_ctl" -D "$work/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop EXIT

port=$(node -e 'const s = require("net").createServer(); s.listen(0, "127.0.0.1", () => { console.log(s.address().port); s.close(); });')
"${as_owner[@]}" "$pg_bin/initdb" -D "$work/data" -U postgres --auth=trust --no-sync -E UTF8 --locale=C.UTF-8 >"$work/initdb.log"
"${as_owner[@]}" "$pg_bin/pg_ctl" -D "$work/data" -l "$work/server.log" -w \
  -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories='$work' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
  start >/dev/null

echo "server-postgres: PostgreSQL on 127.0.0.1:$port"
# Arguments narrow the run (test files or names); none: the whole server suite.
# Each test builds its own schema on the server, so the time limits are roomier than on SQLite.
TALVORA_TEST_DATABASE_URL="postgres://postgres@127.0.0.1:$port/postgres" npx vitest run --testTimeout=30000 --hookTimeout=60000 "${@:-server}"
