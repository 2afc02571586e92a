#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs them all. Any report fails the run: UBSan does not
# recover, ASan stops at the first error, LeakSanitizer checks at exit.
#   scripts/sanitize.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-asan"

# Unoptimised: the sanitizers see every access just the same, the build takes
# a third of the time, and the tests still run in about a minute.
# Every test is asked for, so a missing library fails here rather than leaving
# tests out.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DROOFJUMP_SANITIZE=ON -DROOFJUMP_SDL=ON -DROOFJUMP_TESTS=ON -DROOFJUMP_BENCH=OFF \
  -DROOFJUMP_FUZZ=OFF -DROOFJUMP_WERROR=ON -DROOFJUMP_REQUIRE_ALL=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:abort_on_error=1"
# Leaks inside the desktop's own libraries (libdbus, fontconfig) are theirs.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
# The package tests install what players get, and the release test builds
# its own; scripts/test.sh runs them with the main build, and an
# instrumented package is nothing anyone installs.
# The browser's end-to-end test plays the page scripts/web.sh builds, not
# this build: once, in the plain run, is enough.
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -E '^(package|clean_root|release|web_e2e)$' -LE realtime
ctest --output-on-failure --parallel 2 --timeout 600 -E '^(package|clean_root|release|web_e2e)$' -L realtime
