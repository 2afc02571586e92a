#!/usr/bin/env bash
# The core's, the game's and the reader's unit tests cross-built for Windows
# with mingw-w64 and run under Wine, then checked against the native run: the
# same tests must pass in both, name for name.
#
#   scripts/wine_tests.sh [NATIVE_BUILD]
#
# NATIVE_BUILD (default build/) is a native build folder: its assetgen draws
# the built-in pictures for the Windows build too, and its test programs give
# the native results. The Windows build goes into build-win64-tests/, beside
# the game's own build-win64/, at -O0: the tests run in seconds either way,
# the build takes half the time, and GCC 12 warns falsely on some of them at
# -O3. Wine keeps its prefix in build-win64-tests/wine
# (made on the first run, about 700 MB, reused after) and one wineserver runs
# while the tests do. These are Wine's results on Linux, not Windows' own.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
native="$(cd "${1:-$root/build}" && pwd)"
win="$root/build-win64-tests"
suites=(scene_tests game_tests bitmap_tests program_tests null_tests win32_tests)

for tool in x86_64-w64-mingw32-g++-posix wine wineserver python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "wine_tests: $tool is not installed (scripts/packages.sh lists it)" >&2
    exit 1
  fi
done

cmake --build "$native" --parallel "$(nproc)" --target roofjump_builtin roofjump_icons wm_close "${suites[@]}"

cmake -S "$root" -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DROOFJUMP_TESTS=ON -DROOFJUMP_WERROR=ON -DROOFJUMP_REQUIRE_ALL=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE=-O0 -DROOFJUMP_GTEST_SOURCE=/usr/src/googletest \
  -DROOFJUMP_BUILTIN_PICTURES_CPP="$native/assets-gen/BuiltinPictures.cpp" \
  -DROOFJUMP_ICO="$native/icons/roofjump.ico" >/dev/null
cmake --build "$win" --parallel "$(nproc)" --target "${suites[@]}" win32_window_tests

results="$win/results"
rm -rf "$results"
mkdir -p "$results"
# No .NET or browser engine in the prefix: the tests need neither, and Wine
# would offer to download them while it makes the prefix.
export WINEPREFIX="$win/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# One server for every run (the first makes the prefix), ended however the
# script ends. Wine's own lines go to files: a pipe it holds open would keep
# the script waiting.
wineserver -p >"$results/wineserver.txt" 2>&1
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
for suite in "${suites[@]}"; do
  # Each run in its own folder: the tests make temporary folders of their own.
  (cd "$native" && "./$suite" --gtest_brief=1 "--gtest_output=xml:$results/$suite.native.xml") \
    >"$results/$suite.native.txt" 2>&1 || true
  (cd "$win" && wine "./$suite.exe" --gtest_brief=1 "--gtest_output=xml:Z:$results/$suite.wine.xml") \
    >"$results/$suite.wine.txt" 2>&1 </dev/null || true
done

"$root/scripts/compare_test_runs.py" "$results" wine "${suites[@]}"

# Windows' own windows and text, which only Windows (here Wine) has: on a
# display of their own, under openbox (with no window manager Wine waits two
# seconds for each window it hides).
(cd "$win" && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
  sh -c 'openbox >/dev/null 2>&1 & sleep 1; wine ./win32_window_tests.exe --gtest_brief=1') \
  >"$results/win32_window_tests.wine.txt" 2>&1 </dev/null || {
  echo "wine_tests: win32_window_tests failed under Wine:" >&2
  grep -v '^ALSA' "$results/win32_window_tests.wine.txt" | tail -40 >&2
  exit 1
}
echo "wine_tests: win32_window_tests passed under Wine"

# The game itself (scripts/windows.sh built it into build-win64/), played end
# to end, and its installer.
exe="$root/build-win64/roofjump.exe"
version="$(sed -n 's/^project(roofjump VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
setup="$root/build-win64/dist/roofjump-$version-win64-setup.exe"
if [ ! -f "$exe" ] || [ ! -f "$setup" ]; then
  echo "wine_tests: no build-win64/roofjump.exe or installer: run scripts/windows.sh first" >&2
  exit 1
fi
python3 "$root/tests/e2e/windows_test.py" --exe "$exe" --setup "$setup" \
  --wm-close "$native/wm_close" --prefix "$WINEPREFIX" --artifacts "$results/screens" --openbox
