# shellcheck shell=bash
# What the package tests share, sourced by package_test.sh and
# clean_root_test.sh: the package made by CPack from a build, an Xvfb of
# their own, and the look at the game's window that tells the installed roof
# from the built-in street.

# make_deb BUILD_DIR OUT_DIR: has CPack make the package from BUILD_DIR into
# OUT_DIR and prints its path; on failure prints CPack's log and returns 1.
make_deb() {
  local build="$1" out="$2" debs
  if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1; then
    cat "$out.log" >&2
    echo "FAIL: cpack" >&2
    return 1
  fi
  debs=("$out"/roofjump_*.deb)
  if [ ! -f "${debs[0]}" ]; then
    echo "FAIL: cpack made no roofjump_*.deb" >&2
    return 1
  fi
  echo "${debs[0]}"
}

# start_xvfb: an Xvfb on a display number it picks itself, listening on its
# local socket in /tmp/.X11-unix only. Sets xvfb_pid and exports DISPLAY;
# returns 1 when it does not start within 30 s.
start_xvfb() {
  local display_fd display=""
  exec {display_fd}<> <(:)
  Xvfb -displayfd "$display_fd" -noreset -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
  # shellcheck disable=SC2034  # the caller's, to stop it with
  xvfb_pid=$!
  read -r -t 30 -u "$display_fd" display || true
  exec {display_fd}>&-
  [ -n "$display" ] || return 1
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
}

# shows_roof WINDOW ROOF_BMP SHOT SECONDS: whether the window shows ROOF_BMP,
# looked at again and again for up to SECONDS (the game may still be
# starting). Pixels of the backdrop where nothing walks or shows over it: the
# game draws ROOF.bmp as it is, from the window's top-left corner, while the
# built-in street is another picture. SHOT is where the screen's picture
# goes. On a mismatch, roof_mismatch says what the last look saw.
roof_mismatch=""
shows_roof() {
  local window="$1" roof="$2" shot="$3" seconds="$4" point x y want got
  local points=("10 10" "250 20" "600 60" "400 400" "100 450" "630 470")
  local -A wanted=()
  for point in "${points[@]}"; do
    read -r x y <<<"$point"
    wanted["$point"]="$(pixel_rgb "$roof" "$x" "$y")"
  done
  roof_mismatch="no picture of the window"
  local deadline=$((SECONDS + seconds))
  while :; do
    if import -silent -window "$window" "$shot" 2>/dev/null; then
      roof_mismatch=""
      for point in "${points[@]}"; do
        read -r x y <<<"$point"
        want="${wanted["$point"]}"
        got="$(pixel_rgb "$shot" "$x" "$y" 2>/dev/null || echo none)"
        if [ "$got" != "$want" ]; then
          roof_mismatch="($x, $y) is $got, ROOF.bmp has $want"
          break
        fi
      done
      [ -n "$roof_mismatch" ] || return 0
    fi
    ((SECONDS < deadline)) || return 1
    sleep 0.5
  done
}

# pixel_rgb PICTURE X Y: "R,G,B", 0 to 255.
pixel_rgb() {
  convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}
