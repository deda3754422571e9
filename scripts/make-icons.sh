#!/usr/bin/env bash
# Renders the application icons from the logo. The PNG and ICO files are
# committed, so a normal build does not need ImageMagick; run this after
# changing ui/public/kestrel.svg.
set -euo pipefail
cd "$(dirname "$0")/.."
logo=ui/public/kestrel.svg
render() { convert -background none -density 1200 "$logo" -resize "$1x$1" "PNG32:$2"; }
render 32 icons/32x32.png
render 128 icons/128x128.png
render 256 icons/128x128@2x.png
tmp=$(mktemp -d)
for size in 16 24 32 48 64 256; do render "$size" "$tmp/$size.png"; done
convert "$tmp"/16.png "$tmp"/24.png "$tmp"/32.png "$tmp"/48.png "$tmp"/64.png "$tmp"/256.png icons/icon.ico
rm -rf "$tmp"
