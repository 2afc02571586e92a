# shellcheck shell=bash
# Sourced by the loop benchmarks' scripts: own_display starts an Xvfb of the
# benchmark's own (1280 x 1024, no window manager), exports DISPLAY for it
# and leaves its process id in own_xvfb, for the caller's exit trap.
own_display() {
  local fifo display
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 4 -noreset -nolisten tcp -screen 0 1280x1024x24 4>"$fifo" >/dev/null 2>&1 &
  own_xvfb=$!
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
}
