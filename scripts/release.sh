#!/usr/bin/env bash
# Builds a release of the commit checked out, from that commit alone (never
# from changes not committed), into dist/ or DIR:
#   roofjump-VERSION.tar.gz          the source
#   roofjump_VERSION_amd64.deb       the Debian package, as scripts/package.sh makes it
#   roofjump-VERSION-web.zip         the browser site, precompressed copies beside its files
#   roofjump-VERSION-win64.zip       the game for Windows, as scripts/windows.sh makes it
#   roofjump-VERSION-win64-setup.exe and its installer
#   SHA256SUMS
# Every artefact is built from the source archive unpacked in a folder of its
# own, with times taken from the commit, so that two runs of the same commit
# give the same bytes wherever and whenever they run.
#   scripts/release.sh [--out DIR] [--only source,deb,web,windows]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/dist"
only="source,deb,web,windows"
while (($#)); do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    *) echo "usage: scripts/release.sh [--out DIR] [--only source,deb,web,windows]" >&2; exit 2 ;;
  esac
done
wants() { [[ ",$only," == *",$1,"* ]]; }

# shellcheck source-path=SCRIPTDIR source=packages.sh
source "$root/scripts/packages.sh"
install_missing_packages "${play_packages[@]}" "${web_packages[@]}" git zip unzip dpkg-dev file
if wants windows; then install_missing_packages "${windows_packages[@]}"; fi

cd "$root"
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: the checkout has changes not committed; the release is of $(git rev-parse --short HEAD) without them" >&2
fi
version="$(sed -n 's/^project(roofjump VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
[ -n "$version" ] || { echo "release.sh: no version in CMakeLists.txt" >&2; exit 1; }
# Every time stamp an artefact holds is the commit's.
SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
umask 022

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
rm -f "$out/SHA256SUMS"

# The source: the commit's files as git holds them, under roofjump-VERSION/,
# 644 and 755 (git archive's own umask, 002, leaves them group-writable).
tarball="roofjump-$version.tar.gz"
git -c tar.umask=022 archive --format=tar --prefix="roofjump-$version/" HEAD | gzip -9 -n >"$work/$tarball"
if wants source; then
  cp "$work/$tarball" "$out/"
fi
tar -xzf "$work/$tarball" -C "$work"
src="$work/roofjump-$version"

if wants deb; then
  # From inside the unpacked source: Debian's flags map that folder to "."
  # in everything the compiler writes.
  (cd "$src" && scripts/package.sh >"$work/package.log" 2>&1) ||
    { tail -n 40 "$work/package.log" >&2; echo "release.sh: the package did not build" >&2; exit 1; }
  cp "$src"/build-deb/packages/roofjump_"$version"_*.deb "$out/"
fi

if wants web; then
  site="$work/site/roofjump-$version-web"
  # The package's build has drawn the pictures and sounds already.
  tools=()
  if wants deb; then tools=(ROOFJUMP_WEB_TOOLS="$src/build-deb"); fi
  # A player's site: never the tests' hooks, whatever the environment says.
  (cd "$src" && env "${tools[@]}" ROOFJUMP_WEB_SITE="$site" ROOFJUMP_WEB_TEST_HOOKS=0 scripts/web.sh build >"$work/web.log" 2>&1) ||
    { tail -n 40 "$work/web.log" >&2; echo "release.sh: the web site did not build" >&2; exit 1; }
  cat >"$site/README" <<EOF
roofjump $version for the browser: serve this folder with any static web server (python3 -m http.server, say) and open it; a page opened as a file cannot load the game.
Beside each file that shrinks is a Brotli copy (.br) and a gzipped one (.gz) for servers that send those as they are (nginx: gzip_static on; and brotli_static on; Caddy: file_server { precompressed br gzip }).
EOF
  # Members in name order, each with the commit's time and plain modes, and
  # no owners or other extra fields.
  find "$site" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +
  find "$site" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  rm -f "$out/roofjump-$version-web.zip"
  (cd "$work/site" && find "roofjump-$version-web" -print | sort |
    zip -q -X -9 -@ "$out/roofjump-$version-web.zip")
fi

if wants windows; then
  tools=()
  if wants deb; then tools=(ROOFJUMP_WINDOWS_TOOLS="$src/build-deb"); fi
  (cd "$src" && env "${tools[@]}" ROOFJUMP_WINDOWS_OUT="$out" scripts/windows.sh >"$work/windows.log" 2>&1) ||
    { tail -n 40 "$work/windows.log" >&2; echo "release.sh: the Windows build did not build" >&2; exit 1; }
fi

# The installer installs what the Windows zip holds: the zip speaks for both.
downloads=()
for download in "$out"/roofjump*"$version"*; do
  [[ "$download" == *-setup.exe ]] || downloads+=("$download")
done
"$root/scripts/check_notices.sh" "${downloads[@]}"
(cd "$out" && sha256sum -- roofjump*"$version"* >SHA256SUMS)
echo "Release $version of $(git rev-parse --short HEAD) in $out:"
(cd "$out" && cat SHA256SUMS)
