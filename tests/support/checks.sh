# shellcheck shell=bash
# The shell tests' tally, sourced by them: `fail` counts and says what is
# wrong and the test goes on, `ok` says what held; `failures` is the count.
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
ok() { echo "ok: $*"; }
