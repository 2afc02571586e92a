#!/usr/bin/env bash
# Prints the project's own files (paths from the project's root, one a line)
# that match the glob patterns given, where '*' also matches '/': the files
# git tracks, and those not yet added that git does not ignore; in a source
# archive without git, every file but build folders, dist/ and node_modules.
#   scripts/project_files.sh PATTERN...
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files --cached --others --exclude-standard -- "$@" | sort -u | while IFS= read -r f; do
    if [ -e "$f" ]; then printf '%s\n' "$f"; fi
  done
  exit 0
fi
match=()
for pattern in "$@"; do
  match+=(${match[@]:+-o} -path "./$pattern")
done
find . \( -path './build*' -o -path ./dist -o -path ./out -o -name node_modules -o -name __pycache__ \
  -o -name .git \) -prune -o -type f \( "${match[@]}" \) -print | sed 's|^\./||' | sort
