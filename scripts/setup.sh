#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine.
# Quick when nothing is missing, so every make target can call it.
set -euo pipefail
cd "$(dirname "$0")/.."

apt_packages=(
  # host build
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libayatana-appindicator3-dev libnotify-dev
  libbrotli-dev libsodium-dev libcurl4-openssl-dev nlohmann-json3-dev libgtest-dev zlib1g-dev libssl-dev
  # running and testing the desktop program
  xvfb xauth openbox xdotool wmctrl imagemagick dbus-x11 dunst trayer brotli
  minisign webkit2gtk-driver zip openssl
  # the Debian package and its checks (scripts/package-deb.sh, scripts/package-test.sh)
  lintian desktop-file-utils appstream
  # browser tests
  chromium
  # several API server processes sharing presence (and its test)
  redis-server
  # the API server's suite on PostgreSQL (scripts/server-postgres.sh)
  postgresql
)

missing=()
for pkg in "${apt_packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "setup: installing Debian packages: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# npm packages: reinstall only when the lock file changed since the last install.
npm_install() {
  local dir=$1
  local stamp="$dir/node_modules/.talvora-installed"
  if [[ ! -f "$stamp" || "$dir/package-lock.json" -nt "$stamp" || "$dir/package.json" -nt "$stamp" ]]; then
    echo "setup: installing npm packages in $dir"
    (cd "$dir" && npm ci --no-audit --no-fund)
    touch "$stamp"
  fi
}
npm_install .
npm_install lint
if [[ -f server/package.json ]]; then
  npm_install server
fi
