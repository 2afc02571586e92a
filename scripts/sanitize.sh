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
skip='^(package|clean_root|release|web_e2e)$'
# The GoogleTest programs (label unit) each run whole, once: ctest would start
# a sanitized process for each of their nine hundred tests, and that start-up
# was most of the time. Beside them, the other tests in one ctest. As many at
# once as there are cores, the longest first.
ctest --show-only=json-v1 -L unit | python3 -c '
import json, sys
programs = {}
for test in json.load(sys.stdin)["tests"]:
    where = [p["value"] for p in test.get("properties", []) if p["name"] == "WORKING_DIRECTORY"]
    programs[test["command"][0]] = where[0] if where else "."
for program in sorted(programs, key=lambda p: (not p.endswith("/soak_tests"), p)):
    print(programs[program], program, sep="\t")
' >unit-programs.txt
run() { # NAME WHERE COMMAND...: its lines in NAME.sanitized.txt, its status in NAME.status
  local name="$1" where="$2" status
  shift 2
  (cd "$where" && "$@") >"$build/$name.sanitized.txt" 2>&1 && status=0 || status=$?
  echo "$status" >"$build/$name.status"
}
names=(other_tests)
run other_tests . ctest --output-on-failure --timeout 600 -E "$skip" -LE 'realtime|unit' &
while IFS=$'\t' read -r where program; do
  while (($(jobs -pr | wc -l) >= $(nproc))); do wait -n; done
  names+=("$(basename "$program")")
  run "${names[-1]}" "$where" timeout 1200 "$program" --gtest_brief=1 &
done <unit-programs.txt
wait
failed=0
for name in "${names[@]}"; do
  if [ "$(cat "$build/$name.status")" != 0 ]; then
    echo "sanitize: $name failed (status $(cat "$build/$name.status")):" >&2
    tail -n 60 "$build/$name.sanitized.txt" >&2
    failed=1
  elif [ "$name" = other_tests ]; then
    echo "sanitize: $(grep -a 'tests passed' "$build/$name.sanitized.txt")"
  else
    echo "sanitize: $name: $(grep -a '^\[  PASSED  \]' "$build/$name.sanitized.txt")"
  fi
done
((failed == 0)) || exit 1
ctest --output-on-failure --parallel 2 --timeout 600 -E "$skip" -L realtime
