#!/usr/bin/env bash
# The Debian package on a Debian 12 that has nothing else: a minimal root
# made by mmdebstrap from this machine's own package sources, where
# `apt-get install ./roofjump_*.deb` must bring every library and font the
# game needs from the package's Depends alone. The installed game is then
# started inside that root, as nobody, on an Xvfb of this machine whose
# socket is shared into the root; its window must show the installed roof,
# and it must keep running and print nothing alarming.
#   clean_root_test.sh BUILD_DIR VERSION
# The root is made once and cached as a tarball in
# ${XDG_CACHE_HOME:-~/.cache}/roofjump/, named by a hash of what it is made
# from; each run unpacks a copy of its own and removes it. Exit 77 (skipped)
# without root or password-free sudo, or where root may not mount.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build="$1"
version="$2"
tools=(mmdebstrap zstd tar unshare chroot flock sha256sum dpkg dpkg-deb dpkg-query cpack Xvfb xdotool
  import convert)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/packages.sh lists its package)" >&2; exit 1; }
done

# --- What the root is made of -----------------------------------------------

# Change the recipe's number whenever the way the root is made changes in a
# way the options below do not show: cached roots made before are not used.
recipe=1
suite=bookworm
arch="$(dpkg --print-architecture)"
# Essential packages and apt, nothing more; apt's package lists are kept, so
# that installing needs no `apt-get update` while they are fresh.
mmdebstrap_options=(--variant=apt --architectures="$arch" --skip=cleanup/apt/lists)

# The machine's own sources, read as apt reads them: sources.list and the
# *.list and *.sources files beside it. A file with no source in it (only
# comments) is left out.
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  if [ -f "$file" ] && grep -qE '^[[:space:]]*(deb[[:space:]]|Types:)' "$file"; then
    sources+=("$file")
  fi
