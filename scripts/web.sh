#!/usr/bin/env bash
# roofjump in a browser: builds the page and serves it.
#   scripts/web.sh              installs what is missing, builds, serves
#   scripts/web.sh build [DIR]  builds build-web/; with DIR, the game's files
#                               are DIR's .bmp and .wav files instead of the
#                               game's own (names kept as they are)
#   scripts/web.sh serve        serves build-web/ as it is
# ROOFJUMP_WEB_SITE names another folder for the site (tests build theirs
# there, leaving build-web/ alone). ROOFJUMP_WEB_TEST_HOOKS=1 builds the
# tests' site: the page with the hooks they watch it through (hooks.js),
# which a player's site leaves out.
# Serving binds 127.0.0.1 on ROOFJUMP_WEB_PORT, or a free port, and prints the
# address. The page's game is built with Debian's emscripten in build-wasm/;
# the pictures, sounds and icon are drawn by the native tools in
# build-webtools/, or in ROOFJUMP_WEB_TOOLS, a native build folder already
# configured (the tests' own build, the package's), to build them once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="${ROOFJUMP_WEB_SITE:-$root/build-web}"
tools="${ROOFJUMP_WEB_TOOLS:-$root/build-webtools}"
wasm="$root/build-wasm"
font=/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf

build() {
  local folder="${1:-}"
  if [ -n "$folder" ] && [ ! -d "$folder" ]; then
    echo "web.sh: no folder $folder" >&2
    return 2
  fi
  # shellcheck source-path=SCRIPTDIR source=packages.sh
  source "$root/scripts/packages.sh"
  install_missing_packages "${web_packages[@]}"

  build_native_tools ${ROOFJUMP_WEB_TOOLS:+--as-is} "$tools" roofjump_assets roofjump_icons roofjump_web_icons \
    firstframe

  # Debian's emscripten finds its Node.js modules only through NODE_PATH.
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S "$root" -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DROOFJUMP_TESTS=OFF -DROOFJUMP_WERROR=ON \
    -DROOFJUMP_BUILTIN_PICTURES_CPP="$tools/assets-gen/BuiltinPictures.cpp" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >/dev/null
  nice -n 10 cmake --build "$wasm" --target roofjump_page

  # Only a folder that is empty or holds an earlier site is made anew.
  if [ -n "$(ls -A "$site" 2>/dev/null)" ] && [ ! -f "$site/index.html" ]; then
    echo "web.sh: $site is not empty and holds no site; not replacing it" >&2
    return 2
  fi
  rm -rf "$site"
  mkdir -p "$site/files"
  cp "$wasm/roofjump.wasm" "$site/"
  cp "$root"/src/platform/web/page/* "$site/"
  # The page's script as browsers need it: its modules and emscripten's
  # runtime (built as a module that main.js imports) in one file, roofjump.js,
  # without comments and long local names (exports and properties stay as
  # they are), its source map beside it. They are bundled where they stand
  # together, so that the map names them the same from any site's folder.
  local stage="$wasm/page-script"
  rm -rf "$stage"
  mkdir -p "$stage"
  cp "$root"/src/platform/web/page/*.js "$wasm/roofjump.js" "$stage/"
  esbuild "$stage/main.js" --bundle --format=esm --minify --sourcemap --log-level=warning \
    --outfile="$stage/out/roofjump.js"
  cp "$stage/out/roofjump.js" "$stage/out/roofjump.js.map" "$site/"
  local hooks="${ROOFJUMP_WEB_TEST_HOOKS:-0}" module
  [ "$hooks" = 1 ] || rm "$site/hooks.js"
  for module in "$site"/*.js; do
    case "$(basename "$module")" in
      roofjump.js) ;;
      # The tests' hooks, a module of its own, and the service worker, a
      # classic script.
      hooks.js | sw.js)
        esbuild "$module" --minify --log-level=warning --outfile="$module.min"
        mv "$module.min" "$module"
        ;;
      *) rm "$module" ;; # in roofjump.js
    esac
  done
  cp "$font" "$site/LiberationSerif-Regular.ttf"
  # The game's licence, and the notices of what the site brings from others:
  # the score's face and emscripten's runtime and C and C++ libraries, in the
  # words of their Debian packages (THIRD-PARTY.md lists them).
  cp "$root/LICENSE" "$site/LICENSE.txt"
  {
    echo "roofjump's web site brings these works of others, each under its own licence."
    echo "roofjump itself is under the MIT licence (LICENSE.txt)."
    notice "Liberation Serif, the face of the score ($(basename "$font"))" \
      /usr/share/doc/fonts-liberation/copyright
    notice "emscripten's runtime (in roofjump.js) and the C and C++ libraries compiled into roofjump.wasm
(musl, libc++, libc++abi, libunwind, compiler-rt, dlmalloc)" /usr/share/doc/emscripten/copyright
  } >"$site/NOTICES.txt"
  cp "$tools/icons/32x32/roofjump.png" "$site/favicon.png"
  # The web app's icons, for the manifest.
  cp "$tools/icons-web/192x192/roofjump.png" "$site/icon-192.png"
  cp "$tools/icons-web/512x512/roofjump.png" "$site/icon-512.png"
  cp "$tools/icons-web/512x512/roofjump-maskable.png" "$site/icon-maskable-512.png"
  # The generator writes them uncompressed (1 MB at 512 pixels); the site
  # sends them and keeps them offline, deflated.
  python3 "$root/scripts/png_deflate.py" "$site"/*.png
  local source="${folder:-$tools/assets}" f names=()
  shopt -s nullglob nocaseglob
  for f in "$source"/*.bmp "$source"/*.wav; do
    cp "$f" "$site/files/"
    names+=("$(basename "$f")")
  done
  shopt -u nullglob nocaseglob
  # The game's first frame, played from the site's own files, which the page
  # shows until the game has loaded; none when the game would open a box at
  # start-up. The page has its layout and that picture before its first
  # paint (scripts/web_first_paint.py). It is sent as a WebP at quality 90,
  # the same picture to the eye in a third of the PNG's bytes (50 KB to 120
  # KB for the game's own), which the game's files would otherwise wait for
  # on a slow link; it shows only until the game's own frame replaces it.
  rm -f "$wasm/first-frame.png"
  if "$tools/firstframe" "$site/files" "$wasm/first-frame.png"; then
    cwebp -quiet -q 90 -m 6 -sharp_yuv "$wasm/first-frame.png" -o "$site/first-frame.webp"
  fi
  python3 "$root/scripts/web_first_paint.py" "$site" "$root/src/platform/web/page"
  # The page's script fetches the files this list names as it starts: not
  # asked for by the page itself, they come after the picture of the game's
  # first frame, which then shows sooner on a slow link.
  python3 - "$site" "$hooks" "${names[@]}" <<'PY'
import json, pathlib, sys
site, hooks, names = pathlib.Path(sys.argv[1]), sys.argv[2] == "1", sorted(sys.argv[3:])
with open(f"{site}/files/index.json", "w") as out:
    json.dump(names, out)
# roofjump.js is the page's one script; the tests' hooks.js has a tag of its
# own, before it, which it runs ahead of.
text = (site / "index.html").read_text()
main = '<script type="module" src="roofjump.js"'
assert main in text, "index.html loads roofjump.js"
if hooks:
    text = text.replace(main, f'<script type="module" src="hooks.js"></script>\n{main}')
(site / "index.html").write_text(text)
PY
  # The service worker keeps this build, every file of it.
  python3 "$root/scripts/web_offline.py" "$site"
  # Every file that shrinks also precompressed, for a server to send as it is
  # (scripts/web_serve.py does; README.md says how others do): gzip for every
  # browser, Brotli, smaller, for those that take it. The game's pictures and
  # sounds, a megabyte each, at Brotli's quality 9: 11 would take seconds
  # longer for a tenth less.
  local file quality
  while IFS= read -r -d '' file; do
    gzip -9 -n -k -f "$file"
    quality=11
    [[ "$file" == "$site/files/"* ]] && quality=9
    brotli -q "$quality" -k -f "$file"
    for packed in "$file.gz" "$file.br"; do
      if [ "$(stat -c %s "$packed")" -ge "$(stat -c %s "$file")" ]; then
        rm "$packed"
      fi
    done
  done < <(find "$site" -type f ! -name '*.gz' ! -name '*.br' -print0)
  echo "Built $site with ${#names[@]} files from ${folder:-$tools/assets}"
}

serve() {
  if [ ! -f "$site/index.html" ]; then
    echo "web.sh: nothing built in $site yet (scripts/web.sh build)" >&2
    return 1
  fi
  exec python3 "$root/scripts/web_serve.py" "$site" "${ROOFJUMP_WEB_PORT:-0}"
}

case "${1:-}" in
  build)
    build "${2:-}"
    ;;
  serve)
    serve
    ;;
  "")
    build
    serve
    ;;
  *)
    echo "usage: scripts/web.sh [build [FOLDER] | serve]" >&2
    exit 2
    ;;
esac
