#!/usr/bin/env bash
# CI, in stages: installs what the stages asked for need, then runs them.
#   scripts/test.sh              every stage, in the order below (what CI runs)
#   scripts/test.sh STAGE...     those stages only, in the order below
#   scripts/test.sh --help       the stages, one line each
# ROOFJUMP_CMAKE_ARGS adds options to the native build's configure step.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

stages=(checks native realtime wasm windows sanitize fuzz)

usage() {
  cat <<'EOF'
usage: scripts/test.sh [STAGE...]

With no stage, runs every stage in this order (what CI runs); with stages,
runs those, in this order whatever the order given:

  checks    layout, links, versions, JavaScript and Python linters (no build)
  native    build/ with tests and benchmarks, the page, all but the real-time tests
  realtime  the real-time tests: real windows, the page in Chromium
  wasm      the unit tests in WebAssembly, against the native run
  windows   the Windows game, zip, installer; unit tests and game under Wine
  sanitize  every test again under ASan and UBSan (build-asan/)
  fuzz      60 s of fuzzing the bitmap reader and the sound path (build-fuzz/)

realtime, wasm and windows run on the native build: when native is not among
the stages they build it first, without its tests (seconds when build/ is up
to date); realtime also builds the page and installs the browser's driver.
Each stage installs the Debian packages it needs that are missing.
EOF
}

# Every name is checked before anything is installed or built.
is_stage() {
  local stage
  for stage in "${stages[@]}"; do
    [ "$stage" = "$1" ] && return 0
  done
  return 1
}
wanted=()
for arg in "$@"; do
  case "$arg" in
    -h | --help)
      usage
      exit 0
      ;;
  esac
  if ! is_stage "$arg"; then
    echo "scripts/test.sh: no stage '$arg'; the stages: ${stages[*]} (scripts/test.sh --help)" >&2
    exit 2
  fi
  wanted+=("$arg")
done
if ((${#wanted[@]} == 0)); then
  wanted=("${stages[@]}")
fi
wants() { [[ " ${wanted[*]} " == *" $1 "* ]]; }

# shellcheck source-path=SCRIPTDIR source=packages.sh
source "$root/scripts/packages.sh"
# What each stage needs; the native build (for realtime, wasm and windows too)
# needs what playing needs and the test build.
native_build_packages=("${play_packages[@]}" "${test_build_packages[@]}")
packages=()
wants checks && packages+=("${check_packages[@]}")
wants native && packages+=("${native_build_packages[@]}" "${web_packages[@]}" \
  "${x11_test_packages[@]}" "${file_test_packages[@]}" "${package_test_packages[@]}")
wants realtime && packages+=("${native_build_packages[@]}" "${web_packages[@]}" \
  "${x11_test_packages[@]}" "${wayland_test_packages[@]}" "${browser_test_packages[@]}")
wants wasm && packages+=("${native_build_packages[@]}" "${web_packages[@]}")
# (unzip: the notices' check opens the Windows zip; python3, sox and ffmpeg
# write the sound fuzzer's seeds.)
wants windows && packages+=("${native_build_packages[@]}" "${windows_packages[@]}" \
  "${x11_test_packages[@]}" unzip)
wants sanitize && packages+=("${play_packages[@]}" "${test_build_packages[@]}" \
  "${x11_test_packages[@]}" "${wayland_test_packages[@]}" "${file_test_packages[@]}")
wants fuzz && packages+=("${play_packages[@]}" "${fuzz_packages[@]}" python3 sox ffmpeg)
install_missing_packages "${packages[@]}"

# Done once in a run, whichever stage asks first.
native_built=false
page_built=false
browser_driver=false

# Every part asked for must be built: a missing library fails here rather
# than leaving its tests out of a green run.
build_native() {
  $native_built && return
  # shellcheck disable=SC2086
  cmake -S "$root" -B "$root/build" -G Ninja -DROOFJUMP_SDL=ON -DROOFJUMP_TESTS=ON \
    -DROOFJUMP_BENCH=ON -DROOFJUMP_FUZZ=OFF -DROOFJUMP_WERROR=ON -DROOFJUMP_REQUIRE_ALL=ON \
    ${ROOFJUMP_CMAKE_ARGS:-}
  cmake --build "$root/build" --parallel "$(nproc)"
  native_built=true
}

# The page the browser test plays, built with the rest rather than while the
# real-time tests run; its pictures and sounds are the native build's.
build_page() {
  $page_built && return
  ROOFJUMP_WEB_TOOLS="$root/build" "$root/scripts/web.sh" build >/dev/null
  page_built=true
}

# The browser tests' driver (playwright-core, from the npm registry by the
# lock file; it brings no browser: the tests use Debian's Chromium) and the
# JavaScript's formatter and linter.
install_browser_driver() {
  $browser_driver && return
  npm ci --prefix "$root/tests/web" --no-audit --no-fund
  browser_driver=true
}

checks() {
  "$root/scripts/check_format.sh"
  "$root/scripts/check_links.py"
  "$root/scripts/check_versions.py"
  install_browser_driver
  # The JavaScript and Python, laid out and linted (prettier and eslint from
  # that same lock file, black and flake8 from Debian).
  "$root/scripts/check_js_python.sh"
}

# The unit tests and the package, all but the real-time tests.
native() {
  build_native
  build_page
  (cd "$root/build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -LE realtime)
}

# The real-time tests (real windows, the page in Chromium), which mostly wait
# on the game's clock, side by side with each other and nothing else.
realtime() {
  build_native
  build_page
  install_browser_driver
  (cd "$root/build" && ctest --output-on-failure --parallel 3 --timeout 600 -L realtime)
}

# The same unit tests compiled to WebAssembly, against the native run.
wasm() {
  build_native
  "$root/scripts/wasm_tests.sh" "$root/build"
}

# Windows: the game, its zip and its installer (pictures from the native
# build), then the unit tests cross-built and run under Wine against the same
# native run, the game played end to end under Wine and the installer tried.
windows() {
  build_native
  ROOFJUMP_WINDOWS_TOOLS="$root/build" "$root/scripts/windows.sh" >/dev/null
  "$root/scripts/wine_tests.sh" "$root/build"
}

sanitize() { "$root/scripts/sanitize.sh"; }

fuzz() { "$root/scripts/fuzz.sh" 60; }

for stage in "${stages[@]}"; do
  if wants "$stage"; then
    "$stage"
  fi
done
