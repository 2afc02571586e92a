#!/usr/bin/env bash
# bmpcheck as a picture maker uses it: the good BMP suite loads (exit 0), a
# bad or missing file is reported with the game's text and the reason behind
# it (exit 1), no file is a usage error (exit 2), --ppm writes the picture, and
# a file named as one of the game's pictures in another size gets a note;
# --flash plays the fall with two walls and says whether it flashes; and its
# command line: --help, --version and what a wrong one says.
#   bmpcheck_test.sh BMPCHECK SUITE VERSION
#     SUITE: the suite's good files (the project's copy: tests/bitmap/bmpsuite)
#     VERSION: the project's, which --version says
set -uo pipefail
bmpcheck="$1"
suite="$2"
version="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Runs bmpcheck; leaves its output in $out and its exit status in $status.
run() { out="$("$bmpcheck" "$@" 2>"$work/stderr")"; status=$?; }

expect_line() {
  grep -qxF -- "$1" <<<"$out" || fail "no line '$1' in:"$'\n'"$out"
}

# N little-endian bytes of VALUE, as printf escapes.
le() {
  local k
  for ((k = 0; k < $2; k++)); do printf '\\x%02x' $((($1 >> (8 * k)) & 255)); done
}

# A 1 x 1 8-bit picture with a two-colour table: FILE HEADER_SIZE INDEX.
# With a header size of 40 and an index below 2 it is a good file.
indexed_bmp() {
  {
    printf '%b' "BM$(le 66 4)$(le 0 4)$(le 62 4)"
    printf '%b' "$(le "$2" 4)$(le 1 4)$(le 1 4)$(le 1 2)$(le 8 2)$(le 0 4)$(le 4 4)"
    printf '%b' "$(le 2835 4)$(le 2835 4)$(le 2 4)$(le 0 4)"
    printf '%b' "$(le 0 4)$(le 0xffffff 4)" # black, white
    printf '%b' "$(le "$3" 1)$(le 0 3)"     # the pixel, padded to 4 bytes
  } >"$1"
}

# A WIDTH x HEIGHT 8-bit picture, all white: FILE WIDTH HEIGHT.
sized_bmp() {
  local pixels=$((($2 + 3) / 4 * 4 * $3))
  {
    printf '%b' "BM$(le $((62 + pixels)) 4)$(le 0 4)$(le 62 4)"
    printf '%b' "$(le 40 4)$(le "$2" 4)$(le "$3" 4)$(le 1 2)$(le 8 2)$(le 0 4)$(le "$pixels" 4)"
    printf '%b' "$(le 2835 4)$(le 2835 4)$(le 2 4)$(le 0 4)"
    printf '%b' "$(le 0 4)$(le 0xffffff 4)"
    head -c "$pixels" /dev/zero | tr '\0' '\1'
  } >"$1"
}

if [ ! -d "$suite" ]; then
  fail "no BMP suite at $suite (the project's copy is tests/bitmap/bmpsuite;" \
    "-DROOFJUMP_BMPSUITE_DIR names another)"
else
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
{ printf 'GA'; head -c 98 /dev/urandom; } >garbage.bmp
printf 'BM' >short.bmp
: >empty.bmp
indexed_bmp good8.bmp 40 1
indexed_bmp badindex.bmp 40 5
indexed_bmp header44.bmp 44 1
run garbage.bmp short.bmp empty.bmp missing.bmp good8.bmp badindex.bmp header44.bmp
[ "$status" -eq 1 ] || fail "bad files: exit $status"
# The game's text first, as its error box shows it, then why in brackets;
# an error without a reason (a file that cannot be opened) has no brackets.
expect_line "garbage.bmp: error: Bitmap image is not valid (file starts with bytes 0x47 0x41, not \"BM\")"
expect_line "short.bmp: error: Stream read error (file is 2 bytes, shorter than its 14-byte file header)"
expect_line "empty.bmp: 0x0, empty"
expect_line "missing.bmp: error: Cannot open file \"$work/missing.bmp\". No such file or directory"
expect_line "good8.bmp: 1x1, 8-bit, uncompressed, key #ffffff"
expect_line "badindex.bmp: error: Bitmap image is not valid (colour index 5 past a 2-entry table at row 0, column 0)"
expect_line "header44.bmp: error: Bitmap image is not valid (header size 44 is none of 12, 40, 52, 56, 108, 124)"

