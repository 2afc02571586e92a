#!/usr/bin/env bash
# Measures the browser page: the transfer sizes of build-web/ (raw and as
# sent), then, in Debian's headless Chromium, the first frame after
# navigation against a minimal page's (one that fetches the same bytes and
# draws one picture: bench/minimal_page.mjs), on loopback and on a slow link,
# a returning visit in a new tab against a reload, the lateness of the game's
# 5 ms ticks, the fall's duration against its nominal 6.8 s, and a frame's
# compose and blit.
#   bench/web_bench.sh [ATTEMPTS]   (default 6 whole attempts, ~16 s each;
#                                    0 for the first frames alone)
# The sizes and the first frames are a player's site's, build-web/, served
# from a copy that the minimal page is written into; the attempts are played
# on the tests' build of it, with the hooks they are timed through, in
# build-web-hooks/. Each is built first when missing; playwright-core comes
# from tests/web (npm ci, offline-safe from its lock file).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
attempts="${1:-6}"
site="$root/build-web"
timed="$root/build-web-hooks"

[ -f "$site/index.html" ] || "$root/scripts/web.sh" build
[ -f "$timed/hooks.js" ] ||
  ROOFJUMP_WEB_SITE="$timed" ROOFJUMP_WEB_TEST_HOOKS=1 "$root/scripts/web.sh" build
[ -d "$root/tests/web/node_modules/playwright-core" ] || npm ci --prefix "$root/tests/web"

# bytes of the files named, and as a browser that takes Brotli gets them (the
# site's precompressed copy where it has one)
sizes() {
  local raw=0 sent=0 f
  for f in "$@"; do
    raw=$((raw + $(stat -c %s "$f")))
    if [ -f "$f.br" ]; then
      sent=$((sent + $(stat -c %s "$f.br")))
    else
      sent=$((sent + $(stat -c %s "$f")))
    fi
  done
  awk -v raw="$raw" -v sent="$sent" \
    'BEGIN { printf "%8.1f KB raw %8.1f KB sent", raw / 1024, sent / 1024 }'
}
cd "$site"
echo "Transfer sizes (build-web/):"
echo "  wasm                         $(sizes roofjump.wasm)"
echo "  game code (wasm + scripts)   $(sizes roofjump.wasm ./*.js)"
echo "  page (html, font, icon, picture) $(sizes index.html LiberationSerif-Regular.ttf favicon.png first-frame.webp)"
mapfile -t files < <(find files -type f ! -name '*.gz' ! -name '*.br' | sort)
echo "  pictures and sounds          $(sizes "${files[@]}")"
# The script's source map is fetched only by a browser's developer tools.
mapfile -t all < <(find . -type f ! -name '*.gz' ! -name '*.br' ! -name '*.map' | sort)
echo "  all files (but the map)       $(sizes "${all[@]}")"

# shellcheck source-path=SCRIPTDIR source=serve_site.sh
source "$root/bench/serve_site.sh"
copy="$(mktemp -d)"
remove_on_exit+=("$copy")
cp -a "$site/." "$copy/"
serve_site "$copy"
player="$url"
serve_site "$timed"
node "$root/bench/web_bench.mjs" "$copy" "$player" "$url" "$attempts"
