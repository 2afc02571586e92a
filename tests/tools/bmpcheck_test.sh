#!/usr/bin/env bash
# bmpcheck as a picture maker uses it: the good BMP suite loads (exit 0), a
# bad or missing file is reported with the game's text (exit 1), no file is a
# usage error (exit 2), and --ppm writes the picture.
set -uo pipefail
bmpcheck="$1"
suite="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Runs bmpcheck; leaves its output in $out and its exit status in $status.
run() { out="$("$bmpcheck" "$@" 2>"$work/stderr")"; status=$?; }

expect_line() {
  grep -qxF -- "$1" <<<"$out" || fail "no line '$1' in:"$'\n'"$out"
}

if [ -d "$suite" ]; then
  cd "$suite"
  run *.bmp
  [ "$status" -eq 0 ] || fail "suite: exit $status"$'\n'"$out"
  [ "$(wc -l <<<"$out")" -eq "$(ls *.bmp | wc -l)" ] || fail "suite: one line per file"
  expect_line "rgb24.bmp: 127x64, 24-bit, uncompressed, key #000000"
  expect_line "pal8rle.bmp: 127x64, 8-bit, RLE8, key #000000"
  expect_line "pal1bg.bmp: 127x64, 1-bit, uncompressed, key #ffffff"
  expect_line "rgb16-565.bmp: 127x64, 16-bit, bitfields, key #000000"

  run --ppm "$work/out.ppm" pal8w125.bmp
  [ "$status" -eq 0 ] || fail "--ppm: exit $status"
  # Header, then 125 x 62 pixels of three bytes.
  cmp -s -n 14 "$work/out.ppm" <(printf 'P6\n125 62\n255\n') || fail "--ppm: header"
  [ "$(stat -c %s "$work/out.ppm")" -eq $((14 + 125 * 62 * 3)) ] || fail "--ppm: size"
  # The same pixels as ImageMagick reads, where it is installed.
  if command -v convert >/dev/null; then
    for f in *.bmp; do
      "$bmpcheck" --ppm "$work/ours.ppm" "$f" >/dev/null
      convert "$f" -depth 8 "$work/theirs.ppm"
      # 16-bit files: ImageMagick widens five bits by another rounding rule.
      diff="$(compare -metric PAE "$work/ours.ppm" "$work/theirs.ppm" null: 2>&1 | cut -d' ' -f1)"
      case "$f" in
        rgb16*) [ "${diff%.*}" -le 257 ] || fail "$f differs from ImageMagick by $diff" ;;
        *) [ "$diff" = 0 ] || fail "$f differs from ImageMagick by $diff" ;;
      esac
    done
  fi
  cd - >/dev/null
fi

cd "$work"
head -c 100 /dev/urandom >garbage.bmp
printf 'BM' >short.bmp
: >empty.bmp
run garbage.bmp short.bmp empty.bmp missing.bmp
[ "$status" -eq 1 ] || fail "bad files: exit $status"
expect_line "garbage.bmp: error: Bitmap image is not valid"
expect_line "short.bmp: error: Stream read error"
expect_line "empty.bmp: 0x0, empty"
expect_line "missing.bmp: error: Cannot open file \"$work/missing.bmp\". No such file or directory"

run empty.bmp
[ "$status" -eq 0 ] || fail "empty file: exit $status"

run
[ "$status" -eq 2 ] || fail "no arguments: exit $status"
grep -q '^usage: bmpcheck' "$work/stderr" || fail "no usage line"
run --ppm out.ppm
[ "$status" -eq 2 ] || fail "--ppm without a file: exit $status"

exit $failed