run empty.bmp
[ "$status" -eq 0 ] || fail "empty file: exit $status"

# Named as the game's pictures (letter case as the game matches names, in any
# folder): a note when the size is not the game's own, and still exit 0.
mkdir -p game mine
sized_bmp game/ROOF.bmp 320 240
sized_bmp game/wall1.BMP 640 480
sized_bmp game/Space.bmp 63 65
sized_bmp mine/BORIM.bmp 63 65
sized_bmp mine/LEG1.bmp 63 65
sized_bmp mine/ROOF.bmp.bak 320 240
sized_bmp mine/MYROOF.bmp 320 240
: >mine/STREET.bmp
cp garbage.bmp mine/JUMP.bmp
run game/ROOF.bmp game/wall1.BMP game/Space.bmp mine/BORIM.bmp mine/LEG1.bmp \
  mine/ROOF.bmp.bak mine/MYROOF.bmp mine/STREET.bmp
[ "$status" -eq 0 ] || fail "game's names: a note is no failure, exit $status"
expect_line "game/ROOF.bmp: 320x240, 8-bit, uncompressed, key #ffffff"
expect_line "game/ROOF.bmp: note: 320x240, not the 640x480 of the game's own ROOF.bmp"
expect_line "game/Space.bmp: note: 63x65, not the 145x129 of the game's own SPACE.bmp"
expect_line "mine/BORIM.bmp: note: 63x65, not the 153x169 of the game's own BORIM.bmp"
expect_line "mine/STREET.bmp: note: 0x0, not the 640x480 of the game's own STREET.bmp"
# The right size, or not one of the game's names: no note.
[ "$(grep -c ': note: ' <<<"$out")" -eq 4 ] || fail "notes only where the size differs:"$'\n'"$out"
[ "$(wc -l <<<"$out")" -eq 12 ] || fail "one line per file and one per note:"$'\n'"$out"
# A file the game cannot read gets its error, not a note.
run mine/JUMP.bmp
[ "$status" -eq 1 ] || fail "broken JUMP.bmp: exit $status"
grep -q ': note: ' <<<"$out" && fail "a note for a file that does not load: $out"

# --flash: the fall with two walls of 640 x 480 in place of the game's, the
# rest of the pictures the game's own. Two walls the same never flash; black
# and white swapped fill the screen with flashes, at x1 and at x2.
mkdir -p walls
sized_bmp walls/white.bmp 640 480
sized_bmp walls/white2.bmp 640 480
sized_bmp walls/black.bmp 640 480
printf '\x00\x00\x00' | dd of=walls/black.bmp bs=1 seek=58 conv=notrunc status=none # white made black
run --flash walls/white.bmp walls/white2.bmp
[ "$status" -eq 0 ] || fail "--flash, one wall twice: exit $status"$'\n'"$out"
expect_line "walls/white.bmp: 640x480, 8-bit, uncompressed, key #ffffff"
grep -q '^the fall at 60 Hz, x1: passes: general ' <<<"$out" || fail "--flash x1 passes:"$'\n'"$out"
grep -q '^the fall at 60 Hz, x2: passes: general ' <<<"$out" || fail "--flash x2 passes:"$'\n'"$out"
expect_line "changes shown in its last second: 0 (under 20: the fall no longer looks faster)"
expect_line "passes"
run --flash walls/black.bmp walls/white.bmp
[ "$status" -eq 1 ] || fail "--flash, black and white: exit $status"$'\n'"$out"
expect_line "walls/black.bmp: 640x480, 8-bit, uncompressed, key #000000"
grep -Eq '^the fall at 60 Hz, x1: fails: general 1[0-9.]+ flashes a second, over 100.0 % of a field' <<<"$out" ||
  fail "--flash x1 fails over the whole field:"$'\n'"$out"
