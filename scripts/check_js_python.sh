#!/usr/bin/env bash
# Checks the project's JavaScript and Python as check_format.sh checks its
# C++: the layout (prettier, black) and the linters (eslint, flake8), zero
# warnings. Fails naming the files; with --fix, lays them out and fixes what
# the linters can, then checks.
#   scripts/check_js_python.sh [--fix] [FILE...]   (default: every tracked one)
# prettier and eslint come from tests/web (npm ci --prefix tests/web, pinned by
# its lock file), black and flake8 from Debian (scripts/packages.sh). Their
# rules: .prettierrc.json, tests/web/eslint.config.mjs, pyproject.toml, .flake8.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

fix=false
if [ "${1:-}" = "--fix" ]; then
  fix=true
  shift
fi

if (($#)); then
  js=() py=()
  for f in "$@"; do
    case "$f" in
      *.js | *.mjs) js+=("$f") ;;
      *.py) py+=("$f") ;;
      *) echo "check_js_python: neither JavaScript nor Python: $f" >&2 && exit 2 ;;
    esac
  done
else
  mapfile -t js < <("$root/scripts/project_files.sh" 'src/platform/web/page/*.js' 'tests/web/*.mjs' \
    'scripts/*.mjs' 'bench/*.mjs')
  mapfile -t py < <("$root/scripts/project_files.sh" 'tests/*.py' 'scripts/*.py' 'tools/*.py')
fi

bin="$root/tests/web/node_modules/.bin"
missing=()
if [ ! -x "$bin/prettier" ] || [ ! -x "$bin/eslint" ]; then
  missing+=("prettier and eslint (npm ci --prefix tests/web)")
fi
command -v black >/dev/null || missing+=("black (Debian's black)")
command -v flake8 >/dev/null || missing+=("flake8 (Debian's flake8)")
if ((${#missing[@]})); then
  printf 'check_js_python: not installed: %s\n' "${missing[@]}" >&2
  exit 1
fi

failed=()
run() {
  local what="$1"
  shift
  if ! "$@"; then
    failed+=("$what")
  fi
}

if ((${#js[@]})); then
  if $fix; then
    "$bin/prettier" --write --log-level warn "${js[@]}"
    "$bin/eslint" --config tests/web/eslint.config.mjs --fix "${js[@]}" || true
  fi
  run "prettier (layout)" "$bin/prettier" --check --log-level warn "${js[@]}"
  run "eslint" "$bin/eslint" --config tests/web/eslint.config.mjs --max-warnings 0 "${js[@]}"
fi
if ((${#py[@]})); then
  if $fix; then
    black --quiet "${py[@]}"
  fi
  run "black (layout)" black --check "${py[@]}"
  run "flake8" flake8 "${py[@]}"
fi

if ((${#failed[@]})); then
  echo "check_js_python: failed: ${failed[*]}" >&2
  echo "  scripts/check_js_python.sh --fix [FILE...] lays files out; the linters' faults need a hand" >&2
  exit 1
fi
