# shellcheck shell=bash disable=SC2034,SC2154
# Sourced by the page's benchmarks, which set `root` (the checkout):
# serve_site FOLDER serves the site as scripts/web.sh serves it (precompressed
# files sent as they are), on a free port of 127.0.0.1, and sets `url` to its
# address. Every server started so is stopped when the script exits, and
# every path in `remove_on_exit` (which a script may add to) removed.
served_pids=()
remove_on_exit=()
stop_served() {
  ((${#served_pids[@]})) && kill "${served_pids[@]}" 2>/dev/null
  ((${#remove_on_exit[@]})) && rm -rf "${remove_on_exit[@]}"
  return 0
}
trap stop_served EXIT

serve_site() {
  local log
  log="$(mktemp)"
  remove_on_exit+=("$log")
  python3 "$root/scripts/web_serve.py" "$1" 0 >"$log" &
  served_pids+=("$!")
  for _ in $(seq 50); do
    grep -q http "$log" && break
    sleep 0.1
  done
  url="$(grep -o 'http://[^ ]*' "$log")"
}
