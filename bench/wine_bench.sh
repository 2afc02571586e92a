#!/usr/bin/env bash
# Runs build-win64/win_loop_bench.exe under Wine on an Xvfb display of its
# own, with the game's own pictures, and prints the exe's size. Wine's figures
# on Linux, not Windows' own. Build it first:
#   scripts/windows.sh build && cmake --build build-win64 --target win_loop_bench
#   bench/wine_bench.sh [FOLDER]
# FOLDER (default build-win64/) holds win_loop_bench.exe, roofjump.exe and
# assets/: a copy of an older build's, to run the two side by side.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build-win64}" && pwd)"
export WINEPREFIX="${WINEPREFIX:-$build/wine}" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
x86_64-w64-mingw32-strip -o "$build/roofjump-stripped.exe" "$build/roofjump.exe"
echo "roofjump.exe: $(stat -c %s "$build/roofjump.exe") bytes, stripped $(stat -c %s "$build/roofjump-stripped.exe") bytes"
rm -f "$build/roofjump-stripped.exe"
# shellcheck source-path=SCRIPTDIR source=own_display.sh
source "$root/bench/own_display.sh"
own_display
trap 'kill "$own_xvfb" 2>/dev/null; wineserver -k 2>/dev/null || true' EXIT
# No sound device: Wine's sound drivers only fill the output searching. (On
# the display: Wine's desktop process starts with the first program.)
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "" /f >/dev/null 2>&1
out="$(mktemp)"
status=0
wine "$build/win_loop_bench.exe" "Z:${build//\//\\}\\assets" >"$out" 2>&1 </dev/null ||
  status=$?
grep -v '^ALSA' "$out" || true
rm -f "$out"
exit "$status"
