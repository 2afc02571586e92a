#!/usr/bin/env bash
# The Debian package as a player gets it: built by CPack from this build,
# its contents and control data, the desktop entry, AppStream metadata,
# manual pages, icons and lintian; then installed on this machine, played
# from a folder with no pictures under an Xvfb of our own (the window must
# show the installed roof, not the built-in street), and removed with every
# file it brought.
#   package_test.sh BUILD_DIR VERSION
# Exit 77 (skipped) when it may not install packages: not root and no
# password-free sudo, or a roofjump already installed that is not ours.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build="$1"
version="$2"
assets="$build/assets"
deb_tools=(dpkg-deb lintian desktop-file-validate appstreamcli man Xvfb xdotool import convert identify
  compare rsvg-convert)

# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

for tool in "${deb_tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/packages.sh lists its package)" >&2; exit 1; }
done

work="$(mktemp -d)"
sudo=""
xvfb_pid=""
game_pid=""
installed_by_us=0
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  if ((installed_by_us)); then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq roofjump >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# Interrupted or stopped, it still cleans up, through the exit.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# --- The package and what is in it ----------------------------------------

deb="$(make_deb "$build" "$work/cpack")"
ok "built $(basename "$deb")"

control="$(dpkg-deb -f "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = roofjump ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project's is $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
for dep in fonts-liberation libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 libc6; do
  [[ ",$(field Depends | tr -d ' ')," == *",$dep"[,\ \(]* ]] || fail "Depends lacks $dep: $(field Depends)"
done
[ "$(field Recommends)" = libdecor-0-plugin-1-cairo ] ||
  fail "Recommends is '$(field Recommends)': title bars on Wayland need libdecor's plugin"
ok "control: $(echo "$control" | grep -E '^(Package|Version|Depends|Recommends):' | tr '\n' ' ')"

dpkg-deb -c "$deb" >"$work/contents"
expected=(
  ./usr/games/roofjump ./usr/bin/bmpcheck
  ./usr/share/applications/roofjump.desktop
  ./usr/share/metainfo/org.example.roofjump.metainfo.xml
  ./usr/share/man/man6/roofjump.6.gz ./usr/share/man/man1/bmpcheck.1.gz
  ./usr/share/doc/roofjump/copyright ./usr/share/doc/roofjump/changelog.gz
)
for name in ROOF.bmp WALL1.bmp WALL2.bmp STREET.bmp LEG1.bmp LEG2.bmp BORIM.bmp SPACE.bmp JUMP.bmp \
  WIND.WAV JUMP.WAV DEATH.WAV; do
  expected+=("./usr/share/games/roofjump/$name")
done
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/roofjump.png")
done
expected+=(./usr/share/icons/hicolor/scalable/apps/roofjump.svg)
for path in "${expected[@]}"; do
  grep -q " $path\$" "$work/contents" || fail "the package lacks $path"
done
# Owned by root, nothing writable by others, nothing outside /usr.
awk '$2 != "root/root" { print "FAIL: not owned by root: " $0 }
     substr($1, 9, 1) == "w" { print "FAIL: writable by anyone: " $0 }
     $6 !~ /^\.\/(usr\/.*)?$/ { print "FAIL: outside /usr: " $0 }' "$work/contents" >"$work/owners"
if [ -s "$work/owners" ]; then
  cat "$work/owners" >&2
  fail "wrong owners, modes or places"
fi
ok "contents: $(grep -vc '/$' "$work/contents") files"

# --- What is in it, checked by the desktop's own validators ---------------

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/roofjump.desktop" || fail "desktop-file-validate"
# The licence in Debian's machine-readable form: MIT for the game, CC0 for
# the software centre's metadata; the libraries are dependencies, not copies.
copyright="$root/usr/share/doc/roofjump/copyright"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
  fail "copyright is not in Debian's machine-readable format"
for licence in MIT CC0-1.0; do
  grep -qx "License: $licence" "$copyright" || fail "copyright names no $licence licence"
done
grep -q '<project_license>MIT</project_license>' "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "the AppStream metadata names no MIT licence"
grep -qx 'Categories=Game;ArcadeGame;' "$root/usr/share/applications/roofjump.desktop" ||
  fail "the menu entry is not in Game;ArcadeGame;"
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.metainfo.xml >"$work/appstream" 2>&1 ||
  { cat "$work/appstream" >&2; fail "appstreamcli validate"; }
grep -q "<release version=\"$version\"" "$root"/usr/share/metainfo/*.metainfo.xml ||
  fail "the AppStream release is not $version"
for page in man6/roofjump.6.gz man1/bmpcheck.1.gz; do
  warnings="$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man $page: $warnings"
  gzip -t "$root/usr/share/man/$page" || fail "$page is not gzipped"
done
grep -q "roofjump $version" <(MANWIDTH=80 man -l "$root/usr/share/man/man6/roofjump.6.gz" 2>/dev/null) ||
  fail "roofjump(6) does not name version $version"
for size in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/roofjump.png"
  got="$(identify -format '%m %w %h %A' "$icon" 2>&1)" || true
  [[ "$got" == "PNG $size $size "[Bb]lend* || "$got" == "PNG $size $size True" ]] ||
    fail "icon ${size}x${size} reads as '$got' (want a ${size}x${size} PNG with alpha)"
done
# The scalable star, drawn by a real SVG renderer, is the 256-pixel one:
# at most 1 % of the pixels differ by more than a tenth.
rsvg-convert -w 256 -h 256 "$root/usr/share/icons/hicolor/scalable/apps/roofjump.svg" -o "$work/svg.png" ||
  fail "rsvg-convert does not render the scalable icon"
differ="$(compare -metric AE -fuzz 10% "$work/svg.png" "$root/usr/share/icons/hicolor/256x256/apps/roofjump.png" \
  null: 2>&1)" || true
if ! [[ "$differ" =~ ^[0-9]+$ ]] || ((differ > 655)); then
  fail "the scalable icon is not the 256-pixel star: $differ pixels differ"
fi
for file in "$assets"/*; do
  cmp -s "$file" "$root/usr/share/games/roofjump/$(basename "$file")" ||
    fail "the package's $(basename "$file") differs from the build's"
done
if ! lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1; then
  cat "$work/lintian" >&2
  fail "lintian reports errors or warnings"
fi
ok "validators: desktop-file-validate, appstreamcli, man, icons, lintian"

# --- Installed, played and removed -----------------------------------------

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo="sudo -n"
  else
    echo "!!!!!!!! SKIPPED: installing the package needs root or password-free sudo;" \
      "its contents and validators passed above. !!!!!!!!" >&2
    exit $((failures ? 1 : 77))
  fi
fi
if dpkg-query -W -f='${Status}' roofjump 2>/dev/null | grep -q 'install ok installed'; then
  echo "!!!!!!!! SKIPPED: a roofjump package is already installed here; remove it" \
    "(apt-get remove --purge roofjump) to let this test install its own. !!!!!!!!" >&2
  exit $((failures ? 1 : 77))
fi
((failures == 0)) || { echo "$failures failures before installing" >&2; exit 1; }

installed_by_us=1
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >"$work/apt" 2>&1 || { cat "$work/apt" >&2; echo "FAIL: apt-get install" >&2; exit 1; }
dpkg -L roofjump >"$work/owned"
ok "installed: $(wc -l <"$work/owned") paths"

[ "$(/usr/games/roofjump --version | head -n 1)" = "roofjump $version" ] || fail "roofjump --version"
/usr/games/roofjump --version | grep -q "MIT licence" || fail "roofjump --version names no licence"
[ "$(PATH=/usr/games:/usr/bin:/bin command -v roofjump)" = /usr/games/roofjump ] ||
  fail "roofjump is not found on a PATH with /usr/games"

start_xvfb || { echo "FAIL: Xvfb did not start" >&2; exit 1; }

# plays_in FOLDER ROOF SAYS WHAT: the installed game, started in FOLDER with
# --verbose, says SAYS and shows ROOF, the ROOF.bmp it should play with.
plays_in() {
  local folder="$1" roof="$2" says="$3" what="$4" window
  (cd "$folder" && SDL_AUDIODRIVER=dummy exec /usr/games/roofjump --verbose 2>"$work/verbose") &
  game_pid=$!
  window="$(timeout 15 xdotool search --sync --onlyvisible --pid "$game_pid" --name . 2>/dev/null | head -1)" || true
  [ -n "$window" ] || { cat "$work/verbose" >&2; echo "FAIL: no window within 15 s" >&2; exit 1; }
  grep -qF "$says" "$work/verbose" || fail "--verbose does not say '$says': $(cat "$work/verbose")"
  if shows_roof "$window" "$roof" "$work/shot.ppm" 15; then
    ok "$what"
  else
    fail "not so ($what): $roof_mismatch"
  fi
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

# A folder with no pictures: only the installed ones can show the roof.
empty="$work/empty"
mkdir "$empty"
plays_in "$empty" "$assets/ROOF.bmp" "playing in /usr/share/games/roofjump (the game's own, " \
  "the window shows the installed ROOF.bmp"

# A copy of the game's folder with the player's own roof, in another letter
# case: the installed game, started there, plays with it.
mine="$work/mine"
cp -r /usr/share/games/roofjump "$mine"
rm "$mine/ROOF.bmp"
convert -size 640x480 xc:'#2a6fdb' BMP3:"$mine/roof.bmp"
plays_in "$mine" "$mine/roof.bmp" "playing in $mine (the folder it was started in, which holds LEG2.bmp)" \
  "started among the player's pictures, the window shows their roof.bmp"

$sudo env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq roofjump >"$work/apt" 2>&1 ||
  { cat "$work/apt" >&2; fail "apt-get remove --purge"; }
installed_by_us=0
while read -r path; do
  # Folders such as /usr/share/icons are shared; ours must go.
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == */roofjump ]]; }; then
    fail "left behind: $path"
  fi
done <"$work/owned"
! dpkg-query -W -f='${Status}' roofjump 2>/dev/null | grep -q installed || fail "dpkg still lists roofjump"
ok "removed, nothing left"

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "package test passed"
