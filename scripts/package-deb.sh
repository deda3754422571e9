#!/usr/bin/env bash
# Builds the Debian package of the program from a configured release build
# tree: the tree's own libraries and packed UI are linked once more into the
# packaged program (target talvora-deb, which only compiles main.cpp), then
# staged with its desktop entry, icons, AppStream metadata and manual page and
# packed by dpkg-deb. The dependencies come from the executable itself
# (dpkg-shlibdeps).
#
#   scripts/package-deb.sh [--ui DIR] [BUILD_DIR [OUT_DIR]]   (default: build, build)
#
# --ui packs another built UI into the packaged program instead of the tree's
# own (the package test's UI names a local API server); it is packed on its
# own, and the tree's other programs keep theirs.
# Prints the path of the package it made as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
ui=""
if [[ "${1:-}" == --ui ]]; then
  ui=$(realpath "${2:?--ui needs a folder}")
  [[ -f "$ui/index.html" ]] || { echo "package: $ui holds no built UI" >&2; exit 1; }
  shift 2
fi
build=${1:-build}
out=${2:-$build}
files=packaging/linux

fail() { echo "package: $*" >&2; exit 1; }

cache="$build/CMakeCache.txt"
[[ -f "$cache" ]] || fail "$build is not a configured build tree (run make host first)"
cached() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
[[ "$(cached CMAKE_BUILD_TYPE)" == Release ]] || fail "$build is not a Release build"
[[ "$(cached TALVORA_TEST_HOOKS)" != ON ]] || fail "$build is a test build (TALVORA_TEST_HOOKS)"
identifier=$(cached TALVORA_IDENTIFIER)
# It names files and is written into them.
[[ "$identifier" =~ ^[A-Za-z0-9][A-Za-z0-9.-]*$ ]] || fail "the identifier '$identifier' cannot name the package's files"

# Named on every run, so a UI given once never stays in the tree's settings.
cmake -S . -B "$build" -DTALVORA_PACKAGE_DIST_DIR="$ui" >/dev/null
cmake --build "$build" --target talvora-deb
program="$build/talvora-deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps expects the files under debian/<package>/ beside its debian/control.
root="$work/src/debian/talvora"
umask 022

# The version is the one the program carries in its version note.
objcopy -O binary --only-section=.talvora_version "$program" "$work/note"
version=$(tr '\0' '\n' < "$work/note" | sed -n 's/^TALVORA-VERSION-NOTE=//p')
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "no release version note in $program (found '$version')"
arch=$(dpkg --print-architecture)
# The release's date: its commit's, so the same sources make the same package.
released=$(git log -1 --format=%ct 2>/dev/null || date +%s)
fill() {
  sed -e "s/@IDENTIFIER@/$identifier/g" -e "s/@VERSION@/$version/g" \
    -e "s/@DATE@/$(date -u -d "@$released" +%F)/g" -e "s/@YEAR@/$(date -u -d "@$released" +%Y)/g" "$1"
}

install -D -m 0755 "$program" "$root/usr/bin/talvora"
# Symbols are for debugging; the version note is a section of its own and stays.
strip --strip-unneeded --remove-section=.comment "$root/usr/bin/talvora"

install -d "$root/usr/share/applications" "$root/usr/share/metainfo" "$root/usr/share/man/man1" \
  "$root/usr/share/doc/talvora"
fill "$files/talvora.desktop.in" > "$root/usr/share/applications/$identifier.desktop"
fill "$files/talvora.metainfo.xml.in" > "$root/usr/share/metainfo/$identifier.metainfo.xml"
fill "$files/talvora.1.in" | gzip -9n > "$root/usr/share/man/man1/talvora.1.gz"

# Every size the icons folder has, under the hicolor theme's folder for it.
for icon in icons/*.png; do
  size=$(basename "$icon" .png)
  size=${size/@2x/@2}
  install -D -m 0644 "$icon" "$root/usr/share/icons/hicolor/$size/apps/$identifier.png"
done

fill "$files/copyright" > "$root/usr/share/doc/talvora/copyright"
cat > "$work/changelog" <<CHANGES
talvora ($version) unstable; urgency=medium

  * Release $version.

 -- Talvora <dev@talvora.app>  $(date -R -u -d "@$released")
CHANGES
gzip -9n < "$work/changelog" > "$root/usr/share/doc/talvora/changelog.gz"

# dpkg-shlibdeps reads the package list from debian/control beside the tree, and finds
# the tree's root by its DEBIAN folder.
install -d "$root/DEBIAN"
printf 'Source: talvora\n\nPackage: talvora\nArchitecture: any\n' > "$work/src/debian/control"
depends=$(cd "$work/src" && dpkg-shlibdeps -O debian/talvora/usr/bin/talvora | sed -n 's/^shlibs:Depends=//p')
[[ -n "$depends" ]] || fail "dpkg-shlibdeps found no dependency"

(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
control=$(fill "$files/control.in")
control=${control//@ARCH@/$arch}
control=${control//@DEPENDS@/$depends}
control=${control//@INSTALLED_SIZE@/$(du -sk "$root/usr" | cut -f1)}
printf '%s\n' "$control" > "$root/DEBIAN/control"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$out"
deb="$out/talvora_${version}_${arch}.deb"
SOURCE_DATE_EPOCH=$released dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
