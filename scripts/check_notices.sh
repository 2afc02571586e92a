#!/usr/bin/env bash
# Fails, naming the download and what it lacks, unless every download given
# carries the game's licence and the notices of what it brings from others
# (THIRD-PARTY.md lists them).
#   scripts/check_notices.sh ARTEFACT...   .tar.gz, .deb, -web.zip or -win64.zip
#                                          files (the Windows installer installs
#                                          what its zip holds)
set -euo pipefail
failures=0
lacks() {
  echo "check_notices: $1 lacks $2" >&2
  failures=$((failures + 1))
}
# has FILE TEXT: FILE holds TEXT (a fixed string).
has() { [ -f "$1" ] && grep -qF -- "$2" "$1"; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for artefact in "$@"; do
  name="$(basename "$artefact")"
  unpacked="$work/$name"
  mkdir -p "$unpacked"
  case "$name" in
    *.tar.gz)
      tar -xzf "$artefact" -C "$unpacked"
      top=("$unpacked"/*)
      has "${top[0]}/LICENSE" "MIT License" || lacks "$name" "LICENSE (the MIT licence)"
      has "${top[0]}/THIRD-PARTY.md" "NOTICES.txt" || lacks "$name" "THIRD-PARTY.md"
      has "${top[0]}/tests/bitmap/bmpsuite/README.md" "public domain" ||
        lacks "$name" "the BMP suite's notice (tests/bitmap/bmpsuite/README.md)"
      ;;
    *.deb)
      dpkg-deb -x "$artefact" "$unpacked"
      copyright="$unpacked/usr/share/doc/roofjump/copyright"
      has "$copyright" "License: MIT" || lacks "$name" "the MIT licence in its copyright file"
      has "$copyright" "Permission is hereby granted" || lacks "$name" "the MIT licence's text"
      ;;
    *-web.zip)
      unzip -q "$artefact" -d "$unpacked"
      top=("$unpacked"/*)
      has "${top[0]}/LICENSE.txt" "MIT License" || lacks "$name" "LICENSE.txt (the MIT licence)"
      notices="${top[0]}/NOTICES.txt"
      has "$notices" "Liberation" || lacks "$name" "the score's face's notice"
      has "$notices" "GNU General Public License" || lacks "$name" "the face's licence text"
      has "$notices" "system/lib/libc/musl" || lacks "$name" "the notices of emscripten's C library"
      has "$notices" "system/lib/libcxx" || lacks "$name" "the notices of emscripten's C++ library"
      has "${top[0]}/index.html" 'href="LICENSE.txt"' || lacks "$name" "a page that names its licence"
      ;;
    *-win64.zip)
      unzip -q "$artefact" -d "$unpacked"
      top=("$unpacked"/*)
      has "${top[0]}/LICENSE.txt" "MIT License" || lacks "$name" "LICENSE.txt (the MIT licence)"
      notices="${top[0]}/NOTICES.txt"
      has "$notices" "mingw-w64" || lacks "$name" "the mingw-w64 runtime's notice"
      has "$notices" "winpthreads" || lacks "$name" "winpthreads' notice"
      has "$notices" "GCC RUNTIME LIBRARY EXCEPTION" || lacks "$name" "libstdc++'s and libgcc's licence"
      ;;
    *)
      echo "check_notices: not a download it knows: $name" >&2
      exit 2
      ;;
  esac
done
if ((failures)); then exit 1; fi
echo "check_notices: $# downloads carry their notices"