grep -q '^the fall at 60 Hz, x2: fails: ' <<<"$out" || fail "--flash x2 fails:"$'\n'"$out"
expect_line "fails"
# Pictures beside the walls are the player's: a roof of another size is
# still played, and one the game cannot read is said.
cp garbage.bmp walls/ROOF.bmp
run --flash walls/white.bmp walls/white2.bmp
[ "$status" -eq 0 ] || fail "--flash with a broken roof beside: exit $status"$'\n'"$out"
grep -q '^note: the game said: Bitmap image is not valid' <<<"$out" || fail "--flash: the roof's error:"$'\n'"$out"
rm walls/ROOF.bmp
# A wall the game cannot read is said, and nothing is played.
run --flash walls/white.bmp garbage.bmp
[ "$status" -eq 1 ] || fail "--flash, a broken wall: exit $status"
expect_line "garbage.bmp: error: Bitmap image is not valid (file starts with bytes 0x47 0x41, not \"BM\")"
grep -q '^the fall' <<<"$out" && fail "--flash played a broken wall:"$'\n'"$out"

# The command line, a case a line: the exit status, then what standard
# output and standard error say ('' when nothing; ending in "..." when that
# is only how they begin), then the arguments. A wrong command line names
# what is wrong and where help is, and nothing more; no arguments at all
# give the usage.
usage=$'usage: bmpcheck FILE...\n       bmpcheck --ppm OUT.ppm FILE\n       bmpcheck --flash WALL1.bmp WALL2.bmp\n       bmpcheck --help | --version'
about_version="bmpcheck $version"$'\nFree software under the MIT licence: use, copy, change and pass it on.'
wrong() { printf "bmpcheck: %s\nTry 'bmpcheck --help'." "$1"; }
good8="good8.bmp: 1x1, 8-bit, uncompressed, key #ffffff"
# says TEXT WANT: TEXT is WANT, or begins with it where WANT ends in "...".
says() {
  if [[ "$2" == *... ]]; then
    [ "$(head -n "$(wc -l <<<"${2%...}")" <<<"$1")" = "${2%...}" ]
  else
    [ "$1" = "$2" ]
  fi
}
cli() {
  local want_status="$1" want_out="$2" want_err="$3"
  shift 3
  run "$@"
  local err
  err="$(cat "$work/stderr")"
  [ "$status" -eq "$want_status" ] || fail "bmpcheck $*: exit $status, not $want_status"
  says "$out" "$want_out" || fail "bmpcheck $*: standard output"$'\n'"$out"$'\n'"not"$'\n'"$want_out"
  says "$err" "$want_err" || fail "bmpcheck $*: standard error"$'\n'"$err"$'\n'"not"$'\n'"$want_err"
}
cp good8.bmp ./-dash.bmp
cli 2 '' "$usage..."
cli 0 "$usage..." '' --help
cli 0 "$usage..." '' -h
cli 0 "$usage..." '' good8.bmp --help
cli 0 "$about_version" '' --version
cli 0 "$about_version" '' --version good8.bmp
cli 2 '' "$(wrong "unknown option '--bogus'")" --bogus
cli 2 '' "$(wrong "unknown option '--bogus'")" good8.bmp --bogus --help
cli 2 '' "$(wrong "unknown option '-x'")" -x
cli 2 '' "$(wrong "unknown option '-dash.bmp'")" -dash.bmp
cli 1 "${good8/good8/-dash}"$'\n'"--help: error: Cannot open file \"$work/--help\". No such file or directory" '' -- -dash.bmp --help
cli 2 '' "$(wrong "no FILE to check")" --
cli 2 '' "$(wrong "option '--ppm' needs OUT.ppm")" --ppm
cli 2 '' "$(wrong "option '--ppm' needs one FILE, not 0")" --ppm out.ppm
cli 2 '' "$(wrong "option '--ppm' needs one FILE, not 2")" --ppm out.ppm good8.bmp badindex.bmp
cli 2 '' "$(wrong "option '--ppm' given twice (one picture at a time)")" --ppm a.ppm --ppm b.ppm good8.bmp
cli 2 '' "$(wrong "option '--flash' needs WALL1 and WALL2, not 1 FILE")" --flash good8.bmp
cli 2 '' "$(wrong "option '--flash' needs WALL1 and WALL2, not 3 FILEs")" --flash a.bmp b.bmp c.bmp
cli 2 '' "$(wrong "options '--flash' and '--ppm' go apart")" --flash --ppm o.ppm a.bmp b.bmp
cli 0 "$good8" '' good8.bmp --ppm late.ppm
[ -s late.ppm ] || fail "--ppm after the FILE wrote no picture"
# The help also gives the tools' commands.
run --help
grep -q '^  ImageMagick     convert hero.png' <<<"$out" || fail "--help: no ImageMagick command"

exit $failed
