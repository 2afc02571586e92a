# shellcheck shell=bash disable=SC2034,SC2154
# Sourced by the page's benchmarks, which set `root` (the checkout): serve_site FOLDER serves the site as
# scripts/web.sh serves it (precompressed files sent as they are), on a free
# port of 127.0.0.1, sets `url` to its address and stops the server when the
# script exits.
serve_site() {
  local log
  log="$(mktemp)"
  python3 "$root/scripts/web_serve.py" "$1" 0 >"$log" &
  # shellcheck disable=SC2064 # the server's pid and log, as they are now
  trap "kill $! 2>/dev/null; rm -f '$log'" EXIT
  for _ in $(seq 50); do
    grep -q http "$log" && break
    sleep 0.1
  done
  url="$(grep -o 'http://[^ ]*' "$log")"
}
