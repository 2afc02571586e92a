#!/usr/bin/env bash
# roofjump for Windows, cross-built here with mingw-w64:
#   scripts/windows.sh         installs what is missing, builds build-win64/,
#                              and makes build-win64/dist/:
#                                roofjump-VERSION-win64.zip (the game, its
#                                data folder, bmpcheck, README, licences)
#                                roofjump-VERSION-win64-setup.exe (an NSIS
#                                installer: per user, no administrator)
#   scripts/windows.sh build   only builds build-win64/ (roofjump.exe,
#                              bmpcheck.exe)
# The pictures, sounds and icon are drawn by the native tools in
# build-tools/, or in ROOFJUMP_WINDOWS_TOOLS, a native build folder already
# configured (the tests' own), to build them once. ROOFJUMP_WINDOWS_OUT names
# another folder for the zip and the installer.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-win64"
tools="${ROOFJUMP_WINDOWS_TOOLS:-$root/build-tools}"
out="${ROOFJUMP_WINDOWS_OUT:-$build/dist}"
version="$(sed -n 's/^project(roofjump VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"

build() {
  # shellcheck source-path=SCRIPTDIR source=packages.sh
  source "$root/scripts/packages.sh"
  install_missing_packages "${windows_packages[@]}"
  build_native_tools ${ROOFJUMP_WINDOWS_TOOLS:+--as-is} "$tools" roofjump_assets roofjump_icons roofjump_builtin
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DROOFJUMP_TESTS=OFF -DROOFJUMP_WERROR=ON \
    -DROOFJUMP_BUILTIN_PICTURES_CPP="$tools/assets-gen/BuiltinPictures.cpp" \
    -DROOFJUMP_ICO="$tools/icons/roofjump.ico" >/dev/null
  nice -n 10 cmake --build "$build" --target roofjump bmpcheck
  # A build's roofjump.exe finds the game's files in assets\ beside it.
  rm -rf "$build/assets"
  cp -r "$tools/assets" "$build/assets"
}

# The folder the zip holds and the installer installs, in $1.
stage() {
  local dir="$1"
  rm -rf "$dir"
  mkdir -p "$dir/data"
  x86_64-w64-mingw32-strip -o "$dir/roofjump.exe" "$build/roofjump.exe"
  x86_64-w64-mingw32-strip -o "$dir/bmpcheck.exe" "$build/bmpcheck.exe"
  cp "$tools"/assets/*.bmp "$tools"/assets/*.WAV "$dir/data/"
  sed "s/@VERSION@/$version/" "$root/packaging/windows/README.txt.in" >"$dir/README.txt"
  cp "$root/LICENSE" "$dir/LICENSE.txt"
  {
    echo "roofjump for Windows brings these works of others, linked into roofjump.exe and"
    echo "bmpcheck.exe, each under its own licence. roofjump itself is under the MIT"
    echo "licence (LICENSE.txt)."
    notice "The mingw-w64 runtime and winpthreads" /usr/share/doc/mingw-w64-common/copyright
    notice "libstdc++ and libgcc (GCC's runtime libraries, under the GCC Runtime Library Exception)" \
      /usr/share/doc/gcc-mingw-w64-base/copyright
  } >"$dir/NOTICES.txt"
  # Windows' line ends for the texts a player opens in Notepad.
  sed -i 's/$/\r/' "$dir/README.txt" "$dir/LICENSE.txt" "$dir/NOTICES.txt"
}

# shellcheck disable=SC2016 # NSIS's own variables, in single quotes
package() {
  build
  local name="roofjump-$version-win64"
  local work="$build/stage"
  # Every time the downloads hold is the release's (the commit's): the files'
  # dates in the zip, and the programs' headers, which strip would otherwise
  # stamp with its own time. The same commit gives the same zip each time.
  local epoch="${SOURCE_DATE_EPOCH:-}"
  [ -n "$epoch" ] || epoch="$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)"
  export SOURCE_DATE_EPOCH="$epoch"
  stage "$work/$name"
  mkdir -p "$out"
  find "$work/$name" -exec touch -h -d "@$epoch" {} +
  rm -f "$out/$name.zip"
  (cd "$work" && find "$name" -print | LC_ALL=C sort | TZ=UTC zip -X -q -9 "$out/$name.zip" -@)

  # The installer's file lists: what it puts there, and so what it removes
  # (NSIS's own variables, in single quotes).
  local nsh="$work/$name"
  {
    echo 'SetOutPath "$INSTDIR"'
    (cd "$nsh" && find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort) |
      sed 's|.*|File "${STAGE}/&"|'
    echo 'SetOutPath "$INSTDIR\data"'
    (cd "$nsh/data" && find . -type f -printf '%f\n' | LC_ALL=C sort) |
      sed 's|.*|File "${STAGE}/data/&"|'
  } >"$work/install.nsh"
  {
    (cd "$nsh" && find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort) |
      sed 's/.*/Delete "$INSTDIR\\&"/'
    (cd "$nsh/data" && find . -type f -printf '%f\n' | LC_ALL=C sort) |
      sed 's/.*/Delete "$INSTDIR\\data\\&"/'
    echo 'RMDir "$INSTDIR\data"'
  } >"$work/uninstall.nsh"
  makensis -V2 -NOCD "-DVERSION=$version" "-DSTAGE=$work/$name" \
    "-DOUTFILE=$out/$name-setup.exe" "-DICON=$tools/icons/roofjump.ico" \
    "-DLISTS=$work" "$root/packaging/windows/roofjump.nsi"
  "$root/scripts/check_notices.sh" "$out/$name.zip" >/dev/null
  echo "$out/$name.zip"
  echo "$out/$name-setup.exe"
}

case "${1:-package}" in
  package) package ;;
  build) build ;;
  *)
    echo "usage: scripts/windows.sh [build]" >&2
    exit 2
    ;;
esac
