#!/usr/bin/env bash
# Runs build/loop_bench on an Xvfb display of its own (or on $DISPLAY with
# --here), with the game's own pictures and sounds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="$root/build/loop_bench"
assets="$root/build/assets"
if [[ "${1:-}" == "--here" ]]; then
  exec "$bench" "$assets"
fi
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 4 -noreset -nolisten tcp -screen 0 1280x1024x24 4>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$fifo"' EXIT
read -r display <"$fifo"
DISPLAY=":$display" "$bench" "$assets"
