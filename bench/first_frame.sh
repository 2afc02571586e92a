#!/usr/bin/env bash
# The page's first frame after navigation: on loopback, and at 9 Mbit/s with
# 85 ms round trips, cold and with the service worker holding the files
# (bench/first_frame.mjs), from build-web/ served by scripts/web_serve.py.
#   bench/first_frame.sh [LOADS]   (default 5 of each)
# Builds the page first when build-web/ is missing; playwright-core comes
# from tests/web (npm ci, offline-safe from its lock file).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="$root/build-web"

[ -f "$site/index.html" ] || "$root/scripts/web.sh" build
[ -d "$root/tests/web/node_modules/playwright-core" ] || npm ci --prefix "$root/tests/web"

log="$(mktemp)"
python3 "$root/scripts/web_serve.py" "$site" 0 >"$log" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do
  grep -q http "$log" && break
  sleep 0.1
done
node "$root/bench/first_frame.mjs" "$(grep -o 'http://[^ ]*' "$log")" "${1:-5}"
