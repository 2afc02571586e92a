#!/usr/bin/env bash
# Installs what is missing, checks the layout, builds everything (tests and
# benchmarks, warnings as errors) and runs every test, then the sanitizer and
# fuzzer runs. ROOFJUMP_CMAKE_ARGS adds options to the configure step.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=packages.sh
source "$root/scripts/packages.sh"
install_missing_packages "${play_packages[@]}" "${web_packages[@]}" "${test_packages[@]}" \
  "${windows_packages[@]}"

# Cheap, so before the long build.
"$root/scripts/check_format.sh"
"$root/scripts/check_links.py"
"$root/scripts/check_versions.py"
# The browser tests' driver (playwright-core, from the npm registry by the
# lock file; it brings no browser: the tests use Debian's Chromium) and the
# JavaScript's formatter and linter.
npm ci --prefix "$root/tests/web" --no-audit --no-fund
# The JavaScript and Python, laid out and linted (prettier and eslint from
# that same lock file, black and flake8 from Debian).
"$root/scripts/check_js_python.sh"

# Every part asked for must be built: a missing library fails here rather
# than leaving its tests out of a green run.
# shellcheck disable=SC2086
cmake -S "$root" -B "$root/build" -G Ninja -DROOFJUMP_SDL=ON -DROOFJUMP_TESTS=ON \
  -DROOFJUMP_BENCH=ON -DROOFJUMP_FUZZ=OFF -DROOFJUMP_WERROR=ON -DROOFJUMP_REQUIRE_ALL=ON \
  ${ROOFJUMP_CMAKE_ARGS:-}
cmake --build "$root/build" --parallel "$(nproc)"
# The page the browser test plays, built now with the rest rather than while
# the real-time tests run; its pictures and sounds are this build's.
ROOFJUMP_WEB_TOOLS="$root/build" "$root/scripts/web.sh" build >/dev/null
cd "$root/build"
# The unit tests and the package first; then the real-time tests (real
# windows, the page in Chromium), which mostly wait on the game's clock, side
# by side with each other and nothing else.
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -LE realtime
ctest --output-on-failure --parallel 3 --timeout 600 -L realtime
# The same unit tests compiled to WebAssembly, against this native run.
"$root/scripts/wasm_tests.sh" "$root/build"
# Windows: the game, its zip and its installer (pictures from this build),
# then the unit tests cross-built and run under Wine against the same native
# run, the game played end to end under Wine and the installer tried.
ROOFJUMP_WINDOWS_TOOLS="$root/build" "$root/scripts/windows.sh" >/dev/null
"$root/scripts/wine_tests.sh" "$root/build"
"$root/scripts/sanitize.sh" && "$root/scripts/fuzz.sh" 60