done
if ((${#sources[@]} == 0)); then
  echo "FAIL: no package sources in /etc/apt/sources.list or /etc/apt/sources.list.d/" >&2
  exit 1
fi

cache="${XDG_CACHE_HOME:-$HOME/.cache}/roofjump"
key="$({
  echo "recipe $recipe, $suite on $arch"
  printf '%s\n' "${mmdebstrap_options[@]}"
  for file in "${sources[@]}"; do
    echo "--- $file"
    cat "$file"
  done
} | sha256sum | cut -c1-16)"
tarball="$cache/clean-root-$suite-$arch-$key.tar.zst"

# --- Privileges ---------------------------------------------------------------

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo="sudo -n"
  else
    echo "!!!!!!!! SKIPPED: making a root and playing in it needs root or password-free sudo. !!!!!!!!" >&2
    exit 77
  fi
fi

# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work="$(mktemp -d)"
copy="$work/root"
xvfb_pid=""
launcher_pid=""
# The mounts the root needs are made in a mount namespace of their own (see
# in_root), so they go with its last process. The copy is removed only when
# nothing is mounted under it: removing files through a bind mount would
# remove the host's.
mounts_under() {
  awk -v top="$1/" 'index($5 "/", top) == 1 { print $5 }' /proc/self/mountinfo | sort -r
}
cleanup() {
  local status=$? mount left
  trap '' HUP INT TERM
  if [ -n "$launcher_pid" ]; then
    $sudo kill "$launcher_pid" 2>/dev/null || true
    for _ in $(seq 1 20); do
      ps -p "$launcher_pid" >/dev/null || break
      sleep 0.25
    done
    $sudo kill -KILL "$launcher_pid" 2>/dev/null || true
    wait "$launcher_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  for mount in $(mounts_under "$work"); do
    $sudo umount "$mount" 2>/dev/null || $sudo umount -l "$mount" 2>/dev/null || true
  done
  left="$(mounts_under "$work")"
  if [ -n "$left" ]; then
    echo "FAIL: still mounted, so $work is kept: $left" >&2
    exit 1
  fi
  $sudo rm -rf --one-file-system "$work"
  exit "$status"
}
trap cleanup EXIT
# Interrupted or stopped, it still cleans up, through the exit.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# "${in_root[@]}" USER COMMAND...: COMMAND inside the copy as USER (root, or
# UID:GID), with the root's own /proc and this machine's X socket folder
# (once there is one) mounted in a mount namespace of its own. A command
# rather than a function, and every step execs the next: run by root in the
# background, $! is COMMAND's own process.
# shellcheck disable=SC2016  # expanded by the inner shell
in_root=(unshare --mount --propagation private -- sh -c '
  root="$1" user="$2"
  shift 2
  mount -t proc proc "$root/proc" || exit 1
  if [ -d /tmp/.X11-unix ]; then mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" || exit 1; fi
  exec chroot --userspec="$user" "$root" "$@"' in_root "$copy")
if [ -n "$sudo" ]; then in_root=(sudo -n "${in_root[@]}"); fi

# A machine that gives root no mounts (a locked-down container) cannot run it.
mkdir "$work/probe"
if ! probe="$($sudo unshare --mount -- mount -t proc proc "$work/probe" 2>&1)"; then
  echo "!!!!!!!! SKIPPED: root may not mount here, so no root can be played in: $probe !!!!!!!!" >&2
  exit 77
fi

# --- The package -------------------------------------------------------------

deb="$(make_deb "$build" "$work/cpack")"
ok "built $(basename "$deb")"

# --- The root: made once, unpacked afresh ----------------------------------

mkdir -p "$cache"
exec {lock_fd}>"$cache/clean-root.lock"
# Another run may be making the same root.
flock -w 900 "$lock_fd" || { echo "FAIL: $cache/clean-root.lock stayed locked for 15 minutes" >&2; exit 1; }
start=$SECONDS
if [ -s "$tarball" ]; then
  made="reused $(basename "$tarball")"
else
  partial="$cache/clean-root-partial-$$.tar.zst"
  echo "Making a Debian $suite root (once, then cached as $tarball)..."
  if ! $sudo mmdebstrap "${mmdebstrap_options[@]}" "$suite" "$partial" "${sources[@]}" \
    >"$work/mmdebstrap.log" 2>&1; then
    cat "$work/mmdebstrap.log" >&2
    $sudo rm -f "$partial"
    echo "FAIL: mmdebstrap could not make the root from ${sources[*]}" >&2
    exit 1
  fi
  $sudo chown "$(id -u):$(id -g)" "$partial"
  mv -f "$partial" "$tarball"
  # Roots made from older sources or recipes are not used again.
  for old in "$cache"/clean-root-*.tar.zst; do
    [ "$old" = "$tarball" ] || rm -f "$old"
  done
  made="made $(basename "$tarball") in $((SECONDS - start)) s"
fi
start=$SECONDS
mkdir "$copy"
$sudo tar --zstd -xpf "$tarball" -C "$copy" ||
  { echo "FAIL: could not unpack $tarball (remove it to have it made again)" >&2; exit 1; }
exec {lock_fd}>&-
ok "root: $made ($(du -h "$tarball" | cut -f1)), unpacked in $((SECONDS - start)) s"

# What the package needs must not be there before it: else its Depends
# would not be tested.
needs=(libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 fonts-liberation libx11-6)
installed() { dpkg-query --admindir="$copy/var/lib/dpkg" -W -f='${Status}' "$1" 2>/dev/null | grep -q ' installed$'; }
for package in "${needs[@]}" roofjump; do
  if installed "$package"; then
    echo "FAIL: the root is not minimal: $package is installed before the package" >&2
    exit 1
  fi
done

# This machine's name servers of today, for apt's downloads.
$sudo cp -L /etc/resolv.conf "$copy/etc/resolv.conf"
$sudo mkdir -p "$copy/tmp/.X11-unix" "$copy/tmp/packages"
$sudo cp "$deb" "$copy/tmp/packages/"

# apt_install DEB LOG: apt-get installs DEB (a path in the root) in the root,
# without the recommended packages; its output goes to LOG.
apt_install() {
  "${in_root[@]}" root env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "$1" >"$2" 2>&1
}

# First a package of our own that depends on one Debian does not have: its
# install must fail and say why, as the game's would.
probe_dir="$work/unmet/DEBIAN"
mkdir -p "$probe_dir"
cat >"$probe_dir/control" <<EOF
Package: roofjump-unmet-probe
Version: 1.0
Architecture: all
Maintainer: roofjump tests <tests@roofjump.example.org>
Depends: roofjump-no-such-package
Description: depends on a package no archive has
 Installing it must fail.
EOF
dpkg-deb --root-owner-group -b "$work/unmet" "$work/unmet.deb" >/dev/null
$sudo cp "$work/unmet.deb" "$copy/tmp/packages/"
if apt_install /tmp/packages/unmet.deb "$work/unmet.log"; then
  fail "apt-get installed a package whose dependency no archive has"
elif ! grep -q "Depends: roofjump-no-such-package but it is not installable" "$work/unmet.log"; then
  cat "$work/unmet.log" >&2
  fail "apt-get failed on an unmet dependency without naming it"
fi

start=$SECONDS
target="/tmp/packages/$(basename "$deb")"
if ! apt_install "$target" "$work/apt.log"; then
  # Lists that name files the archive no longer has: the root was cached
  # before the archive moved on. They are fetched again from scratch, so that
  # lists damaged rather than old are replaced too.
  if grep -qE 'Failed to fetch|Unable to fetch some archives|Hash Sum mismatch|File has unexpected size' \
    "$work/apt.log"; then
    grep -E '^(E|W): ' "$work/apt.log" >&2 || true
    echo "The root's package lists are out of date: apt-get update, then installing again."
    $sudo find "$copy/var/lib/apt/lists" -maxdepth 1 -type f -name '*_*' -delete
    "${in_root[@]}" root env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 apt-get update -q \
      >"$work/update.log" 2>&1 || { cat "$work/update.log" >&2; echo "FAIL: apt-get update in the root" >&2; exit 1; }
    apt_install "$target" "$work/apt.log" ||
      { cat "$work/apt.log" >&2; echo "FAIL: apt-get install of the package in the root" >&2; exit 1; }
  else
    cat "$work/apt.log" >&2
    echo "FAIL: apt-get install of the package in the root" >&2
    exit 1
  fi
fi
for package in "${needs[@]}"; do
  installed "$package" || fail "installing the package did not bring $package"
done
got="$(dpkg-query --admindir="$copy/var/lib/dpkg" -W -f='${Version}' roofjump)"
[ "$got" = "$version" ] || fail "the root has roofjump $got installed, not $version"
ok "installed with $(grep -cE '^Setting up ' "$work/apt.log") packages in $((SECONDS - start)) s"

# The player: nobody, with a home of its own for fontconfig's cache, in an
# empty folder so that only the installed pictures can show the roof.
$sudo mkdir -p "$copy/tmp/player"
$sudo chown 65534:65534 "$copy/tmp/player"
player_env=(env -i HOME=/tmp/player PATH=/usr/games:/usr/bin:/bin LANG=C.UTF-8)
got="$("${in_root[@]}" 65534:65534 "${player_env[@]}" roofjump --version 2>&1)" || true
if [ "$(head -n 1 <<<"$got")" != "roofjump $version" ] || [[ "$got" != *"MIT licence"* ]]; then
  fail "roofjump --version in the root says: $got"
fi

# --- Played on this machine's X server ------------------------------------

start_xvfb || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
start=$SECONDS
"${in_root[@]}" 65534:65534 "${player_env[@]}" DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy \
  sh -c 'cd /tmp/player && exec roofjump --verbose' >"$work/game.log" 2>&1 &
launcher_pid=$!

# The game's window, the only one on this Xvfb, waited for as long as a busy
# machine may need.
window=""
while ((SECONDS - start < 60)); do
  window="$(xdotool search --onlyvisible --name . 2>/dev/null | head -1)" || true
  [ -z "$window" ] || break
  ps -p "$launcher_pid" >/dev/null || break
  sleep 0.5
done
if [ -z "$window" ]; then
  cat "$work/game.log" >&2
  echo "FAIL: no window within 60 s" >&2
  exit 1
fi
game_pid="$(xdotool getwindowpid "$window" 2>/dev/null)" || true
# The window's program is the root's, run by nobody.
if [ -z "$game_pid" ] || [ "$($sudo readlink "/proc/$game_pid/root")" != "$copy" ] ||
  [ "$($sudo readlink "/proc/$game_pid/exe")" != "$copy/usr/games/roofjump" ] ||
  [ "$(ps -o user= -p "$game_pid")" != nobody ]; then
  fail "the window is not the root's roofjump run by nobody (process '$game_pid')"
fi
ok "window after $((SECONDS - start)) s"

roof="$copy/usr/share/games/roofjump/ROOF.bmp"
cmp -s "$roof" "$build/assets/ROOF.bmp" || fail "the root's ROOF.bmp is not the build's"
if shows_roof "$window" "$roof" "$work/shot.ppm" 60; then
  ok "the window shows the installed ROOF.bmp"
else
  fail "the window does not show the installed roof: $roof_mismatch"
fi
# Still playing a moment later.
sleep 2
ps -p "$launcher_pid" >/dev/null || fail "the game ended by itself"

# Asked to stop, it stops.
$sudo kill -TERM "$game_pid" 2>/dev/null || true
for _ in $(seq 1 40); do
  ps -p "$launcher_pid" >/dev/null || break
  sleep 0.25
done
if ps -p "$launcher_pid" >/dev/null; then
  fail "the game did not end within 10 s of SIGTERM"
else
  wait "$launcher_pid" && status=0 || status=$?
  ((status == 0)) || fail "the game ended with status $status on SIGTERM"
fi
launcher_pid=""

# What it said: --verbose's lines only, the installed folder, the score's
# face from fonts-liberation, and no errors or warnings from it or the
# libraries.
grep -qx "roofjump: playing in /usr/share/games/roofjump (the game's own, since the folder it was started in holds none of its files)" \
  "$work/game.log" ||
  fail "the game does not play in /usr/share/games/roofjump"
grep -qE '^roofjump: font "Times New Roman": /usr/share/fonts/truetype/liberation/LiberationSerif-Regular\.ttf' \
  "$work/game.log" || fail "the score's face is not Liberation Serif"
alarming="$(grep -vE '^roofjump: ' "$work/game.log" || true)"
alarming+="$(grep -iE '^roofjump: .*(error|warning|fail|cannot|none found)' "$work/game.log" || true)"
[ -z "$alarming" ] || fail "the game said: $alarming"
if ((failures)); then
  echo "--- the game's output:" >&2
  cat "$work/game.log" >&2
  echo "$failures failures" >&2
  exit 1
fi
echo "clean root test passed"
