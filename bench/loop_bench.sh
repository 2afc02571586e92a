#!/usr/bin/env bash
# Runs BUILD/loop_bench (build/ unless named) on an Xvfb display of its own
# (or on $DISPLAY with --here), with that build's own pictures and sounds.
#   bench/loop_bench.sh [--here] [BUILD]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
here=0
if [[ "${1:-}" == "--here" ]]; then
  here=1
  shift
fi
build="$(cd "${1:-$root/build}" && pwd)"
if ((here)); then
  exec "$build/loop_bench" "$build/assets"
fi
# shellcheck source-path=SCRIPTDIR source=own_display.sh
source "$root/bench/own_display.sh"
own_display
trap 'kill "$own_xvfb" 2>/dev/null' EXIT
"$build/loop_bench" "$build/assets"
