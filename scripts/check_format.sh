#!/usr/bin/env bash
# Fails, naming the files, when one of the project's C++ files is not laid out as
# clang-format (the .clang-format at the root) lays it out. Fix them with
#   clang-format -i FILE...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

if ! command -v clang-format >/dev/null; then
  echo "check_format: clang-format is not installed" >&2
  exit 1
fi
files="$("$(dirname "${BASH_SOURCE[0]}")/project_files.sh" '*.cpp' '*.h')"

bad=()
while IFS= read -r f; do
  if [ -n "$f" ] && ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    bad+=("$f")
  fi
done <<<"$files"

if ((${#bad[@]})); then
  echo "Not laid out as clang-format lays it out (clang-format -i to fix):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
