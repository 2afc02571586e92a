#!/usr/bin/env bash
# Remakes the README's screenshots from the current pictures: the game plays
# its key moments on a virtual clock and composes them itself.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=packages.sh
source "$root/scripts/packages.sh"
install_missing_packages "${play_packages[@]}" imagemagick
# The tool needs the desktop's font; the options otherwise stay as they are.
cmake -S "$root" -B "$root/build" -G Ninja -DROOFJUMP_SDL=ON >/dev/null
cmake --build "$root/build" --parallel "$(nproc)" --target screenshots roofjump_assets
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$root/build/screenshots" "$root/build/assets" "$tmp"
out="$root/docs/screenshots"
mkdir -p "$out"
for name in walk edge charged jump wall1 landing; do
  convert "$tmp/$name.ppm" "$tmp/$name.png"
done
cp "$tmp/edge.png" "$tmp/landing.png" "$out/"
(cd "$tmp" && montage walk.png edge.png charged.png jump.png wall1.png landing.png \
  -tile 3x2 -geometry 320x238+4+4 -background "#202030" -colors 256 "PNG8:$out/moments.png")
echo "Screenshots in $out"
