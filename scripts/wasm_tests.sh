#!/usr/bin/env bash
# The core's and the game's unit tests compiled to WebAssembly with Debian's
# emscripten and run under node, then checked against the native run: the
# same tests must pass in both, name for name.
#
#   scripts/wasm_tests.sh [NATIVE_BUILD]
#
# NATIVE_BUILD (default build/) is a native build folder: its assetgen draws
# the built-in pictures for the wasm build too (built to wasm it draws
# differently), and its test programs give the native results. The wasm build
# goes into build-wasm-tests/. The suites are those of the code the page runs:
# the scene, the game, the bitmap reader and the web platform's rules; those
# of the desktop, the null platform, the command line, the asset generator and
# the tools stay native only.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
native="$(cd "${1:-$root/build}" && pwd)"
wasm="$root/build-wasm-tests"
suites=(scene_tests game_tests bitmap_tests web_tests)

for tool in emcmake node python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "wasm_tests: $tool is not installed (scripts/packages.sh lists it)" >&2
    exit 1
  fi
done
# Debian's emscripten finds its JavaScript modules (acorn) only through
# NODE_PATH; node 20's fetch trips up emscripten's loader.
export NODE_PATH=/usr/share/nodejs
node=(node --no-experimental-fetch)

cmake --build "$native" --target roofjump_builtin "${suites[@]}"

# -O1: at -O0 the page's tests, which play whole attempts frame by frame,
# take a minute under node; -O1 builds a little longer and runs them all in
# seconds.
emcmake cmake -S "$root" -B "$wasm" -G Ninja -DROOFJUMP_SDL=OFF -DROOFJUMP_TESTS=ON \
  -DROOFJUMP_WERROR=ON -DROOFJUMP_REQUIRE_ALL=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE=-O1 "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
  -DROOFJUMP_GTEST_SOURCE=/usr/src/googletest \
  -DROOFJUMP_BUILTIN_PICTURES_CPP="$native/assets-gen/BuiltinPictures.cpp" >/dev/null
cmake --build "$wasm" --target "${suites[@]}"

results="$wasm/results"
rm -rf "$results"
mkdir -p "$results"
for suite in "${suites[@]}"; do
  # Each run in its own folder: the tests make temporary folders of their own.
  (cd "$native" && "./$suite" --gtest_brief=1 "--gtest_output=xml:$results/$suite.native.xml") \
    >"$results/$suite.native.txt" 2>&1 || true
  (cd "$wasm" && "${node[@]}" "$suite.js" --gtest_brief=1 "--gtest_output=xml:$results/$suite.wasm.xml") \
    >"$results/$suite.wasm.txt" 2>&1 || true
done

exec "$root/scripts/compare_test_runs.py" "$results" wasm "${suites[@]}"
