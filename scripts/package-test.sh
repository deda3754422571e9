#!/usr/bin/env bash
# The Debian package: made from a release build tree as `make package` makes
# it, lintian finds no error in it, its desktop entry and AppStream metadata
# validate, and it holds what it should. Then the program unpacked from it
# (dpkg -x) starts under Xvfb and loads its first page against a local API
# server (e2e/package/unpacked-program.mjs). For that run the package packs a
# UI built for the local server; everything else is the same package.
#
#   scripts/package-test.sh [BUILD_DIR]   (default: build, a configured release tree)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# Ports of their own, so the desktop suites' server (3201) can run beside this one.
export E2E_API_PORT=${PACKAGE_TEST_API_PORT:-3221}
ui_port=${PACKAGE_TEST_UI_API_PORT:-3222}
ui=$PWD/build-package-ui
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

say() { printf -- '--- package: %s\n' "$*"; }
fail() { echo "package test: $*" >&2; exit 1; }

# First the package with a UI for the local API server, then the real one, so
# that the build tree ends with its own UI named for the packaged program.
say "the web UI for the local API server at 127.0.0.1:$ui_port"
# Built again only when missing, made for another port, or older than its sources.
stale_ui() {
  [[ ! -f "$ui/index.html" ]] || ! grep -q "127.0.0.1:$ui_port" "$ui/index.html" ||
    [[ -n "$(find ui tools/vite vite.config.ts package.json -newer "$ui/index.html" -print -quit 2>/dev/null)" ]]
}
if stale_ui; then
  PUBLIC_API_URL="http://127.0.0.1:$ui_port" nice npx vite build --outDir "$ui" --emptyOutDir --logLevel warn
fi
local_deb=$(scripts/package-deb.sh --ui "$ui" "$build" "$work/local" | tail -1)
deb=$(scripts/package-deb.sh "$build" "$work" | tail -1)
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends

say "lintian"
lintian --fail-on error "$deb"

root="$work/root"
dpkg -x "$deb" "$root"
identifier=$(sed -n 's/^TALVORA_IDENTIFIER:[A-Z]*=//p' "$build/CMakeCache.txt")

say "desktop entry and AppStream metadata"
desktop_file="$root/usr/share/applications/$identifier.desktop"
desktop-file-validate "$desktop_file"
grep -qx 'MimeType=x-scheme-handler/talvora;' "$desktop_file" || fail "the desktop entry does not handle talvora: addresses"
appstreamcli validate --no-net "$root/usr/share/metainfo/$identifier.metainfo.xml"

say "contents"
[[ -x "$root/usr/bin/talvora" ]] || fail "no /usr/bin/talvora"
for icon in icons/*.png; do
  size=$(basename "$icon" .png)
  installed="$root/usr/share/icons/hicolor/${size/@2x/@2}/apps/$identifier.png"
  cmp -s "$icon" "$installed" || fail "icon $icon is not installed as $installed"
done
[[ -s "$root/usr/share/man/man1/talvora.1.gz" ]] || fail "no manual page"
# Computed from the executable: the web view's library is among them.
dpkg-deb --field "$deb" Depends | grep -q 'libwebkit2gtk-4.1-0' || fail "Depends does not name the web view's library"
[[ "$(dpkg-deb --field "$deb" Recommends)" == *fonts-noto-color-emoji* ]] || fail "no emoji font recommended"

say "the unpacked program under Xvfb"
dpkg -x "$local_deb" "$work/local-root"
TALVORA_PACKAGE_ROOT="$work/local-root" TALVORA_PACKAGE_UI_API_PORT="$ui_port" \
  node --test e2e/package/unpacked-program.mjs
