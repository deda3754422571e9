#!/usr/bin/env bash
# Test builds of the host for the WebDriver suites: the UI built for the test
# API server, WebDriver automation allowed, plain http updates from loopback,
# and a second build that reports a newer version (what the update test
# installs). Both trust the same update key, made once in build-e2e-key/.
# Prints nothing but errors unless a build step does work.
set -euo pipefail
cd "$(dirname "$0")/../.."

port=${E2E_API_PORT:-3201}
next_version=${E2E_NEXT_VERSION:-0.1.49}
ui=$PWD/build-e2e-ui
keys=build-e2e-key

# The UI is packed at build time, so it must already name the test API server.
# Rebuilt only when the sources are newer than the last build.
if [[ ! -f "$ui/index.html" || -n "$(find ui vite.config.ts package.json -newer "$ui/index.html" -print -quit 2>/dev/null)" ]]; then
  echo "desktop e2e: building the web UI for http://127.0.0.1:$port"
  PUBLIC_API_URL="http://127.0.0.1:$port" nice npx vite build --outDir "$ui" --emptyOutDir --logLevel warn
fi

# The UI follows the browser's language, which WebKit takes from the locale:
# a private Portuguese locale (LOCPATH) keeps the machine's settings as they are.
if [[ ! -d build-e2e-locale/pt_BR.UTF-8 ]]; then
  mkdir -p build-e2e-locale
  localedef -i pt_BR -f UTF-8 build-e2e-locale/pt_BR.UTF-8
fi

if [[ ! -f "$keys/minisign.pub" ]]; then
  mkdir -p "$keys"
  minisign -G -W -p "$keys/minisign.pub" -s "$keys/minisign.key" >/dev/null
fi
pubkey=$(grep '^RW' "$keys/minisign.pub")

configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVORA_TESTS=OFF -DTALVORA_TEST_HOOKS=ON \
    -DTALVORA_UPDATE_DEV_HTTP=ON -DTALVORA_API_SERVER="http://127.0.0.1:$port" \
    -DTALVORA_DIST_DIR="$ui" -DTALVORA_UPDATE_PUBKEY="$pubkey" "$@" >/dev/null
  nice cmake --build "$dir" -j2 --target talvora
}
configure build-e2e -DTALVORA_TEST_VERSION=
configure build-e2e-next -DTALVORA_TEST_VERSION="$next_version"
# The quit suite runs the program under the address and undefined-behaviour
# sanitizers, so a worker outliving the services it uses shows as a report.
configure build-e2e-asan -DTALVORA_TEST_VERSION= -DTALVORA_SANITIZE=ON
