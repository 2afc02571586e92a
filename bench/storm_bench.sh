#!/usr/bin/env bash
# The error-box storm, measured: plays build/roofjump with "WALL2.bmp" missing
# on an Xvfb display of its own, jumps once, and lets the fall fail on every
# tick with nobody closing a box. Every SECONDS_BETWEEN seconds it prints the
# game's and the X server's resident memory and how many box windows are open.
#
#   bench/storm_bench.sh [SECONDS] [BINARY]    (default: 600 s, build/roofjump)
#   STORM_SAMPLE_SECONDS=10 changes how often it samples.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-600}"
binary="$(realpath "${2:-$root/build/roofjump}")"
every="${STORM_SAMPLE_SECONDS:-10}"
assets="$root/build/assets"
box_title="$(basename "$binary")"
box_title="${box_title%%.*}"
rest="${box_title:1}"
box_title="${box_title:0:1}${rest,,}"

work="$(mktemp -d)"
cp "$assets"/* "$work"/
rm -f "$work"/WALL2.bmp "$work"/[Ww][Aa][Ll][Ll]2.[Bb][Mm][Pp]

fifo="$work/display"
mkfifo "$fifo"
Xvfb -displayfd 4 -noreset -nolisten tcp -screen 0 1280x1024x24 4>"$fifo" >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
  [[ -n "$game" ]] && kill "$game" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
read -r display <"$fifo"
export DISPLAY=":$display"
unset WAYLAND_DISPLAY

rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null || echo "-"; }

(cd "$work" && exec "$binary" "$work" 2>/dev/null) &
game=$!

# The game window, then one jump key: a jump before anything was typed.
window=""
for _ in $(seq 1 150); do
  window="$(xdotool search --all --onlyvisible --pid "$game" --name '' 2>/dev/null | head -n 1 || true)"
  [[ -n "$window" ]] && break
  sleep 0.1
done
if [[ -z "$window" ]]; then
  echo "storm_bench: the game window never showed" >&2
  exit 1
fi
xdotool windowfocus --sync "$window"
xdotool key j
start=$(date +%s.%N)

echo "binary: $binary"
printf '%8s %10s %10s %8s\n' seconds game_MB xvfb_MB boxes
while :; do
  now=$(date +%s.%N)
  elapsed=$(awk -v a="$start" -v b="$now" 'BEGIN { printf "%.0f", b - a }')
  boxes=$(xdotool search --all --pid "$game" --name "^${box_title}\$" 2>/dev/null | wc -l || true)
  printf '%8s %10s %10s %8s\n' "$elapsed" "$(rss_mb "$game")" "$(rss_mb "$xvfb")" "$boxes"
  if ! kill -0 "$game" 2>/dev/null; then
    echo "storm_bench: the game ended" >&2
    exit 1
  fi
  if ((elapsed >= seconds)); then
    break
  fi
  sleep "$every"
done
awk '/^VmHWM:/ { printf "game peak RSS: %.1f MB\n", $2 / 1024 }' "/proc/$game/status"
awk '/^VmHWM:/ { printf "X server peak RSS: %.1f MB\n", $2 / 1024 }' "/proc/$xvfb/status"
